/*
 * Builds the figure of a person, places it in the scene, animates it and takes it down again.
 * buildFigure loads the clips and creates the sprite, its holder nodes, shadow and bars.
 * setLogicPos turns a cell into a position and drawing order, and chgScenePos moves all the parts
 * together. face picks the art row for a direction, and playStateAnimation the clip for the
 * current state and flag. curAction_ holds the running clip; dropEndedAnimation clears it and so
 * tells the combat code that a clip is over.
 */
#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "helpers/TextHelpers.h"
#include "kesh/battle/Geometry.h"
#include "kesh/battle/Person.h"
#include "kesh/effects/AniObjMgr.h"
#include "kesh/effects/FrameStrip.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/Sprites.h"

namespace kesh {
namespace {

using engine::Point;

// The place of a step in this table is the number of its direction, which countDirWithLogicPos
// relies on. The order must stay in step with the Direction values and with the row tables below.
constexpr Cell kDirectionSteps[kDirectionCount] = {{1, -1}, {0, -1}, {-1, -1}, {-1, 0},
                                                   {-1, 1}, {0, 1},  {1, 1},   {1, 0}};

// The art looks to the right; the directions to the left mirror it.
constexpr int kRowOfThree[kDirectionCount] = {1, 0, 0, 0, 1, 2, 2, 2};
// Directions 0 and 4 share row 2, 1 and 3 share row 1, and 5 and 7 share row 3, as mirror images.
// Directions 2 and 6, straight up and down, have rows of their own.
constexpr int kRowOfFive[kDirectionCount] = {2, 1, 0, 1, 2, 3, 4, 3};

constexpr int kAirborneDepth = 5300;

/// From -180 to 180; positive to the right.
float signedHeading(Point way) {
  const float heading = headingOf(way);
  return heading > 180 ? heading - 360 : heading;
}

/// Whether a heading from 0 to below 180 points up (0), sideways (1) or down (2).
int sectorOf(float heading, float upperSpan) { return heading <= upperSpan ? 0 : heading < 180 - upperSpan ? 1 : 2; }

float halfWidth(const engine::Node& node) { return widthOf(node) / 2; }

}  // namespace

void Person::buildFigure() {
  loadClips();
  engine::Node& world = *scene_.worldNode;
  sprite = addRequiredSprite(world, soldierInfo_->ResID + "_001", kAnchorCenter, depth::kStanding);
  sprite->setScale(figureScale());
  backNode_ = addHolder(world, depth::kStanding - 1);
  baseNode = addHolder(world, depth::kUnderfoot);
  effectNode = addHolder(world, depth::kStanding + 1);
  topNode = addHolder(world, depth::kRisingText);

  if (logic_.isAttackMode() || isHeroId(typeId)) buildHpBar();

  shadow_ = requiredSprite("person_shadow", kAnchorCenter);
  shadow_->setScale(2);
  // Remembered, because releaseFigure has to name the same group of shadows, and the unit may have
  // left its tower by then.
  shadowFlying_ = isFlying() || isOnTower();
  if (shadowFlying_) {
    scene_.addFlyingShadow(shadow_);
  } else {
    scene_.addShadow(shadow_);
  }

  if (isHero()) buildHeroBadge();
}

void Person::loadClips() {
  const SoldierInfo& info = *soldierInfo_;
  const std::string prefix = info.ResID + "_";
  // Frames are numbered straight through all kinds and rows. If the first kinds have 8, 1 and 6
  // frames, they take 1 to 8, 9, and 10 to 15, and the next row goes on from where this one stops.
  int nextFrame = 1;
  for (int row = 0; row < std::min(info.dir, kMaxDirRows); ++row) {
    for (int kind = 0; kind < kAniKindCount; ++kind) {
      const FrameStrip strip{prefix, info.frames[kind], toSeconds(info.framesTime[kind]), nextFrame};
      if (strip.count <= 0) continue;
      nextFrame += strip.count;

      auto frames = strip.frames("person no frame");
      Clip& clip = clips_[row][kind];
      if (!frames.empty()) clip.firstFrame = frames.front();
      // The first walking frame also serves as the idle pose. Idle frames of its own replace it
      // only if their kind comes later in this loop.
      if (kind == kAniWalk) clips_[row][kAniIdle].firstFrame = clip.firstFrame;
      // A single frame gets no action. playClip then leaves curAction_ empty, and onProc_Attack
      // goes by the clock without ever seeing a clip end.
      if (strip.count > 1) clip.action = engine::actions::animate(std::move(frames), strip.delay);
    }
  }
}

void Person::buildHpBar() {
  const auto fill = requiredSprite(isHero() ? "ui_img_pro_org_6" : "ui_img_pro_org_0", kAnchorCorner);
  hpBar = CProgress::create(fill, requiredSprite("ui_img_pro_bk_0", kAnchorCorner));
  scene_.worldNode->addChild(hpBar, depth::kOverlay);
  // A hero's bar is always shown at first; that of others only if they start out hurt and are not
  // on a tower.
  hpBar->setVisible(isHero() || (!isOnTower() && hp < fixMaxHP()));
  // Both sides are cast, since whole-number division would give 0 for anything below full health;
  // 45 of 60 becomes 0.75.
  hpBar->changeProgress(static_cast<float>(hp) / static_cast<float>(fixMaxHP()));
}

void Person::refreshHpBar() {
  constexpr int kFadeSeconds = 5;
  if (!hpBar) return;
  const int maxHP = fixMaxHP();
  // At full health the visibility is left as it is; only the length of the bar is updated.
  if (hp < maxHP) {
    hpBar->setVisible(true);
    if (logic_.isAttackMode()) hpBar->addFadeOut(kFadeSeconds);
  }
  hpBar->changeProgress(static_cast<float>(hp) / static_cast<float>(maxHP));
}

void Person::buildHeroBadge() {
  heroBadge_ = addRequiredSprite(*scene_.worldNode, "hero_icon", kAnchorFoot, depth::kOverlay);
  auto* level = engine::BitmapLabel::create(intToString(levelOf(typeId)), kFont, 0, engine::TextAlign::Center);
  level->setScale(0.5f);
  level->setPosition(heroBadge_->getContentSize().center());
  heroBadge_->addChild(level);
}

void Person::showTalent(int talent) {
  constexpr float kForever = 100000000;
  // The last digit of the kind selects the art: a kind of 43 shows talent3.
  AniObjMgr::getSingleton()->playLooped(baseNode, formatString("talent%d", kindOf(talent) % 10), kForever);
}

void Person::releaseFigure() {
  scene_.removeShadow(shadow_, shadowFlying_);
  shadow_.reset();
  for (engine::RefPtr<engine::Node>* holder : {&backNode_, &baseNode, &effectNode, &topNode}) {
    // Animations are released while their holder still exists, and only then is the holder
    // discarded.
    AniObjMgr::getSingleton()->releaseAllAni(*holder);
    discard(*holder);
  }
  discard(sprite);
  discard(chatLabel);
  discard(heroBadge_);
  discard(hpBar);
  curAction_.reset();
  clips_ = {};
}

float Person::figureScale() const { return isHeroId(typeId) ? 1.5f : 1; }

engine::Size Person::figureSize() const {
  // The first attack frame of row 0 stands for the size of the whole figure. Without one, as after
  // releaseFigure, the size is empty.
  const engine::SpriteFrame* frame = clips_[0][kAniAttack].firstFrame;
  return frame ? frame->getOriginalSize() : engine::Size();
}

void Person::setVisible(bool shown) {
  BaseObj::setVisible(shown);
  if (isReleased()) return;
  sprite->setVisible(shown);
  backNode_->setVisible(shown);
  shadow_->setVisible(shown);
  setShown(heroBadge_, shown);
  setShown(hpBar, shown && !isEmptyHP());
  // Hiding the figure hides its bubble, but showing it does not bring the bubble back; that is
  // left to setChat.
  if (!shown) setShown(chatLabel, false);
}

Point Person::countSceneTilePt(int x, int y) const {
  return PlayerScene::countScenePos(Cell{x, y}) + Point(kCellWidth / 2, kCellHeight / 2) + pixelOffset;
}

Point Person::getAttackPos() const {
  return PlayerScene::countScenePos(centerPt) + Point(0, kCellHeight + (isFlying() ? kFlyingHeight : 0));
}

void Person::setLogicPos(int x, int y) {
  // During a drop or a jump, engine actions move the sprite, and placing it here would break into
  // them. land therefore leaves those states before it calls this.
  if (state == PersonState::DropDown || state == PersonState::Jump || isReleased()) return;
  chgScenePos(countSceneTilePt(x, y), false);
  BaseObj::setLogicPos(x, y);
  // Depth grows with x + y, so units on later diagonals are drawn over earlier ones. Effects,
  // sprite and back node take three neighbouring depths, from front to back.
  const int front = depth::kPerCell * (x + y) + (isFlying() || isOnTower() ? kAirborneDepth : depth::kStanding);
  effectNode->setZOrder(front);
  sprite->setZOrder(front - 1);
  backNode_->setZOrder(front - 2);
}

void Person::chgScenePos(Point point, bool raw) {
  constexpr int kBarGap = 10;
  constexpr int kBubbleHeight = 116;
  const Point lift(0, isFlying() ? kFlyingHeight : 0);
  // A raw point already contains the lift: onProc_Walk starts from the sprite's own position, and
  // adding the lift again would raise a flying unit with every frame.
  if (!raw) point += isOnTower() ? towerOffset : lift;

  sprite->setPosition(point);
  backNode_->setPosition(point);
  for (engine::Node* node : displayNodes()) node->setPosition(point);
  // Taking the lift off again keeps the shadow of a flying unit on the ground.
  shadow_->setPosition(point - lift);
  if (hpBar) {
    const Point barStart = point + Point(-halfWidth(*hpBar), getHeight() + kBarGap);
    hpBar->setPosition(barStart);
    if (heroBadge_) heroBadge_->setPosition(barStart - Point(halfWidth(*heroBadge_), 0));
  }
  if (chatLabel) chatLabel->setPosition(point + Point(-halfWidth(*chatLabel), kBubbleHeight));
}

void Person::chgDir(int direction) {
  if (isReleased() || direction < 0 || direction >= kDirectionCount) return;
  // An unchanged direction does not go through face, so a running clip is not touched; a standing
  // unit only loses its tilt.
  if (direction != dir) {
    face(direction);
  } else if (state == PersonState::Normal) {
    clearRotation();
  }
}

void Person::face(int direction) {
  if (isReleased()) return;
  dir = direction;
  // Straight up and down belong to neither side, so the figure keeps the mirroring it had.
  if (dir != kUp && dir != kDown) flipX_ = looksLeft(dir);
  effectNode->setScaleX(flipX_ ? -1 : 1);
  // If the table has fewer rows than the direction asks for, the sprite keeps its present clip and
  // mirroring.
  if (const int row = countDirIndex(dir); row < soldierInfo_->dir) {
    playStateAnimation(row);
    sprite->setFlipX(flipX_);
  }
  if (state == PersonState::Normal) clearRotation();
}

void Person::playStateAnimation(int row) {
  const AniKind cheer = clips_[row][kAniCheer].firstFrame ? kAniCheer : kAniIdle;
  const bool waiting = flag == PersonFlag::WaitNextHit;
  // Walk and Normal loop. Attack and Skill play once, because their end is the signal for the next
  // step. Other states, such as Jump and Flip, leave the sprite's frame alone.
  switch (state) {
    case PersonState::Walk:
      return playClip(row, kAniWalk, true);
    case PersonState::Normal:
      return playClip(row, flag == PersonFlag::Won ? cheer : kAniIdle, true);
    case PersonState::Attack:
      return playClip(row, waiting ? kAniIdle : kAniAttack, false);
    case PersonState::Skill:
      return playClip(row, waiting ? kAniIdle : cheer, false);
    default:
      return;
  }
}

void Person::playClip(int row, AniKind kind, bool looped) {
  const Clip& clip = clips_[row][kind];
  sprite->setFrame(clip.firstFrame);
  // A loop already running for this state and row goes on; without this check, the walk would
  // start over at every cell. Clips that play once are restarted each time.
  if (looped && curAniState_ == state && curAniRow_ == row) return;

  sprite->stopAction(curAction_);
  curAction_ = looped && clip.action ? engine::actions::repeatForever(clip.action) : clip.action.get();
  if (curAction_) sprite->runAction(curAction_);
  curAniState_ = state;
  curAniRow_ = row;
}

bool Person::dropEndedAnimation() {
  if (!curAction_ || !curAction_->isDone()) return false;
  curAction_.reset();
  // Forgetting the state lets playClip start a loop afresh, even for the same state and row. The
  // method returns true once per ended clip, since curAction_ is empty afterwards.
  curAniState_ = PersonState::None;
  return true;
}

int Person::countDirIndex(int direction) const {
  if (direction < 0 || direction >= kDirectionCount) return 0;
  return soldierInfo_->dir == 3 ? kRowOfThree[direction] : soldierInfo_->dir == 5 ? kRowOfFive[direction] : 0;
}

int Person::countDirWithLogicPos(Cell from, Cell to) const {
  // Must be settled first: equal cells give a step of zero, which is not in the table, and the
  // search would end past the last direction. From (5, 5) to (9, 2) the signs are (1, -1), which
  // is direction 0.
  if (from == to) return dir;
  return static_cast<int>(std::ranges::find(kDirectionSteps, signOf(to - from)) - kDirectionSteps);
}

int Person::countDirWithScreenPos(Point from, Point to) const {
  static constexpr Direction kRightward[] = {kUpRight, kRight, kDownRight};
  static constexpr Direction kLeftward[] = {kUpLeft, kLeft, kDownLeft};
  const Point way = truncated(to) - truncated(from);
  if (way.x == 0 && way.y <= 0) return dir;
  const float heading = signedHeading(way);
  // The usual art has a narrow sideways sector, from 67.5 to 112.5 degrees; the alternative art
  // has three equal ones of 60. A heading of -100 falls in the middle sector of either and gives
  // kLeft.
  const int sector = sectorOf(std::abs(heading), altArt_ ? 60 : 67.5f);
  return heading >= 0 ? kRightward[sector] : kLeftward[sector];
}

void Person::fixRotation(Point from, Point to) {
  constexpr float kSectorSpan = 60;
  constexpr float kMostTilt = 15;
  if (!altArt_) return;
  const Point way = truncated(to) - truncated(from);
  const float mirror = flipX_ ? -1 : 1;
  // For a mirrored figure the heading is mirrored too, so both sides share one calculation.
  // Looking left at -80 gives 80, in the sector around 90; the difference of -10 is mirrored back
  // to a tilt of 10.
  const float heading = way == Point() ? -1 : mirror * signedHeading(way);
  // The aim lies behind the way the figure looks, straight along the axis, or on the unit itself;
  // the sprite is left upright.
  if (heading < 0 || heading >= 180) return clearRotation();
  const float sectorMiddle = (static_cast<float>(sectorOf(heading, kSectorSpan)) + 0.5f) * kSectorSpan;
  sprite->setRotation(mirror * std::clamp(heading - sectorMiddle, -kMostTilt, kMostTilt));
}

void Person::clearRotation() {
  if (altArt_) sprite->setRotation(0);
}

}  // namespace kesh
