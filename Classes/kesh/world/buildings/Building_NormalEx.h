#pragma once

#include "kesh/world/buildings/Building_Normal.h"

namespace kesh {

/// A plain building drawn from a single image, such as a decoration or an obstacle.
class Building_NormalEx : public Building_Normal {
 public:
  Building_NormalEx(PlayerScene& scene, const BuildingInfo& row);

  void init(int id, int x, int y) override;
};

}  // namespace kesh
