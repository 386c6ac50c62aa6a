/*
 * Sorts walls into groups as they are added and keeps any group that splits off when one is
 * removed. The groups are held by pointer, so their addresses, which the walls store in wallCombo,
 * stay valid while the list grows.
 */
#include "kesh/world/WallMgr.h"

#include <algorithm>
#include <utility>

#include "engine/core/Singleton.h"
#include "kesh/world/PlayerScene.h"

namespace kesh {

WallMgr* WallMgr::getSingleton() {
  static engine::Singleton<WallMgr> instance;
  return &instance.get([] { return new WallMgr; });
}

void WallMgr::add(Building_Wall* wall) {
  for (const auto& combo : combos_) {
    if (combo->addIfConnect(wall)) return;
  }
  combos_.emplace_back(std::make_unique<WallCombo>())->add(wall);
}

void WallMgr::clear() { combos_.clear(); }

void WallMgr::removeWall(Building_Wall* wall) {
  // Runs for a wall that no group holds as well, and before the group is asked which pieces are
  // still connected.
  PlayerScene::getSingleton()->astar.rebuildMapArea_Wall();
  // A piece handed to a split-off group is still listed in the old one, which stands earlier and
  // is therefore found first.
  const auto holder = std::ranges::find_if(combos_, [wall](const auto& combo) { return combo->hasWall(wall); });
  if (holder == combos_.end()) return;
  if (auto part = (*holder)->removeWall(wall)) combos_.push_back(std::move(part));
}

}  // namespace kesh
