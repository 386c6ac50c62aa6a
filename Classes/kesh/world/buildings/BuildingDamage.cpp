/*
 * Carries a building from a hit to its ruin. `chgHP` applies the change, pays out loot, lets the
 * kind react, and then either shows the health bar or goes on to `onDestroyed`, which informs the
 * game state, brings in the rubble through `showDestroy` and has the scene redo its map. A replay
 * adds a state in between: `heldForTheLog_` keeps an emptied building on one hit point until the
 * log has it fall.
 */
#include <algorithm>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/scene/Label.h"
#include "kesh/data/BuildingInfo.h"
#include "kesh/effects/AniObjMgr.h"
#include "kesh/effects/CProgress.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/Sprites.h"
#include "kesh/world/WallMgr.h"
#include "kesh/world/buildings/Building_Wall.h"

namespace kesh {
namespace {

constexpr int kBarFadeSeconds = 5;
/// The one size of footprint that has two kinds of rubble.
constexpr int kStorageWidth = 6;

// Ids are grouped by ten thousands: 60012 / 10000 = 6 is a decoration.
bool isIndestructible(int buildingId) {
  constexpr int kIdsPerGroup = 10000;
  constexpr int kDecorationGroup = 6;
  return buildingId / kIdsPerGroup == kDecorationGroup || isObstacle(buildingId);
}

}  // namespace

int Building::getMaxHP() const { return info.Hitpoints; }

// The divisor is at least 1, so a maximum of 0 causes no division by zero.
float Building::healthFraction() const { return static_cast<float>(hp) / static_cast<float>(std::max(fixMaxHP(), 1)); }

AimFilter Building::countAttackMode() const {
  if (info.AirTargets <= 0) return AimFilter::Ground;
  return info.GroundTargets <= 0 ? AimFilter::Air : AimFilter::AirFirst;
}

void Building::chgHP(int delta, bool show, bool force) {
  // An emptied building stops here, so a further blow cannot run `onDestroyed` again.
  if (delta == 0 || isEmptyHP() || isIndestructible(buildingId)) return;
  LogicInfo* state = LogicInfo::getSingleton();
  const int before = hp;
  BaseObj::chgHP(delta, show, false);
  const bool emptied = hp <= 0;
  // No blow takes more loot than the hit points that were left. A replay waits for the log to destroy the building,
  // unless the log has it fall in this very frame, but takes the loot of the last blow at once, and none after it.
  const int lost = heldForTheLog_ ? 0 : before - std::max(hp, 0);
  // With 50 points left, a blow that takes `hp` to -30 gives `lost` = 50; of a maximum of 400 that
  // is a share of 0.125. `lost` has to be worked out before this block rewrites `heldForTheLog_`
  // and `hp`.
  if (emptied && !state->isRealAttackMode()) {
    heldForTheLog_ = !force && !scene_.isLoggedToFall(*this);
    hp = heldForTheLog_ ? 1 : 0;
  }
  if (lost > 0 && (isTownHall(buildingId) || isResourceBuilding())) {
    state->onDropOutRes(*this, static_cast<float>(lost) / static_cast<float>(fixMaxHP()));
  }
  setBeAttackMode();

  if (isEmptyHP()) {
    onDestroyed();
  } else if (hpBar && hp < fixMaxHP()) {
    hpBar->setVisible(true);
    hpBar->addFadeOut(kBarFadeSeconds);
  }
  if (hpBar) hpBar->changeProgress(healthFraction());
}

void Building::onDestroyed() {
  LogicInfo::getSingleton()->onDestroyBuilding(*this);
  showDestroy();
  scene_.onRefurbishLogicMap(true);
  if (classCode == BUILDINGTYPE_WALL) {
    scene_.rebuildJointsToward(getCell());
    WallMgr::getSingleton()->removeWall(static_cast<Building_Wall*>(this));
  }
  // Any building that falls may open a way.
  scene_.onDestoryWall(logicX, logicY);
}

void Building::setBeAttackAni(engine::Sprite& sprite) {
  namespace act = engine::actions;
  constexpr float kSeconds = 0.08f;
  constexpr float kSqueeze = 0.05f;
  constexpr int kTimes = 3;

  // The pose is read from the sprite as it stands, so a shake begun during another would take a
  // squeezed pose for the resting one.
  const float scale = sprite.getScale();
  const engine::Point rest = sprite.getPosition();
  const engine::Point lifted = rest + engine::Point(0, static_cast<float>(logicWidth * kCellHeight) / 2 * kSqueeze);
  const auto backAndForth = [&sprite](engine::Action* there, engine::Action* back) {
    return sprite.runAction(act::repeat(act::sequence({there, back}), kTimes));
  };
  shakeAction_ = backAndForth(act::scaleTo(kSeconds, scale * (1 - kSqueeze)), act::scaleTo(kSeconds, scale));
  backAndForth(act::moveTo(kSeconds, lifted), act::moveTo(kSeconds, rest));
}

void Building::showDestroy() {
  releaseProjectile2();
  releaseEffects();
  clearAllBuff();
  const engine::Point middle = centeredAt(0, getHeight() / 2);
  scene_.addBuildingBoom(static_cast<int>(middle.x), static_cast<int>(middle.y));

  if (!rubble) {
    std::string image = sizedImage("destroy_");
    const bool elixir = kind() == BUILDING_ELIXIRPUMP || kind() == BUILDING_ELIXIRSTORAGE;
    if (logicWidth == kStorageWidth) image += elixir ? "_0" : "_1";
    rubble = addSprite(*scene_.worldNode, image, kAnchorCorner, depth::kRubble);
  }
  // Hidden directly and not through `showFence`, so `onBuildingEnd` does not run and no completion
  // effect plays over the ruin.
  setShown(fence_, false);
  setShown(hpBar, false);
  setShown(labelNode, false);
  setShown(levelLabel, false);
  setLogicPos(logicX, logicY);
}

void Building::setAttackTargetAni() {
  if (!targetAni_) {
    targetAni_ = AniObjMgr::getSingleton()->newAniObj(scene_.effectBatch, "attacktarget", false);
    if (!targetAni_) return;
    targetAni_->setPosition(centerScenePt() + engine::Point(kCellWidth / 2, 0));
  }
  targetAni_->start();
}

}  // namespace kesh
