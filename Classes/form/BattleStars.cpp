/*
 * Lights a battle's stars as the destruction grows, and puts the destroyed share into words.
 * addStar() and follow() raise the same count, which stops at three, and row must be set before
 * either is called.
 */
#include "form/BattleStars.h"

#include <algorithm>
#include <cstdint>

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "helpers/TextHelpers.h"
#include "kesh/shell/ImgMgr.h"
#include "kesh/state/FightScoreInfo.h"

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
  // A flag of its own is needed, because shown_ also counts stars given through addStar().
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
    // Just the newest star pops, to double size and back within 0.6 seconds; a jump to three pops
    // the third alone.
    if (number == shown_) star->runAction(sequence({scaleTo(kPopSeconds, kPopScale), scaleTo(kPopSeconds, 1.0f)}));
  }
}

// The clamp holds the result to 0 to 100, and the 64-bit product keeps large counts from
// overflowing. Division rounds down, so 2 of 3 gives "66%".
std::string destructionText(const kesh::FightScoreInfo& score) {
  constexpr int kWhole = 100;
  // From the counts: in single precision 53 / 100 lies just below 0.53, and the rate would show "52%".
  const int percent = score.buildingNums > 0
                          ? static_cast<int>(int64_t{std::clamp(score.destroyNums, 0, score.buildingNums)} * kWhole /
                                             score.buildingNums)
                          : static_cast<int>(score.destroyRate * kWhole);
  return formatString("%d%%", percent);
}
