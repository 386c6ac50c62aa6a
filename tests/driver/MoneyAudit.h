#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "driver/Stage.h"

namespace driver {

/// What a player owns that was paid for: gold, elixir and gems, and of each troop kind, at any level, the troops in the
/// camps and the queues. Training moves troops from a queue into a camp, so none of it changes while the player waits.
struct Holdings {
  static constexpr int kFirstKind = 101;
  static constexpr int kLastKind = 110;
  static constexpr int kKinds = kLastKind - kFirstKind + 1;

  std::array<std::int64_t, 3> money{};  ///< Gold, elixir, gems.
  std::array<std::int64_t, kKinds> troops{};

  /// By the game's count. Gems that an open box offers count as the game's: the server has given them.
  static Holdings ofGame();
  /// By the practice server's, for the player that the game is logged in as.
  static Holdings ofServer(Stage& stage);

  /// A line of numbers, to outlive the process.
  std::string toText() const;
  static std::optional<Holdings> fromText(const std::string& text);

  bool operator==(const Holdings&) const = default;
};

/// How the game came to a new start.
enum class Ending {
  Killed,     ///< From outside, at once: the game sends nothing more.
  ByTheGame,  ///< The quit box, or a new start that the game makes: "Still there?", "Disconnected", a long absence.
};

/// Why the server cannot hold after a new start what the game holds now, or empty when it must. A new start leaves
/// behind what the game has not finished: a battle, a visit or a replay, the tutorial, which takes up again from its
/// saved step, and a spin of the wheel. A kill leaves the queues of an open barracks form too, which are the game's
/// alone until it closes; the game closes the form itself before it ends or starts anew. Away from its base, back at
/// the login after the network failed, the game has given up what it could not send.
std::string whyUnsettled(Ending ending);

/// The mode of the game and the forms that it shows, to go with a failure.
std::string whereTheGameIs();

/// What differs between two counts, in words: " the server holds 1200 gold where the game had 1000;". Empty when
/// nothing does.
std::string differences(const Holdings& expected, const std::string& expectedBy, const Holdings& found,
                        const std::string& foundBy);

}  // namespace driver
