/*
 * Turns a barrel layer through twelve directions and fires balls from it. init loads a rest frame
 * and a firing animation for each drawn direction; after that chgDirEx swaps the frame and shoot
 * plays the animation. An attack aims first, then animates, then launches the ball, because the
 * later steps read barrelDir. Outside battle, onProc lets the barrel wander one direction at a
 * time.
 */
#include "kesh/world/buildings/Building_Cannon.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/actions/Action.h"
#include "helpers/TextHelpers.h"
#include "kesh/battle/Person.h"
#include "kesh/battle/Shot.h"
#include "kesh/data/BuildingInfo.h"
#include "kesh/data/ResConfig.h"
#include "kesh/shell/SoundMgr.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/Sprites.h"

namespace kesh {
namespace {

// How one direction looks: the drawn picture, whether it is flipped, and the muzzle's offset from
// the barrel's pivot.
struct Aim {
  int drawn;
  bool mirrored;
  engine::Point muzzle;
};

// Indexed by direction. Directions 0, 1, 2, 10 and 11 reuse the pictures of 6, 5, 4, 8 and 7,
// flipped and with the sign of the muzzle's x reversed, so a changed offset has to be changed in
// its twin too.
constexpr std::array<Aim, 12> kAims{{
    {3, true, {-66, 0}},
    {2, true, {-62, 12}},
    {1, true, {-40, 32}},
    {0, false, {0, 56}},
    {1, false, {40, 32}},
    {2, false, {62, 12}},
    {3, false, {66, 0}},
    {4, false, {58, -50}},
    {5, false, {34, -69}},
    {6, false, {0, -56}},
    {5, true, {-34, -69}},
    {4, true, {-58, -50}},
}};
constexpr int kAimCount = kAims.size();
constexpr int kAimUp = 3;
/// A new cannon points in one of the first so many directions.
constexpr int kStartDirections = 8;

/// The height of the barrel's pivot above the foot of the body.
constexpr int kPivotLift = 180;
constexpr int kShortestTurnWaitMs = 1000;
constexpr int kTurnWaitSpreadMs = 5000;

constexpr Shot kBall{.image = "bomb001", .arcHeight = 0.1f, .boomName = "boom002", .boomValue = 6, .speed = 1500};
constexpr Shot kBallOfArtSetOne{.image = "bomb006",
                                .arcHeight = 0.5f,
                                .boomName = "boom002",
                                .boomValue = 9,
                                .showShort = true,
                                .spin = true,
                                .speed = 2000};

// A direction outside 0 to 11, such as the initial -1, gives picture 0 with no flip and no muzzle
// offset.
Aim describe(int direction) { return direction >= 0 && direction < kAimCount ? kAims[direction] : Aim{}; }

// Adding the count first keeps a step to the left of 0 in range: 0 and -1 give 11.
int turned(int direction, int steps) { return (direction + steps + kAimCount) % kAimCount; }

/// So many steps from straight up, toward the side that `dx` points to.
int fromUp(int steps, float dx) { return turned(kAimUp, dx < 0 ? -steps : steps); }

}  // namespace

Building_Cannon::Building_Cannon(PlayerScene& scene, const BuildingInfo& row)
    : Building_Attack(scene, row, BUILDINGTYPE_CANNON) {}

Building_Cannon::~Building_Cannon() = default;

void Building_Cannon::init(int id, int x, int y) {
  const int count = std::max(info.cannonframenums, 1);
  // A configured rest frame outside the sequence falls back to frame 0.
  const int rest = info.cannonmainframe > 0 && info.cannonmainframe < count ? info.cannonmainframe : 0;
  for (int drawn = 0; drawn < kDrawnDirections; ++drawn) {
    // The frames of one direction are numbered in a row: with 5 per direction, drawn direction 2
    // takes 10 to 14.
    auto frames = numberedFrames(imageName("_2_"), drawn * count, count);
    // The rest frame has to be taken before the next line moves the frames away.
    restFrames_[drawn] = frames[rest];
    fireAnimates_[drawn] = fireAnimation(std::move(frames));
  }
  barrelSprite = addLayer(imageName("_2_" + intToString(rest)), {.depth = 1, .shakes = false, .leftAligned = true});
  Building_Attack::init(id, x, y);
  chgDirEx(static_cast<int>(lrand48() % kStartDirections));
}

int Building_Cannon::getBuildingWidth() const { return static_cast<int>(bodySprite->getTextureRect().size.width); }

int Building_Cannon::getBuildingHeight() const { return pictureTop(*barrelSprite); }

int Building_Cannon::countDirExIndex(int direction) { return describe(direction).drawn; }

engine::Point Building_Cannon::countForward(int direction) { return describe(direction).muzzle; }

void Building_Cannon::chgDirEx(int direction) {
  // The new direction is stored even when it is out of range; in that case the picture stays as it
  // was.
  if (std::exchange(barrelDir, direction) == direction || direction < 0 || direction >= kAimCount) return;
  barrelSprite->setFlipX(kAims[direction].mirrored);
  barrelSprite->setFrame(restFrames_[kAims[direction].drawn]);
}

int Building_Cannon::countDirExWithScreenPos(int fromX, int fromY, int toX, int toY) const {
  constexpr float kDegreesPerRadian = 57.29578f;
  constexpr float kStep = 360.0f / kAimCount;
  const engine::Point way(toX - fromX, toY - fromY);
  if (way == engine::Point()) return barrelDir;
  // The angle is measured from the vertical and runs from -90 to 90. Adding 180 for a target below
  // turns it into a bearing of 0, straight up, to 180, straight down, the same on both sides.
  const float slant = way.y == 0 ? 90 : std::atan(std::abs(way.x) / way.y) * kDegreesPerRadian;
  const float bearing = way.y < 0 ? slant + 180 : slant;
  // Half a step is added so that the cast rounds to the nearest direction. A bearing of 60 to the
  // left gives 75 / 30, so 2 steps, and 3 - 2 is direction 1.
  return fromUp(bearing <= kStep / 2 ? 0 : static_cast<int>((bearing + kStep / 2) / kStep), way.x);
}

int Building_Cannon::countDirExWithLogicPos(int fromX, int fromY, int toX, int toY) const {
  const engine::Point way = PlayerScene::countScenePos(Cell{toX, toY}) - PlayerScene::countScenePos(Cell{fromX, fromY});
  if (way == engine::Point()) return barrelDir;
  // Steps away from the vertical, 0 to 3; equal distances count as 1. A way of (-40, -20) gives 2,
  // which the next line turns into 6 - 2 = 4 steps to the left of up, direction 11.
  const int fromVertical = way.x == 0 ? 0 : way.y == 0 ? 3 : std::abs(way.x) > std::abs(way.y) ? 2 : 1;
  return fromUp(way.y < 0 ? kAimCount / 2 - fromVertical : fromVertical, way.x);
}

void Building_Cannon::shoot() {
  // A shot that comes while the animation still plays is fired all the same, without restarting
  // it.
  if (fireAction_ && !fireAction_->isDone()) return;
  fireAction_ = barrelSprite->runAction(fireAnimates_[countDirExIndex(barrelDir)]);
}

void Building_Cannon::onStartAttack() {
  const engine::Point from = PlayerScene::countScenePos(centerPt);
  const engine::Point to = PlayerScene::countScenePos(attackTarget->getCell());
  chgDirEx(countDirExWithScreenPos(static_cast<int>(from.x), static_cast<int>(from.y), static_cast<int>(to.x),
                                   static_cast<int>(to.y)));
  shoot();

  if (isArtSetOne()) {
    showMuzzleFlash();
    fire(kBallOfArtSetOne, countSceneBuildingPt(logicX, logicY));
  } else {
    const engine::Point muzzle = footPoint() + engine::Point(0, kPivotLift) + countForward(barrelDir);
    scene_.addCannonSmoke(static_cast<int>(muzzle.x), static_cast<int>(muzzle.y));
    fire(kBall, muzzle);
  }
  SoundMgr::getSingleton()->playEffect(kCannonSound);
}

void Building_Cannon::showMuzzleFlash() {
  const bool wizard = kind() == BUILDING_WIZARDTOWER;
  if (!wizard && kind() != BUILDING_CANNON) return;
  const Aim aim = describe(barrelDir);
  const engine::Point flash = barrelSprite->getPosition() + engine::Point(0, wizard ? 143.5f : 123.0f);
  // The flash pictures count from 1: direction 11 has drawn picture 4 and shows number 5, flipped.
  scene_.addBoomEx2((wizard ? "phani" : "ptani") + intToString(aim.drawn + 1), 1, static_cast<int>(flash.x),
                    static_cast<int>(flash.y), aim.mirrored);
}

void Building_Cannon::onProc(int ms) {
  Building_Attack::onProc(ms);
  if (LogicInfo::getSingleton()->isAttackMode()) return;
  // The wait starts at -1, so the first step outside battle already turns the barrel. Later waits
  // last 1000 to 5999 ms.
  turnWait_ -= ms;
  if (turnWait_ > 0) return;
  chgDirEx(turned(barrelDir, lrand48() % 2 == 0 ? +1 : -1));
  turnWait_ = kShortestTurnWaitMs + static_cast<int>(lrand48() % kTurnWaitSpreadMs);
}

}  // namespace kesh
