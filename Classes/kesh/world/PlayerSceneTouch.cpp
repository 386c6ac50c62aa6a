/*
 * Turns finger events into actions: collecting, selecting, dragging and placing in the player's
 * own base, selecting in a visited one, dropping troops in an attack, and panning the map.
 * `onTouchBegan` resets the gesture and may choose `curBuilding`, `onTouchMoved` drags it or pans,
 * and `onTouchEnded` settles the outcome. In between, each step of the scene calls
 * `tickHeldFinger` for long presses and repeated drops. `dx` and `dy` are the whole way from where
 * the finger came down, so positions are worked out from the values stored at the start.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "GameLayer.h"
#include "GameWorld.h"
#include "form/MainUI.h"
#include "kesh/battle/Person.h"
#include "kesh/data/BuildingMgr.h"
#include "kesh/data/ResConfig.h"
#include "kesh/shell/GuideMgr.h"
#include "kesh/shell/SoundMgr.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/buildings/Building_Wall.h"

namespace kesh {
namespace {

constexpr int kLongPressMs = 450;
constexpr int kRepeatDropMs = 160;

// How far a finger may stray, in points on each axis.
constexpr int kDeadZone = 9;
constexpr int kTapSlack = 10;
constexpr int kHoldSlack = 20;
/// In cells.
constexpr int kHeroSlack = 2;

constexpr int kFullBurst = 30;
constexpr int kSmallestBurst = 3;
constexpr int kAmountLift = 300;
constexpr engine::Color3 kGoldColor{255, 255, 0};

bool isWithin(int dx, int dy, int slack) { return std::abs(dx) <= slack && std::abs(dy) <= slack; }

/// Buildings stand on odd cells; an even coordinate goes one lower, but the grid's first row one higher. Below it a
/// building would stand wholly on cells that a finger is pulled off, onto the first row, and could not be taken up
/// again.
int snapToTile(int coordinate) {
  if (coordinate == 0) return 1;
  // 14 becomes 13, and 13 stays.
  return coordinate % 2 == 0 ? coordinate - 1 : coordinate;
}

/// How many coins or drops a collection throws: the fuller the collector, the more.
int burstSize(int amount, int capacity) {
  if (capacity <= 0) return kSmallestBurst;
  // A collector for 1000 that holds 500 throws 15 pieces; with 50 the share comes to 1 and is
  // raised to 3. An amount above the capacity counts as full, so 30 is the most.
  const float share = static_cast<float>(std::min(amount, capacity)) * kFullBurst / static_cast<float>(capacity);
  return std::max(static_cast<int>(share), kSmallestBurst);
}

}  // namespace

void PlayerScene::onTouchBegan(int x, int y) {
  clearTouchMoving();
  touchHoldSeconds_ = 0;
  dropRepeated = false;
  touchMoved = false;
  touchDown = true;
  touchTimer_ = kLongPressMs;
  touchDelta_ = {};
  touchStart_ = engine::Point(x, y);
  touchViewPos_ = worldNode->getPosition();

  const LogicInfo* state = LogicInfo::getSingleton();
  Cell cell;
  const bool onGrid = screenToCell(cell, touchStart_);
  if (state->isNormalMode() && onGrid) {
    touchOwnBase(cell, screenToScene(touchStart_));
  } else if (state->isNormalMode()) {
    touchOffGrid(cell);
  } else if (state->isVisitMode() && onGrid) {
    touchVisitedBase(cell);
  }
}

void PlayerScene::touchOwnBase(Cell cell, const engine::Point& pixel) {
  if (curBuilding) {
    if (curBuilding->placeState == PLACESTATE_FIXED) {
      buildCurBuilding();
    } else if (isInSelectWall_line(cell.x, cell.y) || curBuilding->isIn(cell.x, cell.y, true)) {
      setBuildingTouchMode(*curBuilding, true);
    } else if (curBuilding->placeState == PLACESTATE_MOVING) {
      putDownSelection();
    }
  }
  // Putting the selection down may have cleared `curBuilding`, and then the same touch goes on to
  // collect or to pick another building.
  if (curBuilding || zoomMode) return;

  for (Building* collector : collectors) {
    if (collector->isInIcon(static_cast<int>(pixel.x), static_cast<int>(pixel.y)) && tryCollect(*collector)) return;
  }
  Building* touched = buildingUnder(cell);
  if (touched && !tryCollect(*touched)) curBuilding = touched;
}

// Beside the grid a selected row is put down if it can stand there and sent back if not, while a
// single building goes through `buildCurBuilding`.
void PlayerScene::touchOffGrid(Cell cell) {
  if (!curBuilding) return;
  if (!selectedWallRow.empty()) {
    resetSelectWall_line();
  } else if (curBuilding->placeState == PLACESTATE_FIXED || curBuilding->placeState == PLACESTATE_MOVING) {
    buildCurBuilding();
  } else if (curBuilding->isIn(cell.x, cell.y, true)) {
    setBuildingTouchMode(*curBuilding, true);
  }
}

void PlayerScene::touchVisitedBase(Cell cell) {
  if (curBuilding) {
    clearSelectWall_line();
    endSelection();
  } else {
    curBuilding = buildingUnder(cell);
  }
}

void PlayerScene::putDownSelection() {
  if (selectedWallRow.empty()) {
    buildCurBuilding();
  } else {
    downSelectWall_line();
  }
}

Building* PlayerScene::buildingUnder(Cell cell) const {
  return firstBuilding([cell](const Building& building) { return building.isIn(cell.x, cell.y, true); });
}

// True means that the touch is used up, even if nothing was there to take yet and only the title
// was hidden. False lets the caller select the building instead. The amount is counted before
// `harvest`, because the burst and the number shown depend on it.
bool PlayerScene::tryCollect(Building& building) {
  if (!building.hasNewRes() || building.titleWait > 0 || !building.record || building.record->timeRes <= 0)
    return false;
  const BuildingInfo* row = BuildingMgr::getSingleton()->getBuildingInfo(building.record->bid);
  if (!row) return false;

  const int amount = building.countRes_Sub();
  if (amount <= 0) {
    building.hideResTitle();
    return true;
  }
  const int px = static_cast<int>(building.getScenePt().x) + building.getWidth() / 2;
  const int py = static_cast<int>(building.getScenePt().y) + kAmountLift;
  if (row->ProducesResource == MONEY_GOLD) {
    shootGold(building, burstSize(amount, row->MaxStoredGold));
    addGetResAni(px, py, amount, kGoldColor);
    SoundMgr::getSingleton()->playEffect("get_gold.mp3");
  } else if (row->ProducesResource == MONEY_OIL) {
    shootOil(building, burstSize(amount, row->MaxStoredElixir));
    addGetResAni(px, py, amount, ResConfig::getSingleton()->getColorValue("ADD_RES_FOR_OIL_FONT_COLOR"));
    SoundMgr::getSingleton()->playEffect("get_oil.mp3");
  }
  LogicInfo::getSingleton()->harvest(building);
  if (building.resSeconds <= 0) building.hideResTitle();
  return true;
}

// A building in touch mode takes the movement for itself. Otherwise the map pans, but only beyond
// the tap slack, so that a slightly shaky tap is still a tap, and not once a held finger has begun
// to drop troops.
void PlayerScene::onTouchMoved(int dx, int dy) {
  touchDelta_ = {dx, dy};
  if (LogicInfo::getSingleton()->isNormalMode() && curBuilding && curBuilding->touchMode) {
    dragCurBuilding(dx, dy);
  } else if (!dropRepeated && !isWithin(dx, dy, kTapSlack)) {
    touchMoved = true;
    panBy(dx, dy);
  }
}

void PlayerScene::panBy(int dx, int dy) {
  // Counted from where the view stood when the finger came down; adding to the current position
  // would count earlier moves again.
  const engine::Point position = touchViewPos_ + engine::Point(dx, dy);
  setPosition(static_cast<int>(position.x), static_cast<int>(position.y));
}

bool PlayerScene::dragTarget(Cell& cell, int dx, int dy) const {
  // The finger moves in screen points and the building in scene points: at a zoom of 2, a drag of
  // 40 shifts it by 20.
  const engine::Point pixel = engine::Point(curBuilding->touchX, curBuilding->touchY) + engine::Point(dx, dy) / zoom;
  const bool onGrid = countTilePos(cell, static_cast<int>(pixel.x), static_cast<int>(pixel.y));
  cell = {snapToTile(cell.x), snapToTile(cell.y)};
  // The cell is filled in even when the finger is off the grid. Dragging uses it all the same,
  // while `dropCurBuilding` puts nothing down without a true result.
  return onGrid;
}

void PlayerScene::dragCurBuilding(int dx, int dy) {
  if (curBuilding->placeState == PLACESTATE_FIXED || curBuilding->placeState == PLACESTATE_PLACED) return;
  Cell cell;
  dragTarget(cell, dx, dy);
  // Move events inside one cell end here, so the sound plays and the position is set only when the
  // cell changes.
  if (cell == curBuilding->getCell()) return;
  if (!curBuilding->touchMoved) {
    if (const MainUI* display = MainUI::current()) display->contextRow().hide();
    curBuilding->touchMoved = true;
  }
  if (selectedWallRow.empty()) {
    curBuilding->setLogicPos(cell.x, cell.y);
    SoundMgr::getSingleton()->playEffect(kMoveSound);
  } else {
    moveSelectWall_line(cell);
  }
}

void PlayerScene::onTouchEnded(int dx, int dy) {
  // Each axis is judged by itself: a release at 6, 40 counts as 0, 40.
  if (std::abs(dx) <= kDeadZone) dx = 0;
  if (std::abs(dy) <= kDeadZone) dy = 0;
  touchDelta_ = {dx, dy};

  const LogicInfo* state = LogicInfo::getSingleton();
  // The last test does the dropping: `dropAtFingers` drops at every tracked finger, and only when
  // there is none does the place of the first touch serve instead.
  if (state->isRealAttackMode() && dropOnRelease && isWithin(dx, dy, kHoldSlack) && !dropAtFingers()) {
    onDropSoldier2Attack(static_cast<int>(touchStart_.x), static_cast<int>(touchStart_.y));
  }
  if (state->isAttackMode() && dropRepeated) {
    dropRepeated = false;
    return;
  }
  if (zoomMode || worldNode->springBack) return;

  Cell cell;
  screenToCell(cell, touchStart_ + engine::Point(dx, dy));
  if (state->isNormalMode() && tapHero(cell)) return;
  if (isFingerOnTouchedBuilding()) {
    selectBuilding(*curBuilding);
    setBuildingTouchMode(*curBuilding, false);
  } else if (state->isNormalMode()) {
    releaseInOwnBase(dx, dy);
  }
}

// Reads `touchDelta_`, so the callers rely on the move and release handlers having stored the
// latest way first. A finger that has once panned the map no longer counts, even if it comes back
// to the building.
bool PlayerScene::isFingerOnTouchedBuilding() const {
  Cell cell;
  return curBuilding && curBuilding->placeState == PLACESTATE_PLACED && !touchMoved &&
         screenToCell(cell, touchStart_ + engine::Point(touchDelta_.x, touchDelta_.y)) &&
         curBuilding->isIn(cell.x, cell.y, true);
}

// The hero is deselected first, so a tap anywhere else lets go of it. A hit within two cells on
// both axes selects it again and keeps the tap from reaching a building.
bool PlayerScene::tapHero(Cell cell) {
  MainUI* display = MainUI::current();
  if (display) display->onSelectHero(false);
  if (!hero || !hero->isVisible()) return false;
  const Cell offset = cell - hero->getCell();
  if (!isWithin(offset.x, offset.y, kHeroSlack)) return false;
  if (display) display->onSelectHero(true);
  return true;
}

void PlayerScene::releaseInOwnBase(int dx, int dy) {
  const bool selected = curBuilding && curBuilding->placeState == PLACESTATE_MOVING;
  if (selected) {
    if (curBuilding->placeTile && isWithin(dx, dy, kTapSlack)) {
      returnCurBuilding();
      return;
    }
    onRefurbishLogicMap(false);
    rebuildMapArea(false);
  }
  if (curBuilding && curBuilding->touchMode) {
    dropCurBuilding(dx, dy);
    return;
  }
  // A new building stays current, or its two buttons would have nothing to act on.
  if (curBuilding && !selected && curBuilding->placeState != PLACESTATE_NEW) {
    setBuildingTouchMode(*curBuilding, false);
    curBuilding = nullptr;
  }
  panBy(dx, dy);
  addTouchMoving(dx, dy, touchHoldSeconds_);
}

void PlayerScene::dropCurBuilding(int dx, int dy) {
  if (curBuilding->placeState == PLACESTATE_FIXED) return;
  Cell cell;
  if (dragTarget(cell, dx, dy) && curBuilding->placeState == PLACESTATE_MOVING) putDownSelection();
  // `putDownSelection` can end the selection, so the pointer is tested again.
  if (curBuilding) setBuildingTouchMode(*curBuilding, false);
}

// False makes `onIdle` leave the step before buildings and units have their turn. Only `pressLong`
// asks for that; repeated drops let the step go on.
bool PlayerScene::tickHeldFinger(int ms) {
  if (!touchDown) return true;
  if (!LogicInfo::getSingleton()->isRealAttackMode()) return pressLong(ms);
  repeatDrops(ms);
  return true;
}

void PlayerScene::repeatDrops(int ms) {
  touchTimer_ -= ms;
  if (touchTimer_ > 0) return;
  // The first wait is the 450 ms set in `onTouchBegan`, and later ones are 160 ms. Time beyond the
  // limit is not carried over, so one step drops once at most, however long it was.
  touchTimer_ = kRepeatDropMs;
  if (!dropArmed || (!clanSoldier2Fight && soldier2Fight <= 0)) return;
  dropOnRelease = true;
  dropRepeated = true;
  dropAtFingers();
}

bool PlayerScene::pressLong(int ms) {
  if (zoomMode || !curBuilding || curBuilding->placeState != PLACESTATE_PLACED) return true;
  // While the finger holds the building that the guide points at, every step is cut short here and
  // no long press is counted.
  if (curBuilding == GuideMgr::getSingleton()->targetBuilding) return false;
  touchTimer_ -= ms;
  if (touchTimer_ > 0 || !isWithin(touchDelta_.x, touchDelta_.y, kHoldSlack) || !isFingerOnTouchedBuilding())
    return true;
  selectBuilding(*curBuilding);
  setBuildingTouchMode(*curBuilding, true);
  return false;
}

bool PlayerScene::dropAtFingers() {
  if (!gameWorld || !gameWorld->gameLayer) return false;
  // A copy: a drop can end the battle, and with it the tracking of the fingers.
  const auto fingers = gameWorld->gameLayer->touchPoints;
  for (const auto& [id, finger] : fingers) onDropSoldier2Attack(finger.x, finger.y);
  // Tells whether a finger was tracked, not whether a troop was really dropped.
  return !fingers.empty();
}

}  // namespace kesh
