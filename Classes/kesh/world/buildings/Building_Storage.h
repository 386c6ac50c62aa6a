#pragma once

#include <array>

#include "kesh/world/buildings/LayeredBuilding.h"

namespace kesh {

/// A storage, with a picture for each of four fill levels.
class Building_Storage : public LayeredBuilding {
 public:
  Building_Storage(PlayerScene& scene, const BuildingInfo& row);
  ~Building_Storage() override;

  void init(int id, int x, int y) override;
  void onRefurbish() override { onChgStoreRes(); }
  /// Shows the fill level of the record.
  void onChgStoreRes();

  engine::RefPtr<engine::Sprite> fillSprite;
  int fillLevel = 0;

 private:
  static constexpr int kFillLevels = 4;

  std::array<engine::RefPtr<engine::SpriteFrame>, kFillLevels> fillFrames_;
};

}  // namespace kesh
