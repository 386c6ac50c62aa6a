#pragma once

#include "kesh/world/buildings/LayeredBuilding.h"

namespace kesh {

/// The hero's altar, from which the defending hero comes out in a battle.
class Building_HeroAltar : public LayeredBuilding {
 public:
  Building_HeroAltar(PlayerScene& scene, const BuildingInfo& row);

  void init(int id, int x, int y) override;
  void onProc(int ms) override;
  void onBuildingEnd() override {}
};

}  // namespace kesh
