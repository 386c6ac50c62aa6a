/*
 * Decides whom a person attacks or heals, and whether that target is in reach. watchForEnemies
 * looks for enemies close by and, when its timer runs out, flags the unit to choose again;
 * nextAttack makes the full choice, which for a healer is a patient. chgDest_Person and
 * chgDest_Building take a given target and either strike at once or plan a walk. Searches draw on
 * pathBudget and vainSearchBudget, which the units of the scene share, so a search may be put off.
 */
#include "kesh/battle/Geometry.h"
#include "kesh/battle/Person.h"
#include "kesh/effects/FrameStrip.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/buildings/Building.h"

namespace kesh {
namespace {

/// Seconds between two searches, by side.
constexpr float kRetargetSeconds[] = {6.5f, 0.5f, 0};

}  // namespace

void Person::restartRetargetTimer() { retargetTimer_ = kRetargetSeconds[side]; }

// Returns true only when findFlashEnemy has found an enemy. A retarget that has come due is merely
// flagged and still returns false.
bool Person::watchForEnemies(int ms) {
  if (!logic_.isAttackMode()) return false;
  if (side == kVillagers || isOnTower() || state == PersonState::DropDown) return false;
  retargetTimer_ -= toSeconds(ms);
  ignoreEnemiesFor_ -= toSeconds(ms);
  if (findFlashEnemy()) return true;

  const bool walking = state == PersonState::Walk;
  // In the middle of a step the unit waits for the frame in which the step would end, so that it
  // changes its mind on a cell.
  if (retargetTimer_ > 0 || (walking && stepMsLeft_ > ms)) return false;
  restartRetargetTimer();
  // The timer has been restarted by now, so an attacking unit keeps its target for another full
  // interval.
  if (state == PersonState::Attack) return false;
  flag = PersonFlag::Retarget;
  chgState(PersonState::Walk);
  // A unit that has never taken a step has no cell to finish it on.
  if (walking && stepCell_ != kNoCell) setLogicPos(stepCell_.x, stepCell_.y);
  stepMsLeft_ = 0;
  return false;
}

bool Person::findFlashEnemy() {
  if (state == PersonState::Attack || side == kDefenders || isHealer()) return false;
  // A unit that already has a person as its target keeps it.
  if (target && target->getObjType() == OBJTYPE_PERSON) return false;
  if (ignoreEnemiesFor_ > 0 || scene_.vainSearchBudget <= 0 || !scene_.findFlashEnemy(*this)) return false;
  // The enemy counts only if there is a path to it or it can be hit from here.
  if (!path.empty() || canAttack()) return true;

  // The enemy is walled off. A unit that kept turning on it would stand here for good, searching in every frame and
  // leaving no search for the enemy to come out with.
  target = nullptr;
  ignoreEnemiesFor_ = kRetargetSeconds[kAttackers];
  --scene_.vainSearchBudget;
  return false;
}

bool Person::nextAttack() {
  target = nullptr;
  chgState(PersonState::Walk);
  if (isHealer() && logic_.isAttackMode()) {
    if (!findPatient()) return false;
    target = patient_;
    return true;
  }

  // Healers have returned above and do not use this budget. For others an empty budget means no
  // choice now; Retarget marks it as still due.
  if (scene_.pathBudget <= 0) {
    flag = PersonFlag::Retarget;
    return false;
  }
  --scene_.pathBudget;
  flag = PersonFlag::None;
  if (findFlashEnemy()) return true;

  // The order is a preference: an enemy close by, then one that can be attacked, then the target
  // for the unit's side. With none of them the unit stands idle, and idleInBattle tries again
  // later.
  if (Person* enemy = scene_.canAttackEnemy(*this)) {
    target = enemy;
    state = PersonState::Attack;
    reapplyDir();
    return true;
  }
  if (side == kAttackers ? scene_.nextAttackBuilding(*this) : scene_.nextAttackPerson(*this)) return true;
  state = PersonState::Normal;
  reapplyDir();
  return false;
}

void Person::replaceLostTarget() {
  // The loss itself costs a search of the frame's budget, on top of the one that follows.
  --scene_.pathBudget;
  // With one search left, the loss uses it up, and nextAttack only drops the target and sets
  // Retarget.
  nextAttack();
}

void Person::idleInBattle(int ms) {
  constexpr int kRetryMs = 10000;
  if (isOnTower()) {
    if (hasLivingTarget()) beginAttackAni();
  } else if (!hasLivingTarget()) {
    idleTimer -= ms;
    // After a failed choice the unit waits ten seconds before the next, so idle units do not
    // search in every frame.
    if (idleTimer <= 0 && !nextAttack()) idleTimer = kRetryMs;
  }
}

void Person::onDestroyWall(int x, int y) {
  constexpr int kEarshot = 30;
  if (!target || target->getObjType() != OBJTYPE_BUILDING || wholeDistance(getCell(), {x, y}) > kEarshot) return;
  // A fallen wall may have opened a way, so units within 30 cells that are busy with a wall choose
  // again.
  if (static_cast<const Building*>(target)->classCode == BUILDINGTYPE_WALL) flag = PersonFlag::Retarget;
}

// For a healer both fields can hold the same unit, so both are checked.
void Person::forget(const BaseObj& object) {
  if (target == &object) target = nullptr;
  if (patient_ == &object) patient_ = nullptr;
}

bool Person::findPatient() {
  patient_ = scene_.findNearSoldierWithAddHP(getCell(), kAttackers);
  if (patient_) {
    flag = PersonFlag::None;
    flyToPatient();
  } else {
    stepCell_ = getCell();
    waitForPatient();
  }
  return patient_ != nullptr;
}

void Person::flyToPatient() {
  // Kept so that keepAimAtPatient can tell when the patient has changed cells, and plans a new
  // flight only then.
  patientPos_ = patient_->getCell();
  setPathFlying(patientPos_.x, patientPos_.y);
}

void Person::waitForPatient() {
  stopHere();
  // Already waiting: the search is repeated while no patient is found, and turning the figure each
  // time would be needless.
  if (flag == PersonFlag::Retarget) return;
  flag = PersonFlag::Retarget;
  reapplyDir();
}

bool Person::keepAimAtPatient() {
  if (!patient_ || !patient_->isAlive()) return findPatient();
  if (patient_->getCell() != patientPos_) flyToPatient();
  return true;
}

// In cells, as isInRange adds it to a range in cells: a buff of 3 and a talent of 1 give 8.
int Person::rangeBonus() const { return 2 * (buffs[BUFF_RANGE].value + talents[BUFF_RANGE].value); }

int Person::shortRange() const {
  constexpr int kTableUnitsPerCell = 80;
  return soldierInfo_->AttackRange / kTableUnitsPerCell;
}

bool Person::needsClearLine() const { return !isRanged && kind() != TROOP_LOOTER && kind() != TROOP_WALLBOMBER; }

bool Person::isInRange(Cell from, const BaseObj& object) const {
  constexpr int kTableUnitsPerTile = 40;
  const int distance = wholeDistance(from, object.getCenterCell());
  // An air bomber has to be right over the centre; neither its range nor the target's width helps.
  if (kind() == TROOP_AIRBOMBER) return distance == 0;
  const bool isShort = isRanged || (altArt_ && needsClearLine());
  // Short ranges divide by 80. The others are cut to whole tiles before they become cells, so 100
  // counts as 2 tiles. The target's width is added because the distance is measured to its centre.
  const int range = isShort ? shortRange() : soldierInfo_->AttackRange / kTableUnitsPerTile * kCellsPerTile;
  return distance <= range + rangeBonus() + object.getLogicWidth();
}

// Looks at distance and life only. Walls in between are left to canAttack_line, which
// canStrikeFromHere adds for melee units.
bool Person::canAttack() const {
  return isHealer() ? canMedical() : hasLivingTarget() && isInRange(getCell(), *target);
}

bool Person::canAttack(Cell from, const Building* building) const {
  if (!building || building->isEmptyHP() || !isInRange(from, *building)) return false;
  return isRanged || !scene_.hasWall(from, building->getCenterCell(), building);
}

bool Person::canAttack_line() const {
  return hasLivingTarget() && !scene_.hasWall(getCell(), target->getCenterCell(), target);
}

bool Person::canMedical() const {
  if (!patient_ || patient_->isEmptyHP()) return false;
  return distanceBetween(getCell(), patient_->getCell()) <=
         static_cast<float>(shortRange() + patient_->getLogicWidth());
}

bool Person::canAttackBuildingEx(Cell from, const Building& building) const {
  const int range = shortRange() + rangeBonus() + (target ? target->getLogicWidth() : 0);
  return distanceBetween(from, building.getCenterCell()) <= static_cast<float>(range);
}

bool Person::canStrikeFromHere() const {
  // Looters and wall bombers that are not ranged do not strike through here; they walk on, and
  // onMoveEnd starts the attack.
  if (!isRanged && !needsClearLine()) return false;
  return canAttack() && scene_.canStop(*this) && (isRanged || canAttack_line());
}

int Person::getSearchLength() const { return isRanged ? shortRange() : kind() == TROOP_WALLBOMBER ? 1 : 0; }

bool Person::searchAttackPath(Cell& attackCell, int extraSteps) const {
  const SearchOptions options{getSearchLength(), isCanJumpWall(), extraSteps, logicWidth};
  return scene_.astar.search(logicX, logicY, attackCell.x, attackCell.y, options);
}

// target must be set, as it is dereferenced here. Restarting the timer gives the walk a full
// interval before the next retarget.
void Person::walkToEnemy() {
  restartRetargetTimer();
  clearPath();
  const Cell attackCell = scene_.findPersonAttackPos(getCell(), *target);
  setPersonPath(attackCell.x, attackCell.y);
}

void Person::walkToBuilding(const Building& building) {
  // More than the battle allowed itself: the log knows that the unit got there.
  constexpr int kExtraSteps = 100;
  restartRetargetTimer();
  clearPath();
  // A flying unit heads for the centre of the building; if it is ranged, nextPath stops it on the
  // way once it can strike.
  if (isFlying()) return setPathFlying(building.getCenterCell().x, building.getCenterCell().y);
  Cell attackCell = scene_.claimAttackCell(*this, getCell(), building);
  // If the search fails the path stays empty, and onMoveEnd then attacks from the spot or chooses
  // anew.
  if (searchAttackPath(attackCell, kExtraSteps)) addFoundPath();
}

void Person::chgDest_Person(Person* unit) {
  // Repeating the current target changes nothing, so a running attack is not started over.
  if (!isAlive() || !unit || unit == target) return;
  target = unit;
  flag = PersonFlag::None;
  if (isHealer() && logic_.isAttackMode()) {
    patient_ = unit;
    flyToPatient();
  } else if (canStrikeFromHere()) {
    attackFromHere();
  } else {
    walkToEnemy();
  }
}

void Person::chgDest_Building(Building* building) {
  // Null is allowed and sends the unit to choose again, but a unit that has no target anyway
  // returns here.
  if (!isAlive() || building == target) return;
  if (isHealer() && logic_.isAttackMode()) {
    // A building is nothing to heal, so a healer drops its patient as well and waits.
    target = patient_ = nullptr;
    return waitForPatient();
  }
  // Set before canStrikeFromHere, which judges the distance and the line to target.
  target = building;
  flag = building ? PersonFlag::None : PersonFlag::Retarget;
  if (!building) return chgState(PersonState::Walk);

  building->setAttackTargetAni();
  if (canStrikeFromHere()) {
    attackFromHere();
  } else {
    walkToBuilding(*building);
  }
}

}  // namespace kesh
