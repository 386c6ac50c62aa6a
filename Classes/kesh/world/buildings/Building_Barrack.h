#pragma once

#include "kesh/world/buildings/LayeredBuilding.h"

namespace kesh {

/// The barracks and the laboratory, which show beside their timer the troop that they are working on.
class Building_Barrack : public LayeredBuilding {
 public:
  Building_Barrack(PlayerScene& scene, const BuildingInfo& row);

  void init(int id, int x, int y) override;
  void onUpdateTime() override;

 private:
  static constexpr int kNoSoldier = -1;

  int soldierInWork() const;

  int shownSoldier_ = kNoSoldier;
};

}  // namespace kesh
