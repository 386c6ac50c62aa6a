/*
 * Runs the attack of a person from the first frame of its clip to the damage. beginAttackAni turns
 * the figure and starts the clip; onProc_Attack then adds the frame time to attackClock_, fires
 * the shot once shootTime is reached, lands a melee blow when the clip ends, and starts the next
 * attack when AttackSpeed is reached. Units on a tower and healers branch off to their own
 * versions of this cycle. The throw by a trap and the victory pose are here too.
 */
#include <cstdint>

#include "engine/actions/Actions.h"
#include "helpers/ServerClock.h"
#include "helpers/TextHelpers.h"
#include "kesh/battle/Person.h"
#include "kesh/battle/Shot.h"
#include "kesh/effects/AniObjMgr.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/buildings/Building.h"

namespace kesh {
namespace {

using engine::Point;

/// Of a wall bomber's blast and of a healer's spell, in cells.
constexpr float kAreaRadius = 4;

/// Where the bow of the alternative art's archer is, by direction.
constexpr Point kBowOffsets[] = {{-40, 25}, {-20, 50}, {0, 50}, {20, 50}, {40, 25}, {30, 10}, {0, 0}, {-30, 10}};

/// What a ranged kind shoots.
Shot missileOf(int kind, bool altArt) {
  if (kind == TROOP_ARCHER) {
    return {.image = altArt ? "jian03" : "jian01",
            .arcHeight = 0.1f,
            .speed = 700,
            .endImage = altArt ? "" : "jian01_end",
            .endTime = altArt ? 0 : 0.5f,
            .alwaysArc = true};
  }
  Shot shot{.boomValue = 9, .showShort = true, .spin = true, .speed = 450};
  if (kind == TROOP_AIRBOMBER) {
    shot.image = altArt ? "bomb004_" : "bomb004";
    shot.frameCount = altArt ? 4 : 1;
    shot.arcHeight = 0.1f;
    shot.boomName = altArt ? "boom004" : "boom002";
    shot.vertical = true;
  } else {
    shot.image = altArt ? "jian01" : kind == TROOP_MAGE ? "bomb003" : "bomb006";
    shot.arcHeight = 0.5f;
    shot.boomName = altArt ? "" : "boom002";
    shot.areaDamage = true;
    shot.areaRadius = 1;
  }
  return shot;
}

}  // namespace

// stopHere comes first: it empties the path and claims the current cell as the destination, so a
// unit that strikes on its way gives up the cell it was heading for.
void Person::attackFromHere() {
  stopHere();
  beginAttackAni();
}

void Person::beginAttackAni() {
  // Reset for each attack, so that isShotDue can be true once per cycle. Flag and state are set
  // before the figure is turned, because face picks the clip from both of them.
  shotFired_ = false;
  flag = PersonFlag::None;
  state = PersonState::Attack;
  if (!target) return reapplyDir();

  const Point aim = PlayerScene::countScenePos(target->getCenterPt());
  face(altArt_ || isRanged ? countDirWithScreenPos(sprite->getPosition(), aim)
                           : countDirWithLogicPos(getCell(), target->getCenterCell()));
  if (kind() != TROOP_AIRBOMBER) {
    fixRotation(isRanged ? sprite->getPosition() : PlayerScene::countScenePos(centerPt), aim);
  }
  onAttackBegin();
}

void Person::onAttackBegin() {
  playSound("attack");
  if (const std::string& hitEffect = soldierInfo_->res.back(); !hitEffect.empty()) target->addEffAni(hitEffect);
}

void Person::attackWhenDue() {
  if (attackClock_ < soldierInfo_->AttackSpeed) return;
  // Subtracts the interval instead of zeroing the clock, so lateness does not add up: with an
  // interval of 1000 and the clock at 1016, the next attack starts with 16 already counted.
  attackClock_ -= soldierInfo_->AttackSpeed;
  beginAttackAni();
}

bool Person::isShotDue() const { return !shotFired_ && attackClock_ >= soldierInfo_->shootTime; }

void Person::onProc_Attack(int ms) {
  if (!logic_.isAttackMode()) return;
  attackClock_ += ms;
  // The tower and healer branches come before the check of target: the first does its own check,
  // and the second works from patient_.
  if (isOnTower()) return onProc_Attack_OnTower();
  if (isHealer()) return onProc_Medical();
  if (!target) return;
  if (target->isEmptyHP()) return replaceLostTarget();

  if (isShotDue()) beginShootAni();
  // No running clip means there is no clip end to wait for, so the clock alone decides.
  if (!curAction_) return attackWhenDue();
  if (!dropEndedAnimation()) return;
  // With this flag set, the clip that just ended was the idle one between two blows. Only the end
  // of an attack clip goes on to the blow below.
  if (flag == PersonFlag::WaitNextHit) return attackWhenDue();

  chg2WaitNextAttack();
  if (kind() == TROOP_WALLBOMBER) {
    onPreAttack_Boom();
  } else {
    onPreAttack();
  }
  // A wall bomber has just used up its own hit points, so it must not look for another target.
  // Others replace a target that the blow finished off.
  if (isAlive() && !hasLivingTarget()) replaceLostTarget();
}

void Person::onProc_Attack_OnTower() {
  const bool wasAnimating = curAction_ != nullptr;
  // The call that sees the clip end does no more than check the target; the shot or the next
  // attack follows in a later call. A shot from a tower therefore leaves after the clip, not
  // during it.
  if (wasAnimating && !dropEndedAnimation()) return;
  if (!hasLivingTarget()) return chgState(PersonState::Normal);
  if (wasAnimating) return;
  if (isShotDue()) {
    beginShootAni();
  } else {
    attackWhenDue();
  }
}

void Person::onProc_Medical() {
  if (!curAction_) return attackWhenDue();
  if (!dropEndedAnimation()) return;
  // The idle frames end in a heal just as the spell does.
  chg2WaitNextAttack();
  onPreMedical();
}

void Person::chg2WaitNextAttack() {
  flag = PersonFlag::WaitNextHit;
  chgState(altArt_ && kind() == TROOP_AIRBOMBER ? PersonState::Normal : PersonState::Attack);
}

int Person::rollHit(int damagePerSecond) const {
  // Turns damage per second into damage per attack: 30 at an interval of 1500 ms gives 45, and
  // fractions are cut off. The product is taken in 64 bits because damage times milliseconds can
  // exceed an int.
  return static_cast<int>(int64_t{fixDamage(damagePerSecond)} * fixAttspeed(soldierInfo_->AttackSpeed) / kMsPerSecond);
}

void Person::onPreAttack() {
  // Rolled even by a ranged unit, which discards it: a replay must consume the same rolls as the battle did.
  int hit = rollHit(soldierInfo_->Damage);
  if (isRanged) return;
  if (kind() == TROOP_LOOTER && target->getObjType() == OBJTYPE_BUILDING &&
      static_cast<const Building*>(target)->isResourceBuilding()) {
    hit *= soldierInfo_->PreferedTargetDamageMod;
  }
  target->chgHP(-hit, isHero(), false);
}

void Person::onPreAttack_Boom() {
  const Point blast = getAttackPos();
  scene_.addBoomEx(altArt_ ? "boom004" : "boom002", 0, static_cast<int>(blast.x), static_cast<int>(blast.y));
  const Cell centre = target->getCenterCell();
  const int damage = fixDamage(soldierInfo_->Damage);
  const int wallDamage = fixDamage(soldierInfo_->Damage) * soldierInfo_->PreferedTargetDamageMod;
  scene_.procAOE(centre.x, centre.y, damage, kAreaRadius, kDefenders, true, wallDamage, isHero());
  // Takes all of the bomber's own hit points, so the blast is its last act.
  chgHP(-hp, false, false);
}

void Person::onPreMedical() {
  if (canMedical()) {
    // A healer's row gives its spell as negative damage.
    const Cell centre = patient_->getCell();
    scene_.procAOE_Medical(centre.x, centre.y, -rollHit(soldierInfo_->Damage), kAreaRadius, kAttackers);
    return;
  }
  // The patient is gone, dead or out of reach, so it is dropped and nextAttack looks for another.
  patient_ = nullptr;
  chgState(PersonState::Walk);
  nextAttack();
}

void Person::beginShootAni() {
  // Set for melee units as well, which have no shot, so that isShotDue stays false for the rest of
  // the attack.
  shotFired_ = true;
  if (!isRanged) return;

  const bool airborne = kind() == TROOP_AIRBOMBER || kind() == TROOP_DRAGON;
  // An air bomber or dragon takes neither the offset nor the damage of a tower, even when it is on
  // one.
  const bool fromTower = isOnTower() && !airborne;
  Point start = countSceneTilePt(logicX, logicY);
  if (fromTower) start += towerOffset;
  if (airborne) start.y += kFlyingHeight;
  if (altArt_ && kind() == TROOP_ARCHER) start += kBowOffsets[dir];
  if (!altArt_ && kind() == TROOP_DRAGON) showBreath();

  Shot shot = missileOf(kind(), altArt_);
  shot.x = static_cast<int>(start.x);
  shot.y = static_cast<int>(start.y);
  shot.target = target;
  // The shot carries the damage of a whole attack interval, as a blow does; onPreAttack deals
  // nothing for ranged units.
  shot.damage = static_cast<float>(rollHit(fromTower ? towerDamage : soldierInfo_->Damage));
  shot.areaSide = opponentsOf(side);
  shot.heroDamage = isHero();
  scene_.addProjectile2(shot);
}

void Person::showBreath() {
  constexpr Point kMouth{0, 50};
  AniObj* breath = AniObjMgr::getSingleton()->playOnce(backNode_, formatString("person011_att%d", countDirIndex(dir)));
  if (!breath) return;
  if (looksLeft(dir)) breath->display().setScaleX(-2);
  breath->setPosition(kMouth);
}

void Person::flip(float trapX, float trapY) {
  using namespace engine::actions;
  constexpr int kThrowMs = 1000;
  constexpr float kFlightSeconds = 2;
  constexpr float kFadeSeconds = 1;
  constexpr float kReach = 5;
  constexpr float kHeight = 1000;
  constexpr float kSpinDegrees = 1800;
  state = PersonState::Flip;
  // The unit dies after 1000 ms, when the fade of one second is over, though the flight itself is
  // laid out for two.
  jumpTimer_ = kThrowMs;

  // Points from the trap through the unit, at five times their distance: a unit 10 to the right of
  // the trap flies 50 to the right.
  const Point way = (sprite->getPosition() - Point(trapX, trapY)) * kReach;
  sprite->runAction(spawn({jumpBy(kFlightSeconds, way, kHeight, 1), rotateBy(kFlightSeconds, kSpinDegrees),
                           scaleTo(kFlightSeconds, 2), fadeOut(kFadeSeconds)}));
  shadow_->runAction(spawn({moveBy(kFlightSeconds, way), scaleTo(kFlightSeconds, 2), fadeOut(kFadeSeconds)}));
}

void Person::onProc_Flip(int ms) {
  jumpTimer_ -= ms;
  if (jumpTimer_ <= 0) die();
}

void Person::chg2Win() {
  // Won together with Normal makes playStateAnimation choose the cheering clip, or the idle one if
  // the row has no cheer.
  flag = PersonFlag::Won;
  chgState(PersonState::Normal);
}

}  // namespace kesh
