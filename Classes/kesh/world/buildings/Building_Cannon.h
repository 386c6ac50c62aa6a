#pragma once

#include <array>

#include "kesh/world/buildings/Building_Attack.h"

namespace kesh {

/// A defence with a barrel that turns to its target. Its twelve directions run clockwise from 0, left, over 3, up.
class Building_Cannon : public Building_Attack {
 public:
  Building_Cannon(PlayerScene& scene, const BuildingInfo& row);
  ~Building_Cannon() override;

  void init(int id, int x, int y) override;
  int getBuildingWidth() const override;
  int getBuildingHeight() const override;
  void onProc(int ms) override;
  void onStartAttack() override;

  void chgDirEx(int direction);
  /// Plays the firing animation, unless it is still playing.
  void shoot();
  /// Which of the seven drawn directions shows a direction; the other five are mirror images.
  static int countDirExIndex(int direction);
  /// The offset of the muzzle.
  static engine::Point countForward(int direction);
  /// The direction from one scene point to another; the barrel's own when they are the same.
  int countDirExWithScreenPos(int fromX, int fromY, int toX, int toY) const;
  /// The same between two cells, by octants.
  int countDirExWithLogicPos(int fromX, int fromY, int toX, int toY) const;

  engine::RefPtr<engine::Sprite> barrelSprite;
  int barrelDir = -1;

 private:
  static constexpr int kDrawnDirections = 7;

  void showMuzzleFlash();

  std::array<engine::RefPtr<engine::SpriteFrame>, kDrawnDirections> restFrames_;
  std::array<engine::RefPtr<engine::Action>, kDrawnDirections> fireAnimates_;
  engine::RefPtr<engine::Action> fireAction_;
  int turnWait_ = -1;
};

}  // namespace kesh
