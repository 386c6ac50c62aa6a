/*
 * Carries out what hits, healing and deaths do to the scene. The area effects build a disc, ask it
 * which objects it reaches and give each a share that shrinks with its distance from the centre.
 * Other methods start explosion effects, keep the list of projectiles, place tombs and count what
 * still stands. The last ones put units and projectiles into their state for the end of a battle.
 */
#include <algorithm>

#include "kesh/battle/Geometry.h"
#include "kesh/battle/Person.h"
#include "kesh/battle/Projectile2.h"
#include "kesh/data/ResConfig.h"
#include "kesh/effects/AniObjMgr.h"
#include "kesh/shell/ImgMgr.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/buildings/Building.h"

namespace kesh {
namespace {

/// Traps, decorations and obstacles have the ids from here on.
constexpr int kFirstUnhurtId = 50000;
/// Townsfolk have the troop ids between these two.
constexpr int kFirstCivilianId = 20000;
constexpr int kLastCivilianId = 30000;
/// The art of explosions is drawn at half size.
constexpr float kBoomScale = 2;

/// A disc on which an effect weakens toward the rim.
struct Area {
  Cell centre;
  float radius;

  bool covers(const BaseObj& object) const { return distanceBetween(centre, object.getCenterCell()) <= radius; }
  bool reaches(const Person& unit) const { return covers(unit) && !unit.isOnTower() && unit.isAlive(); }

  // With a radius of 4 and an amount of 100, an object gets 100 up to distance 2, 50 up to 3 and
  // 25 beyond. There is no zero outside the disc, so callers must test covers or reaches first.
  // The division drops fractions: an amount of 3 shrinks to 1 and then to 0.
  int shareOf(int amount, const BaseObj& object) const {
    const float distance = distanceBetween(centre, object.getCenterCell());
    return distance <= radius / 2 ? amount : distance <= radius * 3 / 4 ? amount / 2 : amount / 4;
  }
};

// The result is null when the manager yields no effect, so a caller that goes on to use it has to
// check.
AniObj* playAt(engine::Node* layer, std::string_view name, int x, int y) {
  AniObj* effect = AniObjMgr::getSingleton()->newAniObj(layer, name);
  if (!effect) return nullptr;
  effect->setPosition({x, y});
  effect->start();
  return effect;
}

}  // namespace

// Units of the given side are hurt in either case, buildings only when that side is the defenders.
// With wallFlag set, a wall takes wallDamage in place of damage, and its share shrinks with
// distance in the same way.
void PlayerScene::procAOE(int x, int y, int damage, float radius, int side, bool wallFlag, int wallDamage,
                          bool showNumber) {
  const Area area{{x, y}, radius};
  if (side == kDefenders) {
    for (const auto& building : buildings) {
      if (!area.covers(*building) || building->buildingId >= kFirstUnhurtId || building->isEmptyHP()) continue;
      const int full = wallFlag && building->classCode == BUILDINGTYPE_WALL ? wallDamage : damage;
      building->chgHP(-area.shareOf(full, *building), showNumber, false);
    }
  }
  for (const auto& unit : sideLists[side]) {
    if (area.reaches(*unit)) unit->chgHP(-area.shareOf(damage, *unit), showNumber, false);
  }
}

// The disc alone decides who is thrown, with no weakening toward the rim. The trap's position is
// merely handed on to each unit.
void PlayerScene::procFlip(int x, int y, float radius, int side, float trapX, float trapY) {
  const Area area{{x, y}, radius};
  for (const auto& unit : sideLists[side]) {
    if (area.reaches(*unit) && !unit->isFlying() && !unit->isHero()) unit->flip(trapX, trapY);
  }
}

void PlayerScene::procAOE_Medical(int x, int y, int heal, float radius, int side) {
  const Area area{{x, y}, radius};
  const std::string_view glow = isArtSetOne() ? "peff8" : "skill6_eff";
  for (const auto& unit : sideLists[side]) {
    if (!area.reaches(*unit) || unit->isFlying()) continue;
    // Healing goes in as a positive change where damage is negated. A heal of 40 with radius 5
    // gives a unit at distance 4 only 10, since 4 lies beyond three quarters of the radius.
    unit->chgHP(area.shareOf(heal, *unit), false, false);
    AniObjMgr::getSingleton()->playOnce(unit->effectNode, glow);
  }
}

// A projectile is held twice, in the list and among the scene's particles, so whoever removes it
// early has to take it out of both, as onWarEnd does.
void PlayerScene::addProjectile2(const Shot& shot) {
  Projectile2* projectile = Projectile2::create();
  projectile->shoot2Obj(shot);
  projectiles.emplace_back(projectile);
  addParticle(projectile);
}

void PlayerScene::addBoomEx(std::string_view name, int count, int x, int y) { addBoomEx2(name, count, x, y, false); }

void PlayerScene::addBoomEx2(std::string_view name, int, int x, int y, bool mirrored) {
  AniObj* boom = playAt(effectBatch, name, x, y);
  if (!boom) return;
  boom->setScale(kBoomScale);
  if (mirrored) boom->display().setScaleX(-kBoomScale);
}

void PlayerScene::addBuildingBoom(int x, int y) { playAt(effectBatch, "buildingboom001", x, y); }

void PlayerScene::addCannonSmoke(int x, int y) { addBoomEx("boom003", 0, x, y); }

bool PlayerScene::isEnlisted(const Person& unit) const {
  return unit.side != kVillagers &&
         std::ranges::any_of(sideLists[unit.side], [&](const auto& member) { return member.get() == &unit; });
}

void PlayerScene::killPerson(Person* unit) {
  // A unit that its side's list does not hold is ignored, villagers included, so its death is not
  // reported either.
  if (!unit || !isEnlisted(*unit)) return;
  if (unit->side == kAttackers) {
    LogicInfo::getSingleton()->onAddCtrl_KillAtkSoldier(unit->battleIndex);
  } else {
    LogicInfo::getSingleton()->onAddCtrl_KillDefSoldier(unit->battleIndex);
  }
  unit->releaseFromScene();
}

void PlayerScene::addTomb(int x, int y) {
  engine::SpriteFrame* frame = ImgMgr::getSingleton()->getFrame("tombstore");
  const bool taken = std::ranges::any_of(tombs, [&](const _TombInfo& tomb) { return tomb.x == x && tomb.y == y; });
  // No tomb is placed without its image, on a cell that has one already, or where canBuilding
  // finds no room.
  if (!frame || taken || !canBuilding(x, y, kCellsPerTile, nullptr)) return;

  engine::Sprite* stone = engine::Sprite::createWithFrame(frame);
  // A stone 20 wider than a cell is moved left by 10. With the first art set it stays where the
  // cell puts it.
  const float overhang = isArtSetOne() ? 0 : (stone->getContentSize().width - kCellWidth) / 2;
  stone->setPosition(countScenePos(Cell{x, y}) - engine::Point(overhang, 0));
  // Depth follows the sum of the coordinates, so tombs at (3, 4) and (4, 3) share one depth.
  worldNode->addChild(stone, depth::kPerCell * (x + y));
  tombs.push_back({stone, x, y});
}

// Has to run before the object is destroyed, because a unit keeps a plain pointer to its target.
// The check for null allows for an empty slot in a list.
void PlayerScene::forgetObject(const BaseObj& object) {
  for (const auto& units : sideLists) {
    for (const auto& unit : units) {
      if (unit) unit->forget(object);
    }
  }
  for (Projectile2* projectile : projectiles) projectile->forget(object);
}

int PlayerScene::countBuildingNums() const {
  return static_cast<int>(std::ranges::count_if(buildings, [](const auto& building) {
    return LogicInfo::isNeedDestroyBuidling(building->buildingId) && !building->isEmptyHP();
  }));
}

int PlayerScene::countSoldierNums(int side) const {
  return static_cast<int>(std::ranges::count_if(sideLists[side], [](const auto& unit) {
    const bool isCivilian = unit->typeId >= kFirstCivilianId && unit->typeId <= kLastCivilianId;
    // Healers, tower units and townsfolk are left out, so a side that has nothing else counts as
    // zero while some of its units are still alive.
    return unit->isAlive() && !unit->isOnTower() && !unit->isHealer() && !isCivilian;
  }));
}

bool PlayerScene::hasAttackBuilding() const {
  return std::ranges::any_of(buildings,
                             [](const auto& each) { return each->isAttackBuilding() && !each->isEmptyHP(); });
}

bool PlayerScene::hasResourceBuilding() const {
  return std::ranges::any_of(buildings,
                             [](const auto& each) { return each->isResourceBuilding() && !each->isEmptyHP(); });
}

void PlayerScene::onWarEnd() {
  std::erase_if(projectiles, [this](Projectile2* projectile) {
    // A projectile already in its end state stays in the list; the others are marked, taken from
    // the particles and erased in the same pass.
    if (projectile->isEndState()) return false;
    projectile->removed = true;
    removeParticle(projectile);
    return true;
  });
}

void PlayerScene::chg2Win(int side) {
  for (const auto& unit : sideLists[side]) {
    if (unit->isAlive()) unit->chg2Win();
  }
}

void PlayerScene::onStopAttack() {
  for (const int side : {kAttackers, kDefenders}) {
    for (const auto& unit : sideLists[side]) unit->state = PersonState::Normal;
  }
}

void PlayerScene::useHeroSkill(int skillId) {
  if (hero && hero->side == kAttackers) hero->useSkill(skillId);
}

// False as long as no attacking hero has been dropped, so false alone does not mean that one is
// alive on the field.
bool PlayerScene::isHeroDie() const { return hero && hero->side == kAttackers && !hero->isAlive(); }

}  // namespace kesh
