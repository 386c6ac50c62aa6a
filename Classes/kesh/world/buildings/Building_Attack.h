#pragma once

#include <vector>

#include "kesh/world/buildings/LayeredBuilding.h"

namespace kesh {

class Person;
struct Shot;

/// A defence. In a battle it picks the nearest attacker in range, keeps it as long as it can, and fires at the pace
/// of its row. The projectiles carry the damage.
class Building_Attack : public LayeredBuilding {
 public:
  Building_Attack(PlayerScene& scene, const BuildingInfo& row);

  void init(int id, int x, int y) override;
  int getBuildingWidth() const override;
  int getBuildingHeight() const override;
  void onProc(int ms) override;

  /// The unit is alive, not hidden, and within both ranges by its exact distance.
  bool canAttack(const Person* unit) const;
  /// Fires one shot at `attackTarget`.
  virtual void onStartAttack();

  Person* attackTarget = nullptr;
  engine::RefPtr<engine::Sprite> rangeCircle;
  /// Null without a minimum range.
  engine::RefPtr<engine::Sprite> minRangeCircle;

 protected:
  Building_Attack(PlayerScene& scene, const BuildingInfo& row, int classCode);

  static constexpr const char* kCannonSound = "building_attack_10101_0.mp3";

  /// Plays the frames once, lingering on the first.
  static engine::Action* fireAnimation(std::vector<engine::RefPtr<engine::SpriteFrame>> frames);
  /// A mortar's shell, drawn in the default art set.
  static Shot mortarShell();
  engine::Point mortarMuzzle() const;
  /// Sends a shot from a scene point to `attackTarget`, with the damage of one reload.
  void fire(Shot shot, const engine::Point& from);

 private:
  /// The inner range, in cells.
  int minimumRange() const;
  void fireShell();
  void fireAtFlyer();
  void fireFromTower();

  int reloadMs_ = 0;
};

}  // namespace kesh
