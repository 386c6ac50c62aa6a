#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "server/world/Kinds.h"

namespace server {

/// The corner of a footprint with the largest coordinates, counted from 1 as on the wire.
struct Cell {
  int64_t x = 0;
  int64_t y = 0;

  bool operator==(const Cell&) const = default;
};

/// Troops are kept by kind. Those in a camp have the level that research has reached. Queued troops keep the level
/// that they were paid for, since the game refunds that price; 0, as in records from before, means the level reached.
struct Troops {
  int64_t kind = 0;
  int64_t count = 0;
  int64_t level = 0;

  bool operator==(const Troops&) const = default;
};

struct Building {
  enum State { UnderConstruction, Upgrading, Standing };  ///< An obstacle that is being cleared is `Upgrading`.

  int64_t kind() const { return kindOf(id); }
  bool standing() const { return state == Standing; }

  int64_t id = 0;  ///< During an upgrade, that of the level being built.
  Cell cell{};
  State state = Standing;
  Seconds worksEnd = 0;

  /// The moment that `produced` or `headLeft` describes.
  Seconds since = 0;
  Seconds produced = 0;          ///< A collector's production that has not been harvested.
  Seconds headLeft = 0;          ///< Until the first troop of a barracks' queue is trained.
  std::vector<Troops> troops{};  ///< A barracks' queue, or what a camp houses.
  /// A login has told the game a barracks' `since`, and the game has not sent the queue back since.
  bool sinceTold = false;
};

/// Works that the server's clock ended while the game was not there to see it.
struct EndedWorks {
  Cell cell{};        ///< Where the building stands now.
  Seconds ended = 0;  ///< 0 in a record from before the moment was kept.
};

struct Research {
  int64_t troopId = 0;  ///< The level that is reached at `end`.
  Seconds end = 0;
};

struct Skill {
  int64_t level = 1;
  int64_t experience = 0;
};

struct Hero {
  int64_t id = 0;  ///< 0 until the altar stands.
  int64_t experience = 0;
  int64_t hitPoints = 0;
  Seconds hitPointsAt = 0;
  std::array<int64_t, 3> equipped{};
  int64_t glyph = 0;
  std::array<Skill, kSkillKinds> skills{};
  int64_t trainings = 0;
  int64_t glyphChanges = 0;
};

/// In the order of the rows of the achievement table.
enum Feat {
  kGoldStorageLevel,
  kCampaignStars,
  kTownHallLevel,
  kObstaclesCleared,
  kBarracksLevel,
  kGoldLooted,
  kElixirLooted,
  kMostTrophies,
  kClanCastleLevel,
  kWallsDestroyed,
  kTownHallsDestroyed,
  kHutsDestroyed,
  kAttacksWon,
  kDefencesWon,
  kTroopsGiven,
  kMortarsDestroyed,
  kDarkElixirLooted,
  kFeatCount,
};

struct Achievement {
  int64_t counter = 0;
  int64_t stars = 0;
};

struct Mail {
  std::string sender;
  std::string title;
  std::string content;
  std::array<int64_t, 3> reward{};
  Seconds sent = 0;
  bool collected = false;
};

struct StageProgress {
  int64_t stage = 0;
  int64_t stars = 0;
  int64_t goldTaken = 0;
  int64_t elixirTaken = 0;
};

struct Campaign {
  static constexpr int64_t kLives = 5;

  int64_t livesLost = 0;
  Seconds nextLife = 0;
  int64_t lootDay = 0;  ///< The day on which the loot was taken; the stages fill up overnight.
  std::vector<StageProgress> stages;
};

/// The battle that the player was given a base for and has not reported yet.
struct Raid {
  enum Target { Nobody, OtherPlayer, Stage };

  Target target = Nobody;
  int64_t id = 0;                     ///< Of the player or the stage.
  std::array<int64_t, 4> trophies{};  ///< The attacker's gain, by stars.
  Seconds holdsUntil = 0;             ///< The defender cannot log in until then.
};

/// Days count from 1970; 0 stands for never.
struct Rewards {
  int64_t signInDay = 0;
  int64_t signInStreak = 0;
  int64_t adClickDay = 0;
  int64_t wheelSlot = -1;  ///< The prize that has been announced, if any.
  int64_t wheelPool = 0;   ///< What spins have added since the jackpot was last won.
  int64_t package = 0;     ///< The gem pack that came with a daily package.
  int64_t packageClaims = 0;
  int64_t packageClaimDay = 0;
};

/// Digests only: the database holds nothing that would log anyone in.
struct Session {
  std::string id;
  std::string handle;
};

enum ClanRight { kMember, kElder, kLeader };

struct Player {
  /// What the game is doing, which decides how to read its uploads of queues and camps.
  enum Presence {
    Arriving,  ///< Logged in, and sending what it had saved or has caught up on.
    AtHome,
    Away,  ///< In a battle, a visit or a replay, where the game's training stands still.
  };
  enum Flag { kRated = 1, kHasPaid = 2, kTookFirstPurchaseBonus = 4 };
  static constexpr int64_t kTutorialFinished = 999;

  int64_t uid = 0;
  std::string name;
  /// The town hall of a computer-owned player, whose base is laid out when someone asks for it; 0 for a person.
  int64_t computerLevel = 0;
  int64_t level = 1;
  int64_t experience = 0;
  int64_t trophies = 0;
  int64_t previousTrophies = 0;
  std::array<int64_t, 3> money{};  ///< By currency.
  int64_t tutorialStep = 0;
  int64_t flags = 0;
  Seconds shieldEnd = 0;

  /// Barracks and camps stand in the order of their completion, which is how the game numbers them.
  std::vector<Building> buildings;
  std::vector<Research> research;
  Hero hero;
  std::array<Achievement, kFeatCount> achievements{};
  std::vector<Mail> mails;  ///< A mail's id is its position, from 1.
  Campaign campaign;
  Rewards rewards;

  int64_t clan = 0;
  ClanRight clanRight = kMember;
  Seconds clanJoined = 0;

  Raid raid;
  std::vector<int64_t> skipped;  ///< The opponents offered since the last login.
  Seconds underAttackUntil = 0;

  std::vector<Session> sessions;  ///< Newest last.
  Presence presence = Arriving;
  std::string lastAction;  ///< A digest.
  /// Kept until the game is past its arrival, for a finish for gems that it could not send before.
  std::vector<EndedWorks> endedUnseen;
  bool actedSinceLogin = false;
  int64_t messageCount = 0;
  Seconds registered = 0;
  Seconds lastLogin = 0;
  Seconds lastSeen = 0;
  Seconds timePlayed = 0;
  std::string deviceModel;
  std::string pushId;
};

/// The document in which the database keeps a player. A field that a document lacks keeps its default.
std::string toDocument(const Player& player);
Player fromDocument(const std::string& document);

}  // namespace server
