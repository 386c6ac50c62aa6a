#include "form/BattleStars.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "helpers/TextHelpers.h"
#include "kesh/shell/ImgMgr.h"

engine::Sprite* BattleStars::light(const engine::Node& row, int number) {
  auto* star = row.getChildByTag<engine::Sprite>(number);
  star->setFrame(kesh::ImgMgr::getSingleton()->getFrame("star_b_1"));
  return star;
}

void BattleStars::addStar() {
  shown_ = std::min(shown_ + 1, kCount);
  showStars();
}

void BattleStars::follow(float destroyRate) {
  constexpr float kHalf = 0.5f;
  if (!halfStarGiven_ && destroyRate >= kHalf) {
    halfStarGiven_ = true;
    addStar();
  } else if (destroyRate == 1.0f) {
    shown_ = kCount;
    showStars();
  }
}

void BattleStars::showStars() const {
  using namespace engine::actions;
  constexpr float kPopSeconds = 0.3f;
  constexpr float kPopScale = 2.0f;
  for (int number = 1; number <= shown_; ++number) {
    engine::Sprite* star = light(*row, number);
    if (number == shown_) star->runAction(sequence({scaleTo(kPopSeconds, kPopScale), scaleTo(kPopSeconds, 1.0f)}));
  }
}

std::string destructionText(float destroyRate) { return formatString("%d%%", static_cast<int>(destroyRate * 100)); }
