/*
 * Runs the parts that buildings share: ground tile, bars, labels, effect nodes and the steps of
 * placing and moving. The parts are separate children of the scene, not of one common node, so
 * setLogicPos has to carry each of them along and releaseFromScene has to take each of them out.
 * Placement follows placeState: while a building is new or being moved, each change of cell tests
 * the ground again, and buildOK either refuses the cell or reports the move and settles the
 * building there.
 */
#include "kesh/world/buildings/Building.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Label.h"
#include "helpers/TextHelpers.h"
#include "kesh/data/BuildingInfo.h"
#include "kesh/effects/Action_GrayFlash.h"
#include "kesh/effects/AniObjMgr.h"
#include "kesh/effects/CProgress.h"
#include "kesh/effects/ParticleSystem.h"
#include "kesh/net/HttpClient.h"
#include "kesh/shell/GuideMgr.h"
#include "kesh/state/HeroMgr.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/Sprites.h"

namespace kesh {
namespace {

/// The clan castle as every base first has it: a ruin, which counts as level 0 and cannot be moved.
constexpr int kRuinedCastleId = makeId(BUILDING_CLANCASTLE, 1);

// A starting depth only; reorder gives the effect node a new one that follows the building's cell.
constexpr int kEffectDepth = 11;
/// Above the body and the two layers that a kind may put on it.
constexpr int kFrontDepth = 3;
/// The name makes room for a running timer.
constexpr int kLiftOverTimer = 90;

// Separate tags let the flash and the hop be stopped independently of each other.
constexpr int kFlashTag = 1;
constexpr int kHopTag = 2;

// The ruin holds the castle's first level, so a castle whose id carries level 3 is shown as "Level
// 2". The ruin itself gets an empty text.
std::string levelText(int buildingId) {
  if (buildingId == kRuinedCastleId) return {};
  return formatString("Level %d", levelOf(buildingId) - (isClanCastle(buildingId) ? 1 : 0));
}

}  // namespace

Building::Building(PlayerScene& scene, const BuildingInfo& row, int code)
    : BaseObj(OBJTYPE_BUILDING), classCode(code), info(row), scene_(scene) {
  hp = row.Hitpoints;
  logicWidth = row.width;
}

Building::~Building() = default;

void Building::init(int id, int x, int y) {
  oldX = x;
  oldY = y;
  buildingId = id;

  const bool inBattle = LogicInfo::getSingleton()->isAttackMode();
  // In battle a trap gets no ground tile, which would give its place away.
  const bool hiddenTrap = classCode == BUILDINGTYPE_TRAP && inBattle;
  if (classCode != BUILDINGTYPE_WALL && !hiddenTrap) {
    tileSprite = loadSprite(sizedImage("tile"), kAnchorCorner);
    scene_.addTile(tileSprite);
  }
  if (inBattle || GuideMgr::getSingleton()->isGuiding()) {
    hpBar = addBar();
    hpBar->changeProgress(healthFraction());
    // Outside battle the bar exists for the guide but stays hidden; in battle it shows only on a
    // structure that is already damaged.
    hpBar->setVisible(inBattle && isStructure() && hp < fixMaxHP());
  }
  baseNode = addHolder(*scene_.worldNode, depth::kUnderfoot);
  effectNode = addHolder(*scene_.worldNode, kEffectDepth);
  topNode = addHolder(*scene_.worldNode, depth::kRisingText);

  onUpdateTime();
  // Comes last, since it moves the parts made above to their places.
  setLogicPos(x, y);
}

void Building::releaseFromScene() {
  releaseProjectile2();
  discard(goldParticles_);
  discard(oilParticles_);
  discard(timeLabel);
  discard(timeBar);
  discard(hpBar);
  if (tileSprite) scene_.removeTile(tileSprite);
  tileSprite.reset();
  for (auto* sprite : {&statusIcon, &fence_, &rubble, &siteSprite_, &trainIcon}) discard(*sprite);
  dropPlaceTile();
  removeLabels();
  // The effects are looked up by display node, so they must go before those nodes are discarded
  // and reset.
  releaseEffects();
  for (auto* node : {&baseNode, &effectNode, &topNode}) discard(*node);
  BaseObj::releaseFromScene();
}

void Building::releaseEffects() {
  for (const engine::Node* node : displayNodes()) AniObjMgr::getSingleton()->releaseAllAni(node);
}

std::string Building::imageName(const std::string& suffix) const { return info.ResName + suffix; }

std::string Building::sizedImage(const char* prefix) const { return prefix + intToString(logicWidth / kCellsPerTile); }

engine::RefPtr<CProgress> Building::addBar() {
  // Both pictures are required sprites, so the bar is built from real sprites even when an image
  // is missing.
  engine::RefPtr<CProgress> bar = CProgress::create(requiredSprite("ui_img_pro_org_3", kAnchorCenter),
                                                    requiredSprite("ui_img_pro_bk_1", kAnchorCenter));
  scene_.worldNode->addChild(bar, depth::kOverlay);
  return bar;
}

engine::RefPtr<engine::BitmapLabel> Building::addLabel(const std::string& text, float scale) {
  auto* label = engine::BitmapLabel::create(text, "Font/tbFont_b.fnt", 0, engine::TextAlign::Center);
  label->setScale(scale);
  scene_.worldNode->addChild(label, depth::kOverlay);
  return label;
}

bool Building::isAttackBuilding() const {
  return classCode == BUILDINGTYPE_CANNON || classCode == BUILDINGTYPE_TOWER || classCode == BUILDINGTYPE_ATTACK ||
         classCode == BUILDINGTYPE_MORTAR;
}

bool Building::isResourceBuilding() const { return kesh::isResourceBuilding(buildingId); }

bool Building::isComplete() const { return record && record->state == BUILDSTATE_NORMAL; }

BarrackInfo* Building::getBarrackInfo() const {
  return record && record->barrackIndex >= 0 ? LogicInfo::getSingleton()->getBarrackInfo(record->barrackIndex)
                                             : nullptr;
}

int Building::getWidth() const { return logicWidth * kCellWidth; }

int Building::getHeight() const { return logicWidth * kCellHeight; }

engine::Point Building::countSceneTilePt(int x, int y) const {
  // Moves left by half of the cells beyond the first: a building 3 cells wide starts one cell
  // width to the left, one of a single cell does not shift. Other parts are centred from this
  // point.
  return PlayerScene::countScenePos(Cell{x, y}) - engine::Point(kCellWidth * (logicWidth - 1) / 2, 0);
}

engine::Point Building::pictureCorner(const engine::Sprite& picture, Cell cell) {
  // Centres the picture on its cell: if it is 120 wide and a cell 100, it starts 10 to the left.
  return PlayerScene::countScenePos(cell) - engine::Point((widthOf(picture) - kCellWidth) / 2, 0);
}

engine::Point Building::centerScenePt() const { return PlayerScene::countScenePos(centerPt); }

engine::Point Building::centeredAt(float width, int lift) const {
  // A part 100 wide on a building 300 wide starts 100 to the right of scenePt_. A width of 0 gives
  // the middle itself, which suits parts that are anchored at their own centre line.
  return scenePt_ + engine::Point((static_cast<float>(getWidth()) - width) / 2, lift);
}

void Building::setLogicPos(int x, int y) {
  BaseObj::setLogicPos(x, y);
  // Has to be set before placeParts, which measures nearly everything from it.
  scenePt_ = countSceneTilePt(x, y);
  placeParts();
  if (placeState == PLACESTATE_NEW || placeState == PLACESTATE_MOVING) {
    buildTest();
    scene_.showArrow(x, y, logicWidth);
  }
  reorderMe(false);
}

void Building::placeParts() {
  const int height = getHeight();
  for (engine::Sprite* onGround : {tileSprite.get(), placeTile, rubble.get()}) moveTo(onGround, scenePt_);
  for (engine::Node* node : displayNodes()) moveTo(node, centerScenePt());
  placeCentered(fence_, 0);
  placeCentered(siteSprite_, 0);
  placeCentered(statusIcon, height);
  placeCentered(hpBar, height);
  placeTimer();
  placeLabels();
  if (targetAni_) targetAni_->setPosition(centeredAt(0, height / 2));
}

void Building::placeLabels() {
  const engine::Point point = centeredAt(0, getHeight() + (isShown(timeLabel) ? kLiftOverTimer : 0));
  moveTo(labelNode, point);
  moveTo(levelLabel, point);
}

void Building::placeCentered(engine::Node* part, int lift) const {
  if (part) part->setPosition(centeredAt(widthOf(*part), lift));
}

bool Building::isIn(int x, int y, bool margin) const {
  // A selected building one tile wide is easier to grab: a square of 1 + 2 * 1 = 3 cells is tested
  // in place of the single cell.
  const int reach = margin && logicWidth == kCellsPerTile && scene_.curBuilding == this ? 1 : 0;
  return isOverlap(x + reach, y + reach, 1 + 2 * reach);
}

bool Building::isInIcon(int px, int py) const { return statusIcon && statusIcon->boundingBox().contains({px, py}); }

void Building::reorderMe(bool force) {
  // A selected building, or a wall in the selected line, stays lifted above the others unless the
  // caller forces it back into the normal order.
  const bool held = !force && (scene_.curBuilding == this || scene_.isSelectWall_line(this));
  // The sum is cut to a whole number before it is multiplied, so 22.5 counts as 22 and all depths
  // are whole steps of kPerCell plus the same base.
  reorder(held ? depth::kLifted : static_cast<int>(centerPt.x + centerPt.y) * depth::kPerCell + depth::kStanding);
}

void Building::reorder(int z) {
  if (siteSprite_) siteSprite_->setZOrder(z);
  if (fence_) fence_->setZOrder(z + kFrontDepth);
  if (effectNode) effectNode->setZOrder(z + kFrontDepth);
}

void Building::buildTest() {
  // The verdict may differ on the new cell, so the previous tile is hidden before the scene is
  // asked for one in the matching colour.
  dropPlaceTile();
  const bool allowed = canBuild();
  // Only a new building has the build buttons to move along; one that is being moved shows just
  // the tile and the arrows.
  if (placeState == PLACESTATE_NEW) {
    const engine::Point marker = centerScenePt() + engine::Point(kCellWidth / 2, getHeight() / 2);
    scene_.setBuildUIPos(static_cast<int>(marker.x), static_cast<int>(marker.y), !allowed);
  }
  placeTile = scene_.getTileColor(allowed, logicWidth);
  moveTo(placeTile, scenePt_);
  setShown(placeTile, true);
}

void Building::dropPlaceTile() {
  setShown(placeTile, false);
  // The tile is borrowed from the scene, so it is hidden and forgotten here, not removed.
  placeTile = nullptr;
}

bool Building::canBuild() const { return scene_.canBuilding(logicX, logicY, logicWidth, this); }

bool Building::buildOK() {
  // Happens before the check, so the labels disappear even when the cell is refused. The placing
  // state is kept in that case.
  chgSelMode(false);
  if (!canBuild()) return false;
  // The building time starts only once the scene has loaded; new buildings set down before that
  // get no timer here.
  if (placeState == PLACESTATE_NEW && scene_.loaded) {
    setTime(info.buildSeconds(), info.buildSeconds());
  } else if (placeState == PLACESTATE_MOVING && hasLeftOldCell()) {
    HeroMgr::getSingleton()->onBuildingMove(oldX, oldY, logicX, logicY);
    HttpClient::getSingleton()->move(oldX, oldY, logicX, logicY);
    if (isArmyCamp(buildingId)) scene_.onTroophousingMov(*this);
  }
  // Must follow the branches above, which depend on the placing state that this call ends.
  settleAt(logicX, logicY);
  return true;
}

void Building::settleAt(int x, int y) {
  dropPlaceTile();
  if (record) {
    record->x = x;
    record->y = y;
  }
  chgState(PLACESTATE_PLACED);
}

bool Building::canMove() const { return !isObstacle(info.ID) && buildingId != kRuinedCastleId; }

void Building::chgState(PlaceState state) {
  placeState = state;
  // The starting cell is noted when a move begins; buildOK later compares with it and reports it
  // as the place the building came from.
  if (state == PLACESTATE_MOVING) {
    oldX = logicX;
    oldY = logicY;
  }
  if (state == PLACESTATE_NEW || state == PLACESTATE_MOVING) scene_.showArrow(logicX, logicY, logicWidth);
}

void Building::chgSelMode(bool selected) {
  if (!selected) {
    removeLabels();
    return;
  }
  if (!LogicInfo::getSingleton()->isAttackMode()) makeLabels();
  setShown(labelNode, true);
  setShown(levelLabel, true);
  // The cell is unchanged; the call puts the newly made labels in position and updates the depth
  // of the selected building.
  setLogicPos(logicX, logicY);
}

void Building::makeLabels() {
  if (!labelNode) {
    labelNode = addLabel(info.Name, 0.7f);
    labelNode->setColor(kNameColor);
    labelNode->setAnchorPoint(kAnchorFoot);
  }
  if (!levelLabel) {
    levelLabel = addLabel(levelText(buildingId), 0.6f);
    levelLabel->setColor({206, 255, 90});
    // Both labels sit on the same point. The name stands on it, while the level hangs below: at a
    // height of 20 its top edge is 0.2 * 20 = 4 under the point.
    levelLabel->setAnchorPoint({0.5f, 1.2f});
  }
}

void Building::removeLabels() {
  discard(labelNode);
  discard(levelLabel);
}

void Building::setSelectedLook(engine::Sprite& sprite, bool selected, bool anchoredAtCenter) {
  // Stopped in both cases, so that selecting twice does not stack two flashes.
  sprite.stopActionByTag(kFlashTag);
  if (!selected) {
    sprite.setColor(engine::kWhite);
    return;
  }
  sprite.runAction(engine::actions::repeatForever(Action_GrayFlash::create(3.0f, 128, 256)))->setTag(kFlashTag);
  setUpDownAction(sprite, anchoredAtCenter);
}

void Building::setUpDownAction(engine::Sprite& sprite, bool anchoredAtCenter) {
  namespace act = engine::actions;
  constexpr float kSeconds = 0.08f;
  constexpr float kGrowth = 0.1f;
  constexpr int kHeight = 3;

  const engine::Point rest = sprite.getPosition();
  // Scaling grows a corner-anchored sprite to the right only, so the hop also shifts it left by
  // half the growth: 10 for a width of 200. A centred sprite needs no shift.
  const engine::Point top = rest + engine::Point(anchoredAtCenter ? 0 : -widthOf(sprite) * kGrowth / 2, kHeight);
  sprite.runAction(act::sequence({act::moveTo(kSeconds, top), act::moveTo(kSeconds, rest)}))->setTag(kHopTag);
  sprite.runAction(act::sequence({act::scaleTo(kSeconds, 1 + kGrowth), act::scaleTo(kSeconds, 1)}));
}

void Building::placeSprite(engine::Sprite& sprite, const engine::Point& point) {
  // A hop still running would pull the sprite back to the position where it began. The scaling has
  // no tag and runs on to its normal size.
  sprite.stopActionByTag(kHopTag);
  sprite.setPosition(point);
}

}  // namespace kesh
