/*
 * Shows how full a storage is by swapping one layer between four pictures. The level comes from
 * the record, at the end of init and again whenever onChgStoreRes is called.
 */
#include "kesh/world/buildings/Building_Storage.h"

#include <algorithm>

#include "kesh/data/BuildingInfo.h"
#include "kesh/state/Records.h"
#include "kesh/world/Sprites.h"

namespace kesh {

Building_Storage::Building_Storage(PlayerScene& scene, const BuildingInfo& row)
    : LayeredBuilding(scene, row, BUILDINGTYPE_STORAGE) {}

Building_Storage::~Building_Storage() = default;

void Building_Storage::init(int id, int x, int y) {
  addShadowAndBody();
  std::ranges::copy(numberedFrames(imageName("_2_"), 0, kFillLevels), fillFrames_.begin());
  fillSprite = addLayer(imageName("_2_0"), {.depth = 1, .lift = info.heightOff});
  Building::init(id, x, y);
  onChgStoreRes();
}

void Building_Storage::onChgStoreRes() {
  if (!record) return;
  // Gold goes first; oil counts where the gold value is not above 0.
  const int stored = record->storeGold > 0 ? record->storeGold : record->storeOil;
  const int capacity = record->maxStoreGold > 0 ? record->maxStoreGold : record->maxStoreOil;
  if (capacity == 0) return;
  const float quarters = static_cast<float>(stored) / static_cast<float>(capacity) * kFillLevels;
  // 600 of 1000 gives 2.4, so level 2. A full storage gives 4 and is held at 3, the last picture.
  const int level = static_cast<int>(std::clamp<float>(quarters, 0, kFillLevels - 1));
  if (level == fillLevel) return;
  fillLevel = level;
  fillSprite->setFrame(fillFrames_[level]);
}

}  // namespace kesh
