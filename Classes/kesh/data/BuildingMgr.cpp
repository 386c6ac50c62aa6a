#include "kesh/data/BuildingMgr.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "helpers/ServerClock.h"

namespace kesh {
namespace {

constexpr int kCellsPerTile = 2;

constexpr std::pair<std::string_view, int BuildingInfo::*> kNumberColumns[] = {
    {"ID", &BuildingInfo::ID},
    {"BuildingType", &BuildingInfo::BuildingType},
    {"heightOff", &BuildingInfo::heightOff},
    {"BuildTimeD", &BuildingInfo::BuildTimeD},
    {"BuildTimeH", &BuildingInfo::BuildTimeH},
    {"BuildTimeM", &BuildingInfo::BuildTimeM},
    {"BuildCost", &BuildingInfo::BuildCost},
    {"TownHallLevel", &BuildingInfo::TownHallLevel},
    {"MaxStoredGold", &BuildingInfo::MaxStoredGold},
    {"MaxStoredElixir", &BuildingInfo::MaxStoredElixir},
    {"HousingSpace", &BuildingInfo::HousingSpace},
    {"ResourcePerHour", &BuildingInfo::ResourcePerHour},
    {"Hitpoints", &BuildingInfo::Hitpoints},
    {"RegenTime", &BuildingInfo::RegenTime},
    {"AttackRange", &BuildingInfo::AttackRange},
    {"AttackSpeed", &BuildingInfo::AttackSpeed},
    {"Damage", &BuildingInfo::Damage},
    {"AirTargets", &BuildingInfo::AirTargets},
    {"GroundTargets", &BuildingInfo::GroundTargets},
    {"MinAttackRange", &BuildingInfo::MinAttackRange},
    {"UnitProduction", &BuildingInfo::UnitProduction},
    {"Exp", &BuildingInfo::Exp},
    {"soldierTower", &BuildingInfo::soldierTower},
    {"soldierNumsTower", &BuildingInfo::soldierNumsTower},
    {"frameNums", &BuildingInfo::frameNums},
    {"cannonframenums", &BuildingInfo::cannonframenums},
    {"cannonmainframe", &BuildingInfo::cannonmainframe},
    {"attack_exp", &BuildingInfo::attack_exp},
};

MoneyType currencyNamed(std::string_view name) {
  if (name == "Elixir") return MONEY_OIL;
  return name == "Diamonds" ? MONEY_GEM : MONEY_GOLD;
}

}  // namespace

int BuildingInfo::buildSeconds() const {
  // Timers count milliseconds in 32 bits.
  constexpr int64_t kLongest = std::numeric_limits<int32_t>::max() / kMsPerSecond;
  const int64_t seconds = ((int64_t{BuildTimeD} * 24 + BuildTimeH) * 60 + BuildTimeM) * 60;
  return static_cast<int>(std::clamp<int64_t>(seconds, 0, kLongest));
}

BuildingMgr* BuildingMgr::getSingleton() {
  static auto* instance = new BuildingMgr;
  return instance;
}

BuildingMgr::BuildingMgr() {
  readFromWritable = true;
  load("build.cfg");
}

const BuildingInfo* BuildingMgr::getBuildingMaxInfo(int kind) const {
  const BuildingInfo* highest = nullptr;
  for (int id = makeId(kind, 1); const BuildingInfo* info = rows_.find(id); ++id) highest = info;
  return highest;
}

void BuildingMgr::onLoadEnd() {
  for (int row = 1; row < getHeight(); ++row) rows_.add(getInt("ID", row), readRow(row));
}

BuildingInfo BuildingMgr::readRow(int row) const {
  BuildingInfo info;
  for (const auto& [column, field] : kNumberColumns) info.*field = getInt(column, row);
  info.Name = get("Name", row);
  info.ResName = get("ResName", row);
  info.width = static_cast<int>(int64_t{getInt("BuildingWidth", row)} * kCellsPerTile);
  info.BuildResource = currencyNamed(get("BuildResource", row));
  info.aniLoop = getInt("aniLoop", row) != 0;

  if (const std::string_view product = get("ProducesResource", row); product == "Elixir") {
    info.ProducesResource = MONEY_OIL;
    info.MaxStoredElixir = getInt("ResourceMax", row);
  } else if (product == "Gold") {
    info.ProducesResource = MONEY_GOLD;
    info.MaxStoredGold = getInt("ResourceMax", row);
  }

  for (int place = 0; place < BuildingInfo::kDefenderPlaces; ++place) {
    const std::string number = std::to_string(place + 1);
    info.soldierX[place] = getInt("soldierX" + number, row);
    info.soldierY[place] = getInt("soldierY" + number, row);
  }
  return info;
}

BuildingInfoMgr* BuildingInfoMgr::getSingleton() {
  static auto* instance = new BuildingInfoMgr;
  return instance;
}

void BuildingInfoMgr::onLoadEnd() {
  for (int row = 1; row < getHeight(); ++row) texts_.add(getInt("buildingid", row), std::string(get("info", row)));
}

}  // namespace kesh
