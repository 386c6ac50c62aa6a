#pragma once

#include "kesh/world/buildings/Building_Resource.h"

namespace kesh {

/// A collector with machinery that never stops, not even for an upgrade.
class Building_Resource2 : public Building_Resource {
 public:
  Building_Resource2(PlayerScene& scene, const BuildingInfo& row);

  engine::RefPtr<engine::Sprite> loopSprite;

 protected:
  void addMachinery() override;
  bool isWorking() const override { return true; }
  int nextIdleWait() const override;
};

}  // namespace kesh
