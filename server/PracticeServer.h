#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace server {

/// What a newly registered player gets.
enum class Preset {
  New,      ///< A bare base, with the tutorial ahead.
  Veteran,  ///< A late base with every kind of building, an army, a hero and money.
};

/// Milliseconds since 1970. It is called on the server's thread.
using Clock = std::function<int64_t()>;

struct Options {
  std::string bindAddress = "127.0.0.1";
  uint16_t httpPort = 0;  ///< 0 picks a free port.
  uint16_t chatPort = 0;  ///< The WebSocket's port; 0 picks a free one.
  std::filesystem::path database = ":memory:";
  std::filesystem::path content;  ///< The built content folder, for its tables.
  Preset preset = Preset::New;
  /// With the same seed, clock and requests the server gives the same answers. Without one, chance is real.
  std::optional<uint64_t> seed;
  Clock clock;  ///< The system's clock when empty.
};

/// The game server for practice and tests: HTTP and WebSocket, served on a thread of its own.
class PracticeServer {
 public:
  /// Returns a server that is listening, or null with one line in `error` that says why not.
  static std::unique_ptr<PracticeServer> start(const Options& options, std::string& error);

  /// Stops serving and waits for the thread. Whatever was answered is in the database already.
  ~PracticeServer();

  uint16_t httpPort() const;
  uint16_t chatPort() const;

  /// One number from a player's stored state, or nothing for an unknown player or name. Any thread may ask.
  ///
  /// The names are "gold", "elixir", "gems", "trophies", "level", "experience", "town-hall", "builders", "tutorial"
  /// (the step that the game last sent), "shield" (seconds left), "hero", "glyph" and "clan" (their ids), "lives",
  /// "mails" (not collected yet), "attacks", "defences" and "problem-reports".
  ///
  /// Others end in a number, and a kind in place of an id counts all its levels: "buildings:ID" (how many stand
  /// finished), "works:ID" (how many are being built, upgraded or cleared), "troops:ID" (in the camps), "queued:ID",
  /// "troop-level:KIND", "skill:KIND" (its level), "stars:STAGE" and "achievement:TYPE" (stars claimed).
  std::optional<int64_t> fact(int32_t uid, std::string_view name) const;
  /// One text from a player's stored state, byte for byte as the game sent it: "problem-report" and "problem-email"
  /// of the latest problem report. Nothing for an unknown player or name, or before the first report.
  std::optional<std::string> note(int32_t uid, std::string_view name) const;

 private:
  struct Parts;
  explicit PracticeServer(std::unique_ptr<Parts> parts);

  std::unique_ptr<Parts> parts_;
};

}  // namespace server
