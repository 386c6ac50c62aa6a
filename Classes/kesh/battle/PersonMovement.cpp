/*
 * Moves a person from cell to cell and covers jumps over walls, the drop into battle and strolls
 * at home. setPersonPath fills path; onProc_Walk slides the sprite and calls nextPath at the end
 * of each step, which attacks, jumps, takes the next cell or, with none left, goes to onMoveEnd.
 * jump and beginDropDown hand the sprite to engine actions until land takes it back. destCell_ is
 * the unit's claim in the shared destMap, and additions and removals there must balance.
 */
#include "engine/actions/Actions.h"
#include "kesh/battle/Geometry.h"
#include "kesh/battle/Person.h"
#include "kesh/data/BuildingInfo.h"
#include "kesh/effects/Chance.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/buildings/Building.h"

namespace kesh {
namespace {

using engine::Point;
using namespace engine::actions;

}  // namespace

void Person::addFoundPath() {
  for (const AStarNode& node : scene_.astar.mainPath) {
    if (node.cell() != getCell()) addPath(node.x, node.y);
  }
}

void Person::stopHere() {
  path.clear();
  updateDestPosition(logicX, logicY);
}

void Person::clearPath() {
  stepMsLeft_ = 0;
  // Pointing stepCell_ at the current cell cancels the step under way; otherwise watchForEnemies
  // could still place the unit on the old step's goal.
  stepCell_ = getCell();
  stopHere();
  chgState(PersonState::Walk);
}

// Flying units go straight and always succeed. On false the path is empty and the unit is in Walk,
// so its next onProc_Walk ends in onMoveEnd.
bool Person::setPersonPath(int x, int y) {
  if (isFlying()) {
    setPathFlying(x, y);
    return true;
  }
  clearPath();
  if (!scene_.astar.search(logicX, logicY, x, y, {.wallsPassable = isCanJumpWall(), .unitWidth = logicWidth})) {
    return false;
  }
  addFoundPath();
  return true;
}

void Person::setPathFlying(int x, int y) {
  clearPath();
  for (Cell cell = getCell(), goal{x, y}; cell != goal;) {
    // Goes diagonally until one axis matches, then straight: from (0, 0) to (3, 1) the cells are
    // (1, 1), (2, 1) and (3, 1).
    cell = cell + signOf(goal - cell);
    path.push_back(cell);
  }
}

void Person::fixPath() {
  if (!target || target->getLogicWidth() > kCellsPerTile || path.empty()) return;
  path.pop_back();
  if (!path.empty()) updateDestPosition(path.back().x, path.back().y);
}

void Person::updateDestPosition(int x, int y) {
  // Claiming the same cell twice would count it twice, while clearDestPosition takes off only one.
  // The old claim is removed before the new one is added, so a unit holds one at a time.
  if (destCell_ == Cell{x, y}) return;
  clearDestPosition();
  destCell_ = {x, y};
  scene_.astar.destMap.add(x, y, 1);
}

void Person::clearDestPosition() {
  scene_.astar.destMap.sub(destCell_.x, destCell_.y, 1);
  destCell_ = kNoCell;
}

void Person::onProc_Walk(int ms) {
  if (stepMsLeft_ > ms) {
    // The sprite moves by the frame's share of the step: 16 ms of a 400 ms step is 0.04 of
    // stepDelta_.
    const float share = static_cast<float>(ms) / static_cast<float>(fixSpeed(stepMs));
    chgScenePos(sprite->getPosition() + stepDelta_ * share, true);
    stepMsLeft_ -= ms;
    return;
  }
  // What is left of the frame is not carried into the next step.
  if (stepMsLeft_ > 0) {
    // Puts the unit exactly on the cell, which removes rounding errors of the slide, and only now
    // changes its logical cell.
    setLogicPos(stepCell_.x, stepCell_.y);
    stepMsLeft_ = 0;
  }
  nextPath();
}

void Person::nextPath() {
  const bool inBattle = logic_.isAttackMode();
  // A healer without a patient has been told to wait by findPatient, so there is nothing more to
  // do here.
  if (inBattle && isHealer() && !keepAimAtPatient()) return;
  if (inBattle && side != kVillagers && hasCaughtUp()) return attackFromHere();
  if (path.empty()) return onMoveEnd();

  // Units that jump walls do so along their path. Others that are ranged or heal stop as soon as
  // the target is in reach, without walking the path to its end.
  if (!isFlying() && isCanJumpWall()) {
    if (!jumpWallsAhead()) return onMoveEnd();
  } else if (inBattle && (isRanged ? canStrikeFromHere() : isHealer() && canMedical())) {
    return attackFromHere();
  }

  stepCell_ = path.front();
  path.pop_front();
  if (stepCell_ == getCell()) return nextPath();
  beginStep();
}

bool Person::hasCaughtUp() const {
  if (altArt_) return needsClearLine() && canStrikeFromHere();
  return target && target->getObjType() == OBJTYPE_PERSON && canAttack();
}

// Returns true both when the way is clear and after a jump has begun. False means that the path
// ends in walls, with no cell to land on.
bool Person::jumpWallsAhead() {
  const auto wallAhead = [this] { return !path.empty() && scene_.astar.isWall(path.front().x, path.front().y); };
  if (!wallAhead()) return true;
  const Cell firstWall = path.front();
  while (wallAhead()) path.pop_front();
  if (path.empty()) return false;
  // Neighbouring walls are crossed in one jump. The landing cell stays in the path, and nextPath
  // takes it as the next step.
  jump(firstWall, path.front());
  return true;
}

void Person::beginStep() {
  const Point from = PlayerScene::countScenePos(getCell());
  const Point to = PlayerScene::countScenePos(stepCell_);
  face(countDirWithLogicPos(getCell(), stepCell_));
  fixRotation(from, to);
  setLogicPos(logicX, logicY);
  stepDelta_ = to - from;
  stepMsLeft_ = fixSpeed(stepMs);
}

void Person::onMoveEnd() {
  constexpr int kLeastRestMs = 2000;
  constexpr int kRestSpreadMs = 5000;
  if (!logic_.isAttackMode()) {
    state = PersonState::Normal;
    idleTimer = kLeastRestMs + randomBelow(kRestSpreadMs);
    reapplyDir();
  } else if (hasLivingTarget() && canAttack()) {
    // A unit that has walked its path to the end starts with a fresh clock, so its first shot
    // waits for the full shootTime.
    attackClock_ = 0;
    attackFromHere();
  } else {
    nextAttack();
  }
}

void Person::jump(Cell from, Cell to) {
  constexpr int kJumpMs = 250;
  constexpr float kHalfJumpSeconds = 0.1f;
  constexpr float kJumpHeight = 200;
  state = PersonState::Jump;
  curAniState_ = PersonState::None;
  jumpLanding_ = to;
  // The two moves take 200 ms together, so the sprite has arrived before the 250 ms run out and
  // land stops its actions. Until then the logical cell is the old one.
  jumpTimer_ = kJumpMs;

  const Point start = PlayerScene::countScenePos(from);
  const Point end = PlayerScene::countScenePos(to);
  const Point peak((start.x + end.x) / 2, start.y + kJumpHeight);
  sprite->setPosition(start);
  sprite->runAction(sequence({moveTo(kHalfJumpSeconds, peak), moveTo(kHalfJumpSeconds, end)}));
}

void Person::onProc_Jump(int ms) {
  jumpTimer_ -= ms;
  if (jumpTimer_ > 0) return;
  // nextPath has already prepared a step to the landing cell. Its time is thrown away, since land
  // puts the unit there at once.
  stepMsLeft_ = -1;
  land(jumpLanding_);
}

void Person::beginDropDown() {
  constexpr int kDropMs = 200;
  constexpr float kDropHeight = 120;
  const Point ground = countSceneTilePt(logicX, logicY);
  sprite->setPosition(ground + Point(0, kDropHeight));
  if (isFlying()) {
    constexpr float kBobSeconds = 0.08f;
    constexpr Point kLowest{0, 90};
    sprite->runAction(
        sequence({moveTo(kBobSeconds, ground + kLowest), moveTo(kBobSeconds, ground + Point(0, kFlyingHeight))}));
  } else {
    constexpr float kFallSeconds = 0.1f;
    sprite->setScale(1.5f);
    sprite->runAction(spawn({moveTo(kFallSeconds, ground), scaleTo(kFallSeconds, 1)}));
  }
  dropTimer_ = kDropMs;
}

void Person::onProc_DropDown(int ms) {
  dropTimer_ -= ms;
  if (dropTimer_ > 0) return;
  land(getCell());
  playSound("deploy");
}

void Person::land(Cell where) {
  sprite->stopAllActions();
  sprite->setScale(figureScale());
  // Must come before setLogicPos, which ignores calls during a drop or a jump. The actions are
  // stopped earlier still, so that none goes on moving or scaling the sprite.
  state = PersonState::None;
  setLogicPos(where.x, where.y);
  chgState(PersonState::Walk);
  if (isHero() || kind() == TROOP_GIANT) scene_.setUpDownAction();
}

void Person::idleAtHome(int ms) {
  // A unit of a camp that has no home cell yet does not stroll.
  if (place == PersonPlace::ArmyCamp && (homeCell.x < 0 || homeCell.y < 0)) return;
  idleTimer -= ms;
  if (idleTimer > 0) return;

  if (isOnTower()) {
    constexpr int kLeastWatchMs = 5000;
    constexpr int kWatchSpreadMs = 3000;
    chgDir(randomBelow(kDirectionCount));
    idleTimer = kLeastWatchMs + randomBelow(kWatchSpreadMs);
    return;
  }

  const bool inCamp = place == PersonPlace::ArmyCamp;
  chgState(PersonState::Walk);
  // The budget of path searches is shared by the whole scene. When it is used up, the unit only
  // notes in its flag that a walk is still due.
  if (scene_.pathBudget <= 0) {
    flag = inCamp ? PersonFlag::CampWalkDeferred : PersonFlag::Retarget;
    return;
  }
  --scene_.pathBudget;
  const Cell goal = inCamp ? pickCampStroll() : pickFreeStroll();
  setPersonPath(goal.x, goal.y);
}

Cell Person::pickCampStroll() const {
  constexpr int kFarthest = 2;
  // Each offset is -2, -1 or 0, so the goal is the home cell or up to two cells below it on either
  // axis.
  Cell goal = homeCell + Cell{randomBelow(kFarthest + 1) - kFarthest, randomBelow(kFarthest + 1) - kFarthest};
  scene_.astar.procDestPt(homeCell.x, homeCell.y, goal.x, goal.y);
  return goal;
}

Cell Person::pickFreeStroll() const {
  Cell goal;
  // A hero strolls around the middle of the altar, within a radius taken from its range; without
  // an altar, it goes anywhere like the rest.
  if (const Building* altar = scene_.heroAltar; altar && kind() == TROOP_HERO) {
    const int half = altar->info.width / 2;
    goal = altar->getCell() + Cell{half, half};
    PlayerScene::randRangeXY(goal.x, goal.y, altar->info.AttackRange / (kRangeUnit / kCellsPerTile));
  } else {
    PlayerScene::randXY(goal.x, goal.y);
  }
  return goal;
}

void Person::onTroophousingMov(const Building& camp) {
  if (!housing || housing != camp.record || isStatus(PersonStatus::Leaving)) return;
  // Subtracting the slot's offset gives the unit the same place relative to the camp after the
  // camp has moved.
  homeCell = camp.getCell() - slotOffset;
  setPersonPath(homeCell.x, homeCell.y);
}

}  // namespace kesh
