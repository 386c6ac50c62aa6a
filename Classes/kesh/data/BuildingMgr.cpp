/*
 * Fills two stores of records looked up by id, one of building levels and one of description
 * texts. A load or a reload leads to `onLoadEnd`, which copies what it needs out of the cells
 * while they exist; for buildings, `readRow` makes each record. `onRelease` empties the store, so
 * a pointer from a lookup should not be kept across a reload.
 */
#include "kesh/data/BuildingMgr.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Singleton.h"
#include "helpers/ServerClock.h"

namespace kesh {
namespace {

// A "BuildingWidth" of 3 tiles becomes a `width` of 6 logic cells.
constexpr int kCellsPerTile = 2;

// The columns that go unchanged, apart from their range, into an int field. `readRow` handles
// those that need a conversion. A new int field of `BuildingInfo` keeps its default until it gets
// an entry here or a line there.
constexpr NumberColumn<BuildingInfo> kNumberColumns[] = {
    {"ID", &BuildingInfo::ID, kAmountRange},
    {"BuildingType", &BuildingInfo::BuildingType, kCodeRange},
    {"heightOff", &BuildingInfo::heightOff, kCodeRange},
    {"BuildTimeD", &BuildingInfo::BuildTimeD, kMagnitudeRange},
    {"BuildTimeH", &BuildingInfo::BuildTimeH, kMagnitudeRange},
    {"BuildTimeM", &BuildingInfo::BuildTimeM, kMagnitudeRange},
    {"BuildCost", &BuildingInfo::BuildCost, kAmountRange},
    {"TownHallLevel", &BuildingInfo::TownHallLevel, kMeasureRange},
    {"MaxStoredGold", &BuildingInfo::MaxStoredGold, kAmountRange},
    {"MaxStoredElixir", &BuildingInfo::MaxStoredElixir, kAmountRange},
    {"HousingSpace", &BuildingInfo::HousingSpace, kMeasureRange},
    {"ResourcePerHour", &BuildingInfo::ResourcePerHour, kMagnitudeRange},
    {"Hitpoints", &BuildingInfo::Hitpoints, kMagnitudeRange},
    {"RegenTime", &BuildingInfo::RegenTime, kMagnitudeRange},
    {"AttackRange", &BuildingInfo::AttackRange, kMeasureRange},
    {"AttackSpeed", &BuildingInfo::AttackSpeed, kMagnitudeRange},
    {"Damage", &BuildingInfo::Damage, kEffectRange},
    {"AirTargets", &BuildingInfo::AirTargets, kCodeRange},
    {"GroundTargets", &BuildingInfo::GroundTargets, kCodeRange},
    {"MinAttackRange", &BuildingInfo::MinAttackRange, kMeasureRange},
    {"UnitProduction", &BuildingInfo::UnitProduction, kMeasureRange},
    {"Exp", &BuildingInfo::Exp, kAmountRange},
    {"soldierTower", &BuildingInfo::soldierTower, kAmountRange},
    {"soldierNumsTower", &BuildingInfo::soldierNumsTower, kCountRange},
    {"frameNums", &BuildingInfo::frameNums, kCountRange},
    {"cannonframenums", &BuildingInfo::cannonframenums, kCountRange},
    {"cannonmainframe", &BuildingInfo::cannonmainframe, kCountRange},
    {"attack_exp", &BuildingInfo::attack_exp, kAmountRange},
};

// Any other name, an empty cell included, counts as gold.
MoneyType currencyNamed(std::string_view name) {
  if (name == "Elixir") return MONEY_OIL;
  return name == "Diamonds" ? MONEY_GEM : MONEY_GOLD;
}

}  // namespace

// 1 day, 2 hours and 30 minutes make ((24 + 2) * 60 + 30) * 60 = 95400 seconds.
int BuildingInfo::buildSeconds() const {
  // Timers count milliseconds in 32 bits.
  constexpr int64_t kLongest = std::numeric_limits<int32_t>::max() / kMsPerSecond;
  // The first operand is widened so that the whole sum runs in 64 bits: the column range admits
  // 1,000,000 days, which is 86,400,000,000 seconds.
  const int64_t seconds = ((int64_t{BuildTimeD} * 24 + BuildTimeH) * 60 + BuildTimeM) * 60;
  // The clamp has to come before the cast, while the value is still exact.
  return static_cast<int>(std::clamp<int64_t>(seconds, 0, kLongest));
}

BuildingMgr* BuildingMgr::getSingleton() {
  static engine::Singleton<BuildingMgr> instance;
  return &instance.get([] { return new BuildingMgr; });
}

BuildingMgr::BuildingMgr() {
  // Has to precede `load`, which picks the directory by this flag; the base class starts with the
  // app's own files.
  readFromWritable = true;
  load("build.cfg");
}

const BuildingInfo* BuildingMgr::getBuildingMaxInfo(int kind) const {
  const BuildingInfo* highest = nullptr;
  // With rows 20101, 20102 and 20104, kind 201 gives 20102, since the walk ends at the first
  // missing id.
  for (int id = makeId(kind, 1); const BuildingInfo* info = rows_.find(id); ++id) highest = info;
  return highest;
}

void BuildingMgr::onLoadEnd() {
  // Row 0 is the header. The key is read with the same range as the "ID" column, so that it equals
  // the record's `ID`.
  for (int row = 1; row < getHeight(); ++row) rows_.add(getInt("ID", row, kAmountRange), readRow(row));
}

BuildingInfo BuildingMgr::readRow(int row) const {
  BuildingInfo info;
  for (const auto& [column, field, range] : kNumberColumns) info.*field = getInt(column, row, range);
  info.Name = get("Name", row);
  info.ResName = get("ResName", row);
  info.width = getInt("BuildingWidth", row, kCountRange) * kCellsPerTile;
  info.BuildResource = currencyNamed(get("BuildResource", row));
  info.aniLoop = getInt("aniLoop", row) != 0;

  // Runs after the number columns, because "ResourceMax" replaces what "MaxStoredGold" or
  // "MaxStoredElixir" gave for the product. Any other product leaves `kProducesNothing`, which is
  // -1 because 0 already means `MONEY_GEM`.
  if (const std::string_view product = get("ProducesResource", row); product == "Elixir") {
    info.ProducesResource = MONEY_OIL;
    info.MaxStoredElixir = getInt("ResourceMax", row, kAmountRange);
  } else if (product == "Gold") {
    info.ProducesResource = MONEY_GOLD;
    info.MaxStoredGold = getInt("ResourceMax", row, kAmountRange);
  }

  // The columns count from 1 and the arrays from 0: place 0 reads "soldierX1" and "soldierY1".
  for (int place = 0; place < BuildingInfo::kDefenderPlaces; ++place) {
    const std::string number = std::to_string(place + 1);
    info.soldierX[place] = getInt("soldierX" + number, row, kCodeRange);
    info.soldierY[place] = getInt("soldierY" + number, row, kCodeRange);
  }
  return info;
}

BuildingInfoMgr* BuildingInfoMgr::getSingleton() {
  static engine::Singleton<BuildingInfoMgr> instance;
  return &instance.get([] { return new BuildingInfoMgr; });
}

void BuildingInfoMgr::onLoadEnd() {
  // The text is copied into a string of its own, since the cell is only a view that ends with the
  // load.
  for (int row = 1; row < getHeight(); ++row) texts_.add(getInt("buildingid", row), std::string(get("info", row)));
}

}  // namespace kesh
