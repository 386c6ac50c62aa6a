#pragma once

#include "kesh/world/buildings/Building_Attack.h"

namespace kesh {

/// A defence that lobs shells, which hurt everything around the target.
class Building_Mortar : public Building_Attack {
 public:
  Building_Mortar(PlayerScene& scene, const BuildingInfo& row);
  ~Building_Mortar() override;

  void init(int id, int x, int y) override;
  void setBeAttackMode() override;
  void onStartAttack() override;

  engine::RefPtr<engine::Sprite> topSprite;

 private:
  engine::RefPtr<engine::Action> fireAnimate_;
};

}  // namespace kesh
