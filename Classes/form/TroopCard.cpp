/*
 * Builds troop cards from the picture named after a troop's kind, either as buttons or as plain
 * sprites with a count and stars. Both ways look the picture up first and give null without it, so
 * callers have to check. The count label sits under a fixed tag, which lets a later call change
 * the number without a pointer to the label.
 */
#include "form/TroopCard.h"

#include <string>

#include "engine/Engine.h"
#include "form/FormHelpers.h"
#include "helpers/TextHelpers.h"
#include "kesh/Game.h"
#include "kesh/data/PersonMgr.h"
#include "kesh/shell/ImgMgr.h"
#include "kesh/state/LogicInfo.h"

namespace troopCard {
namespace {

constexpr int kCountTag = 1;

/// Every card is in this sheet, which the loading screen loads for the whole game.
constexpr const char* kCardSheet = "barrack";

// Named after the kind, not the id, so ids of one kind share a picture.
std::string pictureOf(int soldierId) { return formatString("player1_%d", kesh::kindOf(soldierId)); }

/// The id may come from another player, and name no troop.
engine::SpriteFrame* findPicture(int soldierId) {
  return kesh::ImgMgr::getSingleton()->findFrame(pictureOf(soldierId));
}

/// Only the last digit of an id counts, so that any row fits its card.
int lastDigitOf(int id) { return id % 10; }

// With `first` at x 18, three stars stand at 18, 35 and 52. A count of zero adds none.
void addStars(engine::Node& card, int stars, engine::Point anchor, engine::Point first) {
  constexpr float kSpacing = 17;
  constexpr int kStarZ = 10;
  for (int i = 0; i < stars; ++i) {
    auto* star = engine::Sprite::createWithFrame(frameNamed("player_star"));
    star->setAnchorPoint(anchor);
    star->setPosition(first.x + kSpacing * static_cast<float>(i), first.y);
    card.addChild(star, kStarZ);
  }
}

engine::Sprite* createPicture(int soldierId) {
  engine::SpriteFrame* picture = findPicture(soldierId);
  if (!picture) return nullptr;
  auto* card = engine::Sprite::createWithFrame(picture);
  card->setAnchorPoint({0, 0});
  return card;
}

void addCountAndStars(engine::Sprite& card, int count, float countScale, int stars) {
  constexpr engine::Point kCountAt{11, 25};
  constexpr engine::Point kFirstStar{18, 50};
  engine::BitmapLabel* label = addCount(card, count);
  // The anchor makes y 25 the middle of the text and keeps its left edge in place, whatever the
  // scale.
  label->setAnchorPoint({0, 0.5f});
  label->setPosition(kCountAt);
  label->setScale(countScale);
  addStars(card, stars, {0.5f, 0.5f}, kFirstStar);
}

}  // namespace

// One card's picture gives the size for all. Without it the result is 1 by 1, so a division by it
// still works.
engine::Size size() {
  const engine::SpriteFrame* frame = frameNamed("player1_101");
  return frame ? frame->getOriginalSize() : engine::Size(1, 1);
}

engine::ControlButton* create(int soldierId) {
  engine::SpriteFrame* picture = findPicture(soldierId);
  if (!picture) return nullptr;
  auto* card = engine::ControlButton::create(engine::NineSliceSprite::create(picture));
  card->setZoomOnTouchDown(false);
  card->setAnchorPoint({0, 0});
  return card;
}

engine::ControlButton* createNeeded(int soldierId) {
  // An id that the table lacks names no troop, whichever sheet is there.
  if (kesh::PersonMgr::getSingleton()->getSoldierInfo(soldierId)) {
    kesh::ImgMgr::getSingleton()->needFrame(pictureOf(soldierId), kCardSheet);
  }
  // An unknown id has skipped the demand above, and can still give null here.
  return create(soldierId);
}

engine::BitmapLabel* addCount(engine::Node& card, int count) {
  auto* label = engine::BitmapLabel::create("", "Font/tbFont_b.fnt");
  // Has to come before `setCount`, which finds the label among the card's children by this tag.
  card.addChild(label, 1, kCountTag);
  setCount(card, count);
  return label;
}

void setCount(engine::Node& card, int count) { labelOf(card, kCountTag)->setString(formatString("x%d", count)); }

void addLevelStars(engine::Node& card, int soldierId, engine::Point anchor, float y) {
  constexpr float kMargin = 8;
  const int ownId = kesh::state().getMySoldierLevel(soldierId);
  // The result is read as an id, whatever the getter's name says: one that ends in 3 gives three
  // stars. For 0 the card gets a single star.
  addStars(card, ownId == 0 ? 1 : lastDigitOf(ownId), anchor, {kMargin, y});
}

engine::Sprite* createTally(int soldierId, int count, float countScale, int stars) {
  engine::Sprite* card = createPicture(soldierId);
  if (card) addCountAndStars(*card, count, countScale, stars);
  return card;
}

engine::Sprite* createTally(int soldierId, int count, float countScale) {
  engine::Sprite* card = createPicture(soldierId);
  // The stars come from the given id itself, not from the player's own level as in
  // `addLevelStars`.
  if (card && kesh::isTroopId(soldierId)) addCountAndStars(*card, count, countScale, lastDigitOf(soldierId));
  return card;
}

}  // namespace troopCard
