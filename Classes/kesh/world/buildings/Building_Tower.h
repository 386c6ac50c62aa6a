#pragma once

#include <vector>

#include "kesh/world/buildings/Building_Attack.h"

namespace kesh {

/// A defence whose archers do the shooting. They take the tower's target, and fall with it.
class Building_Tower : public Building_Attack {
 public:
  Building_Tower(PlayerScene& scene, const BuildingInfo& row);

  void init(int id, int x, int y) override;
  void releaseFromScene() override;
  void setLogicPos(int x, int y) override;
  int getBuildingWidth() const override;
  int getBuildingHeight() const override;
  void onProc(int ms) override;
  void onBuilding(bool fenced) override;

  /// They belong to the scene's defenders.
  std::vector<Person*> archers;

 private:
  void killArchers();
};

}  // namespace kesh
