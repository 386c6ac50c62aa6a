/*
 * Runs a unit's life from creation to release and decides in each frame which behaviour acts.
 * newPerson() makes the object, and init() must follow, since it sets typeId and builds the
 * figure. After that onProc() deals with leaving, fleeing and throws, then hands living, visible
 * units to act(), which picks a handler by state. Hit points change through chgHP(), which calls
 * die() once they run out.
 */
#include "kesh/battle/Person.h"

#include <algorithm>

#include "helpers/TextHelpers.h"
#include "kesh/battle/SkillMgr.h"
#include "kesh/data/PersonMgr.h"
#include "kesh/data/ResConfig.h"
#include "kesh/shell/SceneResMgr.h"
#include "kesh/shell/SoundMgr.h"
#include "kesh/state/HeroMgr.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/buildings/Building.h"

namespace kesh {
namespace {

/// A step lasts this many milliseconds divided by the troop's speed.
constexpr int kStepTimeAtUnitSpeed = 7200;
constexpr Cell kWayOut{LOGIC_MAP_SIZE - 1, LOGIC_MAP_SIZE - 1};

}  // namespace

// Gives null for an unknown id. The sheets are loaded here, before init() builds the figure.
std::unique_ptr<Person> PersonMgr::newPerson(int id, PlayerScene& scene, int side) const {
  const SoldierInfo* info = getSoldierInfo(id);
  if (!info) return nullptr;
  auto person = std::make_unique<Person>(scene, *info, side);
  person->onLoadRes();
  return person;
}

// A speed below 1 counts as 1, which keeps the division for stepMs from being by zero; a speed of
// 10 gives steps of 720 ms.
Person::Person(PlayerScene& scene, const SoldierInfo& info, int side)
    : BaseObj(OBJTYPE_PERSON),
      side(side),
      targetClass(static_cast<TargetClass>(info.AttackTarget)),
      stepMs(kStepTimeAtUnitSpeed / std::max(info.Speed, 1)),
      scene_(scene),
      logic_(*LogicInfo::getSingleton()),
      soldierInfo_(&info),
      altArt_(isArtSetOne()) {
  setHP(info.Hitpoints);
  setLogicWidth(1);
}

Person::~Person() = default;

void Person::init(int troopId, int x, int y, PersonState firstState, int talent) {
  typeId = troopId;
  isRanged = isShootAttack();
  buildFigure();
  setLogicPos(x, y);
  chgState(firstState);
  // isOnTower() reads place, so a tower's archer must have its place set before init(), or it
  // would get the timer too.
  if (logic_.isAttackMode() && !isOnTower()) restartRetargetTimer();
  if (talent != 0 && side == kDefenders) {
    SkillMgr::getSingleton()->addTalent(this, talent);
    showTalent(talent);
  }
}

// An unknown id or another kind changes nothing. stepMs and targetClass keep the values the
// constructor took from the old row.
void Person::upgrade(int newTypeId) {
  const SoldierInfo* info = PersonMgr::getSingleton()->getSoldierInfo(newTypeId);
  if (!info || kindOf(newTypeId) != kindOf(soldierInfo_->ID)) return;
  soldierInfo_ = info;
  typeId = newTypeId;
}

void Person::onLoadRes() {
  for (const std::string& sheet : soldierInfo_->res) {
    if (!sheet.empty()) SceneResMgr::getSingleton()->loadRes(sheet);
  }
}

void Person::onFreeRes() {
  for (const std::string& sheet : soldierInfo_->res) {
    if (!sheet.empty()) SceneResMgr::getSingleton()->freeRes(sheet);
  }
}

void Person::releaseFromScene() {
  if (isReleased()) return;
  // Marked before the teardown, so that a call that comes back here meanwhile returns at once.
  addStatus(PersonStatus::Released);
  clearDestPosition();
  releaseFigure();
  BaseObj::releaseFromScene();
}

bool Person::isShootAttack() const {
  return kind() == TROOP_ARCHER || kind() == TROOP_AIRBOMBER || kind() == TROOP_MAGE || kind() == TROOP_DRAGON;
}

bool Person::isCanJumpWall() const { return side == kDefenders || buffs[BUFF_JUMP_WALLS].value != 0; }

void Person::useSkill(int skillId) {
  if (isAlive()) SkillMgr::getSingleton()->useSkill(this, skillId);
}

void Person::chgState(PersonState next) {
  prevState_ = state;
  state = next;
  // A released unit still records its state but leaves its figure alone.
  if (isReleased()) return;
  if (!isVisible()) setVisible(true);
  switch (next) {
    case PersonState::Normal:
    case PersonState::Walk:
    case PersonState::Attack:
    case PersonState::Skill:
      reapplyDir();
      break;
    case PersonState::DropDown:
      beginDropDown();
      break;
    case PersonState::Hidden:
      setVisible(false);
      break;
    default:
      break;
  }
}

void Person::onProc(int ms) {
  if (isStatus(PersonStatus::Leaving) && getCell() == kWayOut) releaseFromScene();
  if (isReleased() || (isHealer() && (isEmptyHP() || !isVisible()))) return;
  if (side == kVillagers && logic_.fightStarted) fleeToTownHall();
  BaseObj::onProc(ms);

  // A thrown unit counts as dead in isAlive(), so this state has to be tested first, or the throw
  // would never run on.
  if (state == PersonState::Flip) {
    onProc_Flip(ms);
  } else if (isAlive() && isVisible() && !watchForEnemies(ms)) {
    act(ms);
  }
}

void Person::act(int ms) {
  if (flag == PersonFlag::Retarget) {
    nextAttack();
    return;
  }
  switch (state) {
    case PersonState::DropDown:
      onProc_DropDown(ms);
      break;
    case PersonState::Jump:
      onProc_Jump(ms);
      break;
    case PersonState::Walk:
      onProc_Walk(ms);
      break;
    case PersonState::Attack:
      onProc_Attack(ms);
      break;
    case PersonState::Normal:
      onProc_Normal(ms);
      break;
    case PersonState::Skill:
      onProc_Skill();
      break;
    default:
      break;
  }
  dropEndedAnimation();
}

void Person::onProc_Normal(int ms) {
  if (logic_.isAttackMode()) {
    idleInBattle(ms);
  } else {
    idleAtHome(ms);
  }
}

void Person::onProc_Skill() {
  // A missing action counts as finished, so a skill without an animation cannot hold the unit in
  // this state.
  if (!curAction_ || curAction_->isDone()) chgState(prevState_);
}

// Called every frame once the fight has begun. A set target marks a villager already on its way,
// so stepMs is divided only once, for instance from 720 to 120.
void Person::fleeToTownHall() {
  constexpr Cell kDoorOffset{-4, 0};
  constexpr int kPanicSpeedUp = 6;
  if (target) {
    if (getCell() == target->getCell() + kDoorOffset) setVisible(false);
  } else if (scene_.townHall) {
    target = scene_.townHall;
    stepMs /= kPanicSpeedUp;
    const Cell door = target->getCell() + kDoorOffset;
    move2LogicPos(door.x, door.y);
    // With no way found the path is empty, and the door becomes its only cell.
    addPath(door.x, door.y);
  }
}

void Person::chgHP(int delta, bool, bool forced) {
  if (delta == 0 || !isAlive() || !isVisible()) return;
  const int maxHP = fixMaxHP();
  hp = std::min(hp + (forced ? delta : fixHP(delta)), maxHP);
  // A replay keeps a unit alive until the log kills it, or until the blow with which the log kills it.
  if (!logic_.isRealAttackMode()) hp = std::max(hp, forced || scene_.isLoggedToFall(*this) ? 0 : 1);

  const bool isEnemy = side == kDefenders && logic_.isAttackMode();
  // Records the hit points the hero lacks. Overkill is cut off: at -20 of 500 it stores 500, not
  // 520.
  if (isHeroId(typeId) && !isEnemy) HeroMgr::getSingleton()->herohpoff = maxHP - std::max(hp, 0);

  if (!isEmptyHP()) {
    refreshHpBar();
    return;
  }
  die();
  if (isEnemy && logic_.isRealAttackMode() && !isHero()) logic_.deadDefenceSoldier(typeId);
}

void Person::die() {
  scene_.killPerson(this);
  // The division drops the remainder, so units that die on the same tile pass the same cell.
  scene_.addTomb(logicX / kCellsPerTile * kCellsPerTile, logicY / kCellsPerTile * kCellsPerTile);
  playSound("death");
}

void Person::playSound(const char* moment) const {
  constexpr int kTroopIntervalMs = 30;
  // A voice of 2 plays player_death_302.m4a for a hero and player_death_2.m4a for a troop.
  const int voice = kind() % kIdsPerKind;
  if (isHeroId(typeId)) {
    SoundMgr::getSingleton()->playEffect(formatString("player_%s_30%d.m4a", moment, voice));
  } else {
    SoundMgr::getSingleton()->playEffect(formatString("player_%s_%d.m4a", moment, voice), kTroopIntervalMs);
  }
}

}  // namespace kesh
