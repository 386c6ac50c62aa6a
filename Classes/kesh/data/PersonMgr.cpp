/*
 * Turns each row of the troop table into a record found by id, one for each level of a troop. The
 * constructor loads the table, and that load or a later reload ends in `onLoadEnd`, which has
 * `readRow` copy the cells before they go.
 */
#include "kesh/data/PersonMgr.h"

#include <limits>

#include "engine/core/Singleton.h"
#include "helpers/TextHelpers.h"

namespace kesh {
namespace {

// Columns that need only their range applied. Names, the training currency and the numbered
// animation columns are read in `readRow`.
constexpr NumberColumn<SoldierInfo> kNumberColumns[] = {
    {"ID", &SoldierInfo::ID, kAmountRange},
    {"dir", &SoldierInfo::dir, kCodeRange},
    {"shootTime", &SoldierInfo::shootTime, kMagnitudeRange},
    {"HousingSpace", &SoldierInfo::HousingSpace, kMeasureRange},
    {"BarrackLevel", &SoldierInfo::BarrackLevel, kMeasureRange},
    {"LaboratoryLevel", &SoldierInfo::LaboratoryLevel, kMeasureRange},
    {"Speed", &SoldierInfo::Speed, kMeasureRange},
    {"Hitpoints", &SoldierInfo::Hitpoints, kMagnitudeRange},
    {"TrainingTime", &SoldierInfo::TrainingTime, kMagnitudeRange},
    {"TrainingCost", &SoldierInfo::TrainingCost, kAmountRange},
    {"UpgradeTimeH", &SoldierInfo::UpgradeTimeH, kMagnitudeRange},
    {"UpgradeResource", &SoldierInfo::UpgradeResource, kCodeRange},
    {"UpgradeCost", &SoldierInfo::UpgradeCost, kAmountRange},
    {"AttackRange", &SoldierInfo::AttackRange, kMeasureRange},
    {"AttackSpeed", &SoldierInfo::AttackSpeed, kMagnitudeRange},
    {"Damage", &SoldierInfo::Damage, kEffectRange},
    {"PreferedTargetDamageMod", &SoldierInfo::PreferedTargetDamageMod, kMeasureRange},
    {"DamageRadius", &SoldierInfo::DamageRadius, kMeasureRange},
    {"PreferedTargetBuilding", &SoldierInfo::PreferedTargetBuilding, kAmountRange},
    {"IsFlying", &SoldierInfo::IsFlying, kCodeRange},
    {"AirTargets", &SoldierInfo::AirTargets, kCodeRange},
    {"GroundTargets", &SoldierInfo::GroundTargets, kCodeRange},
    {"AttackTarget", &SoldierInfo::AttackTarget, kCodeRange},
    {"needexp", &SoldierInfo::needexp, kAmountRange},
    {"needtownhall", &SoldierInfo::needtownhall, kMeasureRange},
    {"baseexp", &SoldierInfo::baseexp, kAmountRange},
    {"recoverhp", &SoldierInfo::recoverhp, kMagnitudeRange},
};

}  // namespace

PersonMgr* PersonMgr::getSingleton() {
  static engine::Singleton<PersonMgr> instance;
  return &instance.get([] { return new PersonMgr; });
}

PersonMgr::PersonMgr() {
  // Has to be set before `load`, which would otherwise read the app's own files.
  readFromWritable = true;
  load("player.cfg");
}

// Takes a full troop id, not a kind, and climbs from there to the last id before a gap: with rows
// 10101 to 10106, 10103 gives 10106.
const SoldierInfo* PersonMgr::getSoldierMaxInfo(int id) const {
  // An id one past the top level still finds that level: without a row 10107, asking for it gives
  // 10106. Null when the id before has no row either.
  if (rows_.find(id) == nullptr) return id > 0 ? rows_.find(id - 1) : nullptr;
  while (id < std::numeric_limits<int>::max() && rows_.find(id + 1) != nullptr) ++id;
  return rows_.find(id);
}

void PersonMgr::onLoadEnd() {
  // Key and `ID` field are read under the same range, so they agree.
  for (int row = 1; row < getHeight(); ++row) rows_.add(getInt("ID", row, kAmountRange), readRow(row));
}

SoldierInfo PersonMgr::readRow(int row) const {
  SoldierInfo info;
  for (const auto& [column, field, range] : kNumberColumns) info.*field = getInt(column, row, range);
  info.Name = get("Name", row);
  info.ResID = get("ResID", row);
  // Only "Elixir" is told apart; any other text, even "Gold" or an empty cell, gives gems.
  info.TrainingResource = get("TrainingResource", row) == "Elixir" ? MONEY_OIL : MONEY_GEM;
  // These columns count from 0, as the arrays do: action 0 reads "frames0" and "frames0Time".
  for (int action = 0; action < SoldierInfo::kActionCount; ++action) {
    info.frames[action] = getInt(formatString("frames%d", action), row, kCountRange);
    info.framesTime[action] = getInt(formatString("frames%dTime", action), row, kMagnitudeRange);
  }
  // Sheets count from 1 in the table and are padded to three digits, so `res[0]` comes from
  // "res001".
  for (int sheet = 0; sheet < SoldierInfo::kSheetCount; ++sheet) {
    info.res[sheet] = get(formatString("res%03d", sheet + 1), row);
  }
  return info;
}

}  // namespace kesh
