#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "server/wire/Request.h"
#include "server/world/Kinds.h"

namespace server {

struct BuildingRow {
  int64_t tiles = 0;  ///< The side of the footprint; a tile is two cells.
  Seconds buildTime = 0;
  Currency currency = kGold;
  int64_t cost = 0;
  int64_t townHall = 0;
  std::array<int64_t, 3> capacity{};  ///< What it stores of each currency; nothing for a collector.
  int64_t housing = 0;
  Currency product = kGems;  ///< Only meaningful when `perHour` is above 0.
  int64_t perHour = 0;
  int64_t productCapacity = 0;
  int64_t experience = 0;
};

struct TroopRow {
  int64_t housing = 0;
  int64_t barracks = 0;
  int64_t laboratory = 0;
  Seconds trainingTime = 0;
  int64_t hitPoints = 0;
  int64_t experienceNeeded = 0;
  int64_t townHall = 0;
  Seconds secondsPerHitPoint = 0;
};

struct SkillRow {
  int64_t heroLevel = 0;
  int64_t maxLevel = 0;
  int64_t stepExperience = 0;
  int64_t stepGems = 0;
  int64_t experienceNeeded = 0;
};

struct StageRow {
  int64_t gold = 0;
  int64_t elixir = 0;
};

struct AchievementRow {
  int64_t goal = 0;
  int64_t experience = 0;
  int64_t gems = 0;
};

/// A sign-in reward or a slot of the wheel.
struct Prize {
  Currency currency = kGems;
  float value = 0;
  bool shareOfPool = false;
};

/// A table that the game gets from the server.
struct PushedTable {
  const char* name;
  std::string stored;
  int64_t version = 0;  ///< Follows from the contents, so that an edited table is pushed without more ado.
};

template <typename Row>
struct Table : std::map<int64_t, Row> {
  /// Refuses the request for an id without a row.
  const Row& operator()(int64_t id) const {
    require(this->contains(id), Refusal::OutOfStep, "The tables have no such id.");
    return this->at(id);
  }
};

/// The game's tables, as far as the server has a use for them.
struct Tables {
  /// Throws, naming the file, when a table is missing or unreadable, or has a row that does not match its header;
  /// all but the achievements, without which there are none.
  explicit Tables(const std::filesystem::path& content);

  /// How many buildings of a kind a town hall allows.
  int64_t limit(int64_t kind, int64_t townHall) const;
  /// The highest level of a kind that a town hall allows; at least 1.
  int64_t topLevel(int64_t kind, int64_t townHall) const;

  Table<BuildingRow> buildings;
  Table<TroopRow> troops;
  Table<SkillRow> skills;
  Table<StageRow> stages;
  Table<AchievementRow> achievements;
  Table<int64_t> levelExperience;
  Table<std::map<int64_t, int64_t>> limits;  ///< By town-hall level, then by kind.
  std::vector<Prize> signIn;
  std::vector<Prize> wheel;
  std::vector<PushedTable> pushed;  ///< In the order of the parameters "ver0" to "ver5".
};

}  // namespace server
