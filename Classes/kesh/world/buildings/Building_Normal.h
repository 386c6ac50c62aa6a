#pragma once

#include "kesh/world/buildings/LayeredBuilding.h"

namespace kesh {

/// A building that only stands there: a body and a shadow.
class Building_Normal : public LayeredBuilding {
 public:
  Building_Normal(PlayerScene& scene, const BuildingInfo& row);

  void init(int id, int x, int y) override;
  /// The height of the picture, so that labels and bars sit just above it.
  int getHeight() const override;

 protected:
  Building_Normal(PlayerScene& scene, const BuildingInfo& row, int classCode);
};

}  // namespace kesh
