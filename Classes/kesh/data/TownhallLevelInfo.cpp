/*
 * Keeps one record of building limits for each town-hall level, and answers how many of a kind the
 * player has and may have. Loading takes the limits of the listed kinds from the table's columns
 * and those of the decorations from a fixed rule. The limits and the player's own counts share one
 * record type, in which slotOf turns a kind into an array index. The player's level comes from the
 * counts in LogicInfo and selects the record that applies.
 */
#include "kesh/data/TownhallLevelInfo.h"

#include <iterator>
#include <optional>
#include <string_view>

#include "engine/core/Singleton.h"
#include "kesh/data/Ids.h"
#include "kesh/state/LogicInfo.h"

namespace kesh {
namespace {

constexpr std::string_view kFileName = "townhall.cfg";

// The order here fixes the slots, and the decorations follow after the last entry. A new entry
// therefore also needs a larger kLimitedKinds.
constexpr struct {
  std::string_view column;
  BuildingKind kind;
} kLimitColumns[] = {
    {"Troop-Housing", BUILDING_TROOPHOUSING},
    {"Elixir-Storage", BUILDING_ELIXIRSTORAGE},
    {"Gold-Storage", BUILDING_GOLDSTORAGE},
    {"Elixir-Pump", BUILDING_ELIXIRPUMP},
    {"Gold-Mine", BUILDING_GOLDMINE},
    {"Barrack", BUILDING_BARRACK},
    {"Cannon", BUILDING_CANNON},
    {"Wall", BUILDING_WALL},
    {"Archer-Tower", BUILDING_ARCHERTOWER},
    {"Wizard-Tower", BUILDING_WIZARDTOWER},
    {"Air-Defense", BUILDING_AIRDEFENSE},
    {"Mortar", BUILDING_MORTAR},
    {"Worker-Building", BUILDING_WORKER},
    {"Laboratory", BUILDING_LABORATORY},
    {"HeroAltar", BUILDING_HEROALTAR},
    {"bomb", BUILDING_BOMB},
    {"flybomb", BUILDING_FLYBOMB},
    {"spring", BUILDING_SPRING},
    {"bigbomb", BUILDING_BIGBOMB},
};

/// Where a record counts a kind: the kinds with a column come first, then the decorations.
constexpr std::optional<std::size_t> slotOf(int kind) {
  for (std::size_t slot = 0; slot < std::size(kLimitColumns); ++slot) {
    if (kLimitColumns[slot].kind == kind) return slot;
  }
  if (kind < BUILDING_FIRST_DECORATION || kind > BUILDING_LAST_DECORATION) return std::nullopt;
  // With 19 columns, the first decoration gets slot 19 and the next one slot 20.
  return std::size(kLimitColumns) + (kind - BUILDING_FIRST_DECORATION);
}

/// The same at every level, and not in the file.
constexpr int decorationLimit(int kind) {
  // Kinds up to 604 are limited to 1, 605 to 607 to 4, and later ones to 3.
  constexpr int kLastUniqueKind = 604;
  constexpr int kLastCommonKind = 607;
  if (kind <= kLastUniqueKind) return 1;
  return kind <= kLastCommonKind ? 4 : 3;
}

}  // namespace

int Townhall_BuildingNums::count(int kind) const {
  // Stops the build when the columns and decorations no longer fill the array exactly, so a slot
  // is never out of range.
  static_assert(slotOf(BUILDING_LAST_DECORATION) == kLimitedKinds - 1);
  const auto slot = slotOf(kind);
  return slot ? counts_[*slot] : 0;
}

void Townhall_BuildingNums::add(int kind, int amount) {
  if (const auto slot = slotOf(kind)) counts_[*slot] += amount;
}

TownhallLevelInfo* TownhallLevelInfo::getSingleton() {
  static engine::Singleton<TownhallLevelInfo> instance;
  return &instance.get([] { return new TownhallLevelInfo; });
}

TownhallLevelInfo::TownhallLevelInfo() {
  // The app ships this table, but a copy that the server pushed is the one whose version the game reports.
  readFromWritable = true;
  // The flag must be set before each load, because it selects the copy to be read. The bundled
  // table is tried only when the writable one fails to load.
  if (load(kFileName)) return;
  readFromWritable = false;
  load(kFileName);
}

std::vector<int> TownhallLevelInfo::getLevelBuildings() {
  return {BUILDING_CANNON,       BUILDING_ARCHERTOWER, BUILDING_WALL,          BUILDING_MORTAR,   BUILDING_AIRDEFENSE,
          BUILDING_WIZARDTOWER,  BUILDING_ELIXIRPUMP,  BUILDING_ELIXIRSTORAGE, BUILDING_GOLDMINE, BUILDING_GOLDSTORAGE,
          BUILDING_TROOPHOUSING, BUILDING_BARRACK,     BUILDING_LABORATORY,    BUILDING_BOMB,     BUILDING_SPRING,
          BUILDING_FLYBOMB,      BUILDING_BIGBOMB,     BUILDING_HEROALTAR};
}

int TownhallLevelInfo::getBuildingCurNums(int kind) { return LogicInfo::getSingleton()->buildingNums.count(kind); }

int TownhallLevelInfo::getBuildingMaxNums(int kind) const {
  // The level is that of the player's own record. A level without a row allows no buildings at
  // all.
  const Townhall_BuildingNums* limits = getInfo(LogicInfo::getSingleton()->buildingNums.level);
  return limits != nullptr ? limits->count(kind) : 0;
}

void TownhallLevelInfo::onLoadEnd() {
  for (int row = 1; row < getHeight(); ++row) {
    Townhall_BuildingNums limits;
    limits.level = getInt("Name", row);
    limits.attackCost = getInt("AttackCost", row, kAmountRange);
    for (const auto& [column, kind] : kLimitColumns) limits.add(kind, getInt(column, row, kMeasureRange));
    // The file has no columns for these, so each record gets the fixed limits, and count() can
    // treat all limited kinds alike.
    for (int kind = BUILDING_FIRST_DECORATION; kind <= BUILDING_LAST_DECORATION; ++kind) {
      limits.add(kind, decorationLimit(kind));
    }
    rows_.add(limits.level, limits);
  }
}

}  // namespace kesh
