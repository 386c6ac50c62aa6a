/*
 * Builds the campaign from its table in two forms, records by stage id and a list of ids in row
 * order, which are filled and emptied together.
 */
#include "kesh/data/EnvMapMgr.h"

#include "engine/core/Singleton.h"
#include "helpers/TextHelpers.h"
#include "nimbo/ViewString.h"

namespace kesh {
namespace {

// Stage 12 is looked up as "stage_12"; without the dictionary the name is empty.
std::string stageName(int stageId) {
  const engine::Value* entry = nimbo::ViewString::getValueDict("env_stage_names");
  const auto* names = entry != nullptr ? entry->as<engine::Dictionary>() : nullptr;
  return names != nullptr ? names->text(formatString("stage_%d", stageId)) : std::string();
}

}  // namespace

EnvMapMgr* EnvMapMgr::getSingleton() {
  static engine::Singleton<EnvMapMgr> instance;
  return &instance.get([] { return new EnvMapMgr; });
}

EnvMapMgr::EnvMapMgr() {
  readFromWritable = true;
  load("pve.cfg");
}

// With 50 stages, 49 is the last valid position; 50 and -1 both give -1.
int EnvMapMgr::getEnvStageId(int index) const { return index >= 0 && index < std::ssize(order_) ? order_[index] : -1; }

void EnvMapMgr::onLoadEnd() {
  for (int row = 1; row < getHeight(); ++row) {
    EnvStageInfo stage;
    stage.stageid = getInt("stageid", row);
    // A new record has all its loot still to win and no stars, so progress has to be written again
    // after a reload.
    stage.gold = stage.stageGold = getInt("gold", row, kAmountRange);
    stage.oil = stage.stageOil = getInt("oil", row, kAmountRange);
    stage.name = stageName(stage.stageid);
    order_.push_back(stage.stageid);
    stages_.add(stage.stageid, stage);
  }
}

void EnvMapMgr::onRelease() {
  stages_.clear();
  order_.clear();
}

}  // namespace kesh
