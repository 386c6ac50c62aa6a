#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "driver/Stage.h"

namespace kesh {
class Building;
}

namespace driver {

/// Plays at random. A step depends only on the seed, its number and the game so far, so a run can be repeated.
class Monkey {
 public:
  Monkey(Stage& stage, std::uint32_t seed) : stage_(stage), seed_(seed) {}

  /// False when the game is over, by its own quit box or by the monkey's hand, and must be started again.
  /// Now and then it checks that the screen can be left. Throws `desktop::Failure`.
  bool step(std::uint32_t number);
  /// Checks at once, as `step` does now and then, that the screen can be left: with taps, patience and the moves by
  /// which a player brings the arrow's target within reach, the player gets home or on in the tutorial. Throws
  /// `desktop::Failure` when not.
  void judge();

 private:
  struct Habit;

  std::uint32_t below(std::size_t bound) { return static_cast<std::uint32_t>(random_() % bound); }
  engine::Point anyPoint();
  engine::Point anyButton();
  engine::Point anyBuilding();

  void tapButton();
  void holdButton();
  void tapAnywhere();
  void holdAnywhere();
  void tapBuilding();
  void dragBuilding();
  void followArrow();
  void goRaiding();

  // Where money goes. Each leads from the base into its form and acts there.
  void research();
  void buyGems();
  void train();
  void takeGiftOffer();
  void drag();
  void pinch();
  /// About the point, or as near to it as keeps both fingers on the screen.
  void pinchNear(engine::Point center, float factor);
  void pressWithTwoFingers();
  void back();
  void wait();
  void pause();
  void loseContext();
  void cutNetwork();
  void restoreNetwork();
  void draw();
  void kill() { killed_ = true; }

  /// Presses the first shown node of the path; false when none is.
  bool pressIfShown(const std::string& path);
  /// Brings a finished building of that kind into view and selects it; false when there is none.
  bool selectOwn(int kind);

  void typeIfAsked();
  void findTheWayHome();

  // What a player does when the arrow's target is out of reach. Each acts only where it helps, and says if it did.
  bool clearTheWay();
  bool awaitCoveringForm();
  bool leaveCoveringForm();
  bool closeChatPanel();
  bool placeBuildingInReach();
  bool panTowardArrow();
  bool zoomBackIn();
  /// Pinches the base in about the middle, toward that view; false when it comes no nearer.
  bool zoomInToward(float view);
  bool zoomOut();
  void panBase(engine::Point shift);
  engine::Point gripOn(const kesh::Building& building);

  Stage& stage_;
  std::uint32_t seed_;
  std::mt19937 random_;
  bool killed_ = false;
};

}  // namespace driver
