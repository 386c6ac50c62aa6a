#include "form/TroopCard.h"

#include "engine/Engine.h"
#include "helpers/TextHelpers.h"
#include "kesh/shell/ImgMgr.h"
#include "kesh/state/LogicInfo.h"

namespace troopCard {
namespace {

constexpr int kCountTag = 1;

}  // namespace

engine::Size size() {
  const engine::SpriteFrame* frame = kesh::ImgMgr::getSingleton()->getFrame("player1_101");
  return frame ? frame->getOriginalSize() : engine::Size(1, 1);
}

engine::ControlButton* create(int soldierId) {
  engine::SpriteFrame* frame =
      kesh::ImgMgr::getSingleton()->findFrame(formatString("player1_%d", kesh::kindOf(soldierId)));
  if (!frame) return nullptr;
  auto* card = engine::ControlButton::create(engine::NineSliceSprite::create(frame));
  card->setZoomOnTouchDown(false);
  card->setAnchorPoint({0, 0});
  return card;
}

engine::BitmapLabel* addCount(engine::ControlButton& card, int count) {
  auto* label = engine::BitmapLabel::create("", "Font/tbFont_b.fnt");
  card.addChild(label, 1, kCountTag);
  setCount(card, count);
  return label;
}

void setCount(engine::ControlButton& card, int count) {
  card.getChildByTag<engine::BitmapLabel>(kCountTag)->setString(formatString("x%d", count));
}

void addLevelStars(engine::ControlButton& card, int soldierId, engine::Point anchor, float y) {
  constexpr int kMargin = 8;
  constexpr int kSpacing = 17;
  constexpr int kStarZ = 10;
  const int ownId = kesh::LogicInfo::getSingleton()->getMySoldierLevel(soldierId);
  const int level = ownId == 0 ? 1 : ownId % 10;
  for (int i = 0; i < level; ++i) {
    auto* star = engine::Sprite::createWithFrame(kesh::ImgMgr::getSingleton()->getFrame("player_star"));
    star->setAnchorPoint(anchor);
    star->setPosition(kMargin + kSpacing * i, y);
    card.addChild(star, kStarZ);
  }
}

}  // namespace troopCard
