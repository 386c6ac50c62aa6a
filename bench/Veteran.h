#pragma once

#include <functional>
#include <string>

#include "MeteredRenderer.h"
#include "driver/Player.h"
#include "support/BattlePlan.h"
#include "support/TempDir.h"

/// The whole game, standing in the veteran's base. Every operation throws `desktop::Failure`.
class Veteran {
 public:
  Veteran();

  /// Plays a script, named from the root of the sources.
  void play(const std::string& script);
  driver::Stage& stage() { return player_.stage(); }
  /// As far as the camera goes.
  void zoomOut();

  /// Puts this base in the place of the opponent's that is being scouted.
  void replaceOpponent(const support::DefendedBase& base);
  /// Fights with an army that is just what the orders need and costs the camps nothing, until the battle ends or for
  /// that many frames.
  void fight(const std::vector<support::Order>& orders, int frames, const std::function<void()>& afterFrame);

  MeteredRenderer renderer;

 private:
  driver::Player::Run makeRun();

  support::TempDir folder_;
  driver::Player player_;
};
