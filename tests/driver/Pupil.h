#pragma once

#include <string>
#include <vector>

#include "driver/Stage.h"

namespace driver {

/// A new player who does what the tutorial asks, and knows only what is on the screen. Throws `desktop::Failure`.
class Pupil {
 public:
  /// Waits for the game scene.
  explicit Pupil(Stage& stage);

  /// "step,sub-step"
  std::string position() const;
  bool hasFinished() const;
  /// Plays until the tutorial is at another position. Fails when it gets no further, and when it comes back to a
  /// position that it has left: a tutorial that goes round would never end.
  void doAsAsked();

 private:
  void act();
  void tap(std::string_view place);
  void enterName();
  void dropTroops();

  Stage& stage_;
  std::vector<std::string> left_;  ///< The positions that the tutorial has left, in order.
};

}  // namespace driver
