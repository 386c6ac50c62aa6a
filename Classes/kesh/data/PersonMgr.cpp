#include "kesh/data/PersonMgr.h"

#include <limits>

#include "helpers/TextHelpers.h"

namespace kesh {
namespace {

constexpr std::pair<std::string_view, int SoldierInfo::*> kNumberColumns[] = {
    {"ID", &SoldierInfo::ID},
    {"dir", &SoldierInfo::dir},
    {"shootTime", &SoldierInfo::shootTime},
    {"HousingSpace", &SoldierInfo::HousingSpace},
    {"BarrackLevel", &SoldierInfo::BarrackLevel},
    {"LaboratoryLevel", &SoldierInfo::LaboratoryLevel},
    {"Speed", &SoldierInfo::Speed},
    {"Hitpoints", &SoldierInfo::Hitpoints},
    {"TrainingTime", &SoldierInfo::TrainingTime},
    {"TrainingCost", &SoldierInfo::TrainingCost},
    {"UpgradeTimeH", &SoldierInfo::UpgradeTimeH},
    {"UpgradeResource", &SoldierInfo::UpgradeResource},
    {"UpgradeCost", &SoldierInfo::UpgradeCost},
    {"AttackRange", &SoldierInfo::AttackRange},
    {"AttackSpeed", &SoldierInfo::AttackSpeed},
    {"Damage", &SoldierInfo::Damage},
    {"PreferedTargetDamageMod", &SoldierInfo::PreferedTargetDamageMod},
    {"DamageRadius", &SoldierInfo::DamageRadius},
    {"PreferedTargetBuilding", &SoldierInfo::PreferedTargetBuilding},
    {"IsFlying", &SoldierInfo::IsFlying},
    {"AirTargets", &SoldierInfo::AirTargets},
    {"GroundTargets", &SoldierInfo::GroundTargets},
    {"AttackTarget", &SoldierInfo::AttackTarget},
    {"needexp", &SoldierInfo::needexp},
    {"needtownhall", &SoldierInfo::needtownhall},
    {"baseexp", &SoldierInfo::baseexp},
    {"recoverhp", &SoldierInfo::recoverhp},
};

}  // namespace

PersonMgr* PersonMgr::getSingleton() {
  static auto* instance = new PersonMgr;
  return instance;
}

PersonMgr::PersonMgr() {
  readFromWritable = true;
  load("player.cfg");
}

const SoldierInfo* PersonMgr::getSoldierMaxInfo(int id) const {
  if (rows_.find(id) == nullptr) return id > 0 ? rows_.find(id - 1) : nullptr;
  while (id < std::numeric_limits<int>::max() && rows_.find(id + 1) != nullptr) ++id;
  return rows_.find(id);
}

void PersonMgr::onLoadEnd() {
  for (int row = 1; row < getHeight(); ++row) rows_.add(getInt("ID", row), readRow(row));
}

SoldierInfo PersonMgr::readRow(int row) const {
  SoldierInfo info;
  for (const auto& [column, field] : kNumberColumns) info.*field = getInt(column, row);
  info.Name = get("Name", row);
  info.ResID = get("ResID", row);
  info.TrainingResource = get("TrainingResource", row) == "Elixir" ? MONEY_OIL : MONEY_GEM;
  for (int action = 0; action < SoldierInfo::kActionCount; ++action) {
    info.frames[action] = getInt(formatString("frames%d", action), row);
    info.framesTime[action] = getInt(formatString("frames%dTime", action), row);
  }
  for (int sheet = 0; sheet < SoldierInfo::kSheetCount; ++sheet) {
    info.res[sheet] = get(formatString("res%03d", sheet + 1), row);
  }
  return info;
}

}  // namespace kesh
