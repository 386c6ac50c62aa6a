#pragma once

#include "kesh/world/buildings/LayeredBuilding.h"

namespace kesh {

/// A trap. It is hidden from the attacker until a unit comes near, and half a second later goes off, once.
class Building_Trap : public LayeredBuilding {
 public:
  Building_Trap(PlayerScene& scene, const BuildingInfo& row);

  void init(int id, int x, int y) override;
  void setLogicPos(int x, int y) override;
  int getHeight() const override;
  void onProc(int ms) override;

  /// Only in the own base.
  engine::RefPtr<engine::Sprite> rangeCircle;
  bool spent = false;

 private:
  void goOff();

  /// 0 while no fuse burns.
  int fuseMs_ = 0;
};

}  // namespace kesh
