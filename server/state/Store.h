#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/state/Database.h"
#include "server/state/Player.h"

namespace server {

struct Clan {
  enum Admission { Open, OnRequest, Closed };

  int64_t id = 0;
  std::string name{};
  std::string description{};
  int64_t admission = Open;
  int64_t minTrophies = 0;
  int64_t emblem = 0;

  // These follow from the members, and are not saved.
  int64_t leader = 0;
  int64_t members = 0;
  int64_t trophies = 0;
};

/// An attack, with its score record and its log in the text form in which the game uploaded them.
struct Battle {
  int64_t id = 0;
  int64_t attacker = 0;
  int64_t defender = 0;  ///< 0 for a campaign stage.
  int64_t stage = -1;
  Seconds time = 0;
  int64_t stars = 0;
  bool avenged = false;
  int64_t clientVersion = 0;
  std::string result{};
  std::string detail{};  ///< Left out of lists.
};

/// What rankings and the opponent search need to know of a player.
struct Standing {
  int64_t uid = 0;
  std::string name;
  int64_t level = 0;
  int64_t trophies = 0;
  int64_t previousTrophies = 0;
  int64_t computerLevel = 0;
};

/// What the settings form sends about a problem.
struct ProblemReport {
  std::string email;
  std::string client;  ///< The device and the game's version.
  std::string text;
};

/// Everything that outlives the process.
class Store {
 public:
  explicit Store(const std::filesystem::path& file);
  /// Whether a device or an account has registered a player in the file. Reads it and changes nothing.
  static bool holdsAPlayer(const std::filesystem::path& file);

  Database::Transaction begin() { return Database::Transaction(database_); }

  std::optional<Player> player(int64_t uid);
  void save(const Player& player);
  int64_t highestUid();

  /// The player that a device or a platform account logs in as; 0 for none. Only a digest of the key is kept.
  int64_t playerBoundTo(std::string_view key);
  void bind(std::string_view key, int64_t uid);

  /// Who is online is forgotten when the server stops.
  bool isOnline(int64_t uid, Seconds now);
  void setOnlineUntil(int64_t uid, Seconds until);

  std::vector<Standing> ranking();
  /// Those who are offline, unshielded and not under attack, nearest in trophies first.
  std::vector<Standing> attackable(int64_t trophies, Seconds now);

  std::optional<Clan> clan(int64_t id);
  /// The clans with that in their name, whatever its case, most trophies first.
  std::vector<Clan> clans(std::string_view partOfName);
  /// Most trophies first.
  std::vector<Player> members(int64_t clan);
  /// Gives a new clan its id.
  void save(Clan& clan);
  void eraseClan(int64_t id);

  void add(const Battle& battle);
  std::optional<Battle> battle(int64_t id);
  std::optional<Battle> lastBattleOnStage(int64_t attacker, int64_t stage);
  /// The most recent ones, newest first.
  std::vector<Battle> attacksBy(int64_t uid);
  std::vector<Battle> attacksOn(int64_t uid);
  void markAvenged(int64_t battle);

  /// False when the player has handed in this signature before.
  bool addReceipt(int64_t uid, std::string_view signature);
  void addProblemReport(int64_t uid, Seconds time, std::string_view email, std::string_view client,
                        std::string_view text);
  int64_t countProblemReports(int64_t uid);
  /// The player's latest report, as the request carried it.
  std::optional<ProblemReport> lastProblemReport(int64_t uid);

 private:
  Database database_;
};

}  // namespace server
