/*
 * Lets a defence find a target, reload and shoot. In attack mode `onProc` keeps the current target
 * while `canAttack` accepts it, searches for another when it does not, and calls `onStartAttack`
 * whenever the reload time is over. That picks the shot by `kind()`, and each shot goes through
 * `fire`, which fills in origin, target and damage before the scene takes it.
 */
#include "kesh/world/buildings/Building_Attack.h"

#include <cstdint>
#include <utility>

#include "engine/actions/Actions.h"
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

// Next to the mortar's arc of 1.5 and speed of 300, these values make a shot fast and almost
// straight.
constexpr float kBoltArc = 0.01f;
constexpr float kBoltSpeed = 2000;

}  // namespace

Building_Attack::Building_Attack(PlayerScene& scene, const BuildingInfo& row)
    : Building_Attack(scene, row, BUILDINGTYPE_ATTACK) {}

Building_Attack::Building_Attack(PlayerScene& scene, const BuildingInfo& row, int code)
    : LayeredBuilding(scene, row, code) {}

void Building_Attack::init(int id, int x, int y) {
  // The body has to exist before anything asks for the building's size, since `getBuildingWidth`
  // and `getBuildingHeight` dereference it.
  addShadowAndBody();
  rangeCircle = addRangeCircle("area_white", info.AttackRange * kCellsPerTile);
  if (info.MinAttackRange > 0) minRangeCircle = addRangeCircle("area_red", info.MinAttackRange * kCellsPerTile);
  // Loaded from the start.
  reloadMs_ = info.AttackSpeed;
  Building::init(id, x, y);
}

int Building_Attack::getBuildingWidth() const { return static_cast<int>(widthOf(*bodySprite)); }

int Building_Attack::getBuildingHeight() const { return pictureTop(*bodySprite); }

// Zero is kept as zero: `reachOf(0)` would still add half the footprint and leave a blind ring
// around a building that has no minimum range.
int Building_Attack::minimumRange() const { return info.MinAttackRange != 0 ? reachOf(info.MinAttackRange) : 0; }

// Accepts null, so `onProc` can pass `attackTarget` without a check. A target that has died or
// gone into hiding is refused too, which starts a new search.
bool Building_Attack::canAttack(const Person* unit) const {
  if (!unit || !unit->isAlive() || unit->isHidden()) return false;
  const float distance = engine::distance(centerPt, unit->getCenterPt());
  // Only the outer range is doubled, as in the search.
  return distance >= static_cast<float>(minimumRange()) &&
         distance <= static_cast<float>(2 * reachOf(info.AttackRange));
}

void Building_Attack::onProc(int ms) {
  Building::onProc(ms);
  if (!LogicInfo::getSingleton()->isAttackMode()) return;
  // A fallen or unfinished building drops its target, so it begins with a fresh search once it can
  // shoot again.
  if (isEmptyHP() || !isComplete()) {
    attackTarget = nullptr;
    return;
  }
  if (!canAttack(attackTarget)) {
    const Cell center = getCenterCell();
    attackTarget = scene_.findNearPerson(center.x, center.y, minimumRange(), reachOf(info.AttackRange),
                                         countAttackMode(), kAttackers);
  }
  // Without a target the reload clock stands still. A loaded building stays loaded and shoots in
  // the very frame that finds it a target.
  if (!attackTarget) return;
  // Buffs change what a shot is worth, never how often one leaves.
  if (reloadMs_ >= info.AttackSpeed) {
    onStartAttack();
    reloadMs_ = 0;
  }
  // The frame of the shot already counts towards the next one. With an `AttackSpeed` of 1000 and
  // frames of 50 ms, the next shot leaves 20 frames later.
  reloadMs_ += ms;
}

void Building_Attack::fire(Shot shot, const engine::Point& from) {
  constexpr int kSecond = 1000;
  shot.x = static_cast<int>(from.x);
  shot.y = static_cast<int>(from.y);
  shot.target = attackTarget;
  // `Damage` is per second and `AttackSpeed` in milliseconds. Without buffs, 11 a second at 800 ms
  // make 8800 / 1000 = 8 points a shot, the fraction being dropped. The product is formed in 64
  // bits.
  const std::int64_t wholePoints = std::int64_t{fixDamage(info.Damage)} * fixAttspeed(info.AttackSpeed) / kSecond;
  shot.damage = static_cast<float>(wholePoints);
  scene_.addProjectile2(shot);
}

void Building_Attack::onStartAttack() {
  switch (kind()) {
    case BUILDING_MORTAR:
      return fireShell();
    case BUILDING_AIRDEFENSE:
      return fireAtFlyer();
    case BUILDING_ARCHERTOWER:
      return fireFromTower();
    // Other kinds launch nothing here, though `onProc` starts their reload anew all the same.
    default:
      return;
  }
}

// The first picture is shown twice, so 4 frames run for 5 * 0.08 = 0.4 seconds. `frames` must not
// be empty, since `front()` is read.
engine::Action* Building_Attack::fireAnimation(std::vector<engine::RefPtr<engine::SpriteFrame>> frames) {
  constexpr float kFrameSeconds = 0.08f;
  frames.insert(frames.begin(), frames.front());
  return engine::actions::animate(std::move(frames), kFrameSeconds);
}

Shot Building_Attack::mortarShell() {
  return {.image = "bomb005_",
          .frameCount = 6,
          .arcHeight = 1.5f,
          .boomName = "boom001",
          .boomValue = 25,
          .shakeOnBoom = true,
          .showShort = true,
          .spin = true,
          .speed = 300,
          .alwaysArc = true,
          .areaDamage = true,
          .areaSide = kAttackers,
          .areaRadius = 1.5f};
}

engine::Point Building_Attack::mortarMuzzle() const { return getAttackPos() + engine::Point(-20, 30); }

void Building_Attack::fireShell() {
  Shot shell = mortarShell();
  if (isArtSetOne()) {
    shell.image = "gspd";
    shell.frameCount = 4;
    shell.boomName = "boom_201";
  }
  // Worked out once, so that the smoke and the shell start from the same point.
  const engine::Point muzzle = mortarMuzzle();
  scene_.addCannonSmoke(static_cast<int>(muzzle.x), static_cast<int>(muzzle.y));
  fire(shell, muzzle);
  SoundMgr::getSingleton()->playEffect("building_attack_10401_0.mp3");
}

void Building_Attack::fireAtFlyer() {
  constexpr Shot kRocket{.image = "fkd",
                         .frameCount = 2,
                         .arcHeight = kBoltArc,
                         .boomName = "boom_201",
                         .boomValue = 6,
                         .speed = kBoltSpeed};
  constexpr Shot kArrow{.image = "jian02", .arcHeight = kBoltArc, .speed = kBoltSpeed};
  fire(isArtSetOne() ? kRocket : kArrow, getAttackPos());
  SoundMgr::getSingleton()->playEffect("building_attack_10601_0.mp3");
}

void Building_Attack::fireFromTower() {
  constexpr Shot kBolt{.image = "zd",
                       .frameCount = 2,
                       .arcHeight = kBoltArc,
                       .boomValue = 25,
                       .shakeOnBoom = true,
                       .showShort = true,
                       .spin = true,
                       .speed = kBoltSpeed};
  constexpr int kMuzzleLift = 168;
  // In the default art set the archers do all the shooting.
  if (!isArtSetOne() || !attackTarget) return;

  const engine::Point from = PlayerScene::countScenePos(centerPt);
  const engine::Point to = attackTarget->sprite->getPosition();
  const bool right = static_cast<int>(from.x) < static_cast<int>(to.x);
  const bool above = static_cast<int>(from.y) < static_cast<int>(to.y);
  // The number picks the flash that points at the target: 1 lower left, 2 lower right, 3 upper
  // right, 4 upper left. A target on the same pixel column counts as left, one on the same row as
  // below.
  const int quadrant = right ? (above ? 3 : 2) : (above ? 4 : 1);
  scene_.addBoomEx2(formatString("jtani%d", quadrant), 1, static_cast<int>(bodySprite->getPositionX()),
                    static_cast<int>(bodySprite->getPositionY()) + kMuzzleLift, false);
  fire(kBolt, getAttackPos());
  SoundMgr::getSingleton()->playEffect(kCannonSound);
}

}  // namespace kesh
