/*
 * Presents the outcome held in state() in one of two layouts: a fight shows the verdict and the
 * hero, a replay shows both players and what the rival owned. The mode given to init picks the
 * layout and is kept in afterReplay_, which also decides how the back button leaves. Loot,
 * destruction, troops and stars are filled in alike for both. Members of the layout not chosen
 * stay null, so code that uses them has to stay behind the same choice.
 */
#include "form/ScoreUI.h"

#include <algorithm>
#include <vector>

#include "GameWorld.h"
#include "engine/Engine.h"
#include "form/BattleStars.h"
#include "form/TroopCard.h"
#include "helpers/TextHelpers.h"
#include "kesh/Game.h"
#include "kesh/shell/GuideMgr.h"
#include "kesh/shell/ImgMgr.h"
#include "kesh/shell/SoundMgr.h"
#include "kesh/state/HeroMgr.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"

using kesh::state;
using kesh::tutorial;

namespace {

constexpr float kCardScale = 0.5f;

/// Null for a troop without a picture, which another player's log may name.
engine::ControlButton* makeCard(const kesh::FightSoldierInfo& troops) {
  constexpr engine::Point kCountAt{30, 25};
  constexpr float kCountScale = 0.5f;
  constexpr float kStarsY = 50;

  engine::ControlButton* card = troopCard::create(troops.soldierId);
  if (!card) return nullptr;
  card->setScale(kCardScale);
  if (kesh::isHeroRangeId(troops.soldierId)) return card;
  engine::BitmapLabel* count = troopCard::addCount(*card, troops.nums);
  count->setPosition(kCountAt);
  count->setScale(kCountScale);
  // An id past the heroes' range has its count, but no stars.
  if (kesh::isTroopId(troops.soldierId)) troopCard::addLevelStars(*card, troops.soldierId, {0, 0}, kStarsY);
  return card;
}

}  // namespace

bool ScoreUI::init(kesh::GameMode mode) {
  afterReplay_ = mode == kesh::GAMEMODE_REPLAY;
  if (!addModalLayout(afterReplay_ ? "replay_result.ccbi" : "fight_result.ccbi")) return false;
  if (afterReplay_) {
    showPlayers();
  } else {
    showVerdict();
    showHero();
  }

  const kesh::FightScoreInfo& score = state().fightScore;
  gainGold_->setString(intToString(score.gold));
  gainElixir_->setString(intToString(score.oil));
  gainCup_->setString(intToString(score.cup));
  battleProgress_->setString(destructionText(score));
  showTroopsUsed();
  showStars();
  // Cups are hidden after a campaign fight and during the tutorial, though their label has already
  // been written.
  if (state().pvpFight == kesh::LogicInfo::kCampaignFight || tutorial().isGuiding()) {
    cupIcon_->setVisible(false);
    gainCup_->setVisible(false);
  }

  // The tutorial would go on waiting for a control of a form that has closed.
  tutorial().targetControl.reset();
  return true;
}

// One star is enough for a victory, whatever the destruction rate. This runs only after a fight,
// so the result of a replay leaves the music alone.
void ScoreUI::showVerdict() {
  const bool won = state().fightStars > 0;
  battleResult_->setString(won ? "Victory" : "Defeat");
  SoundMgr::getSingleton()->stopBackgroundMusic();
  SoundMgr::getSingleton()->playEffect(won ? "win.wav" : "lose.wav");
}

void ScoreUI::showHero() {
  const kesh::HeroMgr& hero = *kesh::HeroMgr::getSingleton();
  // Without a hero, or in the tutorial, the whole node is hidden and its label and icon stay
  // unfilled.
  if (hero.myHero.heroid == 0 || tutorial().isGuiding()) return heroNode_->setVisible(false);
  heroExp_->setString(formatString("+%d", hero.attackexp));
  heroIcon_->setFrame(
      kesh::ImgMgr::getSingleton()->getFrame(formatString("ui_main_icon_%d", kesh::kindOf(hero.myHero.heroid))));
}

void ScoreUI::showPlayers() {
  const kesh::FightScoreInfo& score = state().fightScore;
  playerName_->setString(score.attacker.name);
  rivalName_->setString(score.defender.name);
  // The amounts before the looting, unlike the remainder that ReplayUI shows.
  rivalGold_->setString(intToString(score.defender.gold));
  rivalElixir_->setString(intToString(score.defender.oil));
}

void ScoreUI::showTroopsUsed() {
  std::vector<engine::ControlButton*> cards;
  for (const kesh::FightSoldierInfo& troops : state().usedFightSoldiers) {
    // Gathered first because centring needs the final number of cards; a troop without a card
    // leaves no gap.
    if (engine::ControlButton* card = makeCard(troops)) cards.push_back(card);
  }

  const engine::Size area = troopsView_->getContentSize();
  // Has to use the scale that makeCard sets, or the cards would overlap or stand apart.
  const engine::Size cell = troopCard::size() * kCardScale;
  const float rowWidth = cell.width * static_cast<float>(cards.size());
  // With cells 60 wide in an area of 400, five cards take 300, start at 50 and leave touches off;
  // eight take 480, start at 0 and turn them on. An exact fit counts as not fitting.
  const bool fits = rowWidth < area.width;
  auto* view = engine::ScrollView::create(area);
  view->setDirection(engine::ScrollDirection::Horizontal);
  view->setTouchEnabled(!fits);
  float x = fits ? (area.width - rowWidth) / 2 : 0;
  for (engine::ControlButton* card : cards) {
    card->setPosition(x, (area.height - cell.height) / 2);
    view->addChild(card);
    x += cell.width;
  }
  troopsView_->addChild(view);
}

void ScoreUI::showStars() {
  using namespace engine::actions;
  constexpr float kPopSeconds = 0.3f;
  constexpr float kGrowth = 0.5f;
  // Without stars nothing is lit, and a number above BattleStars::kCount is cut to it.
  for (int number = 1; number <= std::min(state().fightStars, BattleStars::kCount); ++number) {
    engine::Sprite* star = BattleStars::light(*battleStars_, number);
    const float scale = star->getScale();
    // Grows from the star's own scale and returns to it, say 0.8 to 1.3 to 0.8. There is no delay
    // between stars, so they pop together.
    star->runAction(sequence({scaleTo(kPopSeconds, scale + kGrowth), scaleTo(kPopSeconds, scale)}));
  }
}

// A battle just fought and a replay just watched take the same path: the scene stops first, then
// the state begins a replay, and then the forms change places.
void ScoreUI::menuReplayCallback() {
  kesh::PlayerScene::getSingleton()->onStopReplay();
  state().onBeginReplay();
  GameWorld::current()->hideScoreUI();
  GameWorld::current()->showReplayUI();
}

void ScoreUI::menuBackCallback() {
  // A fight has no replay to stop. The second argument of goHome also tells the two apart: true
  // after a fight, false after a replay.
  if (afterReplay_) state().stopReplay();
  GameWorld::current()->hideScoreUI();
  GameWorld::current()->showChgScene(COVER_HOME);
  state().goHome(false, !afterReplay_);
}

bool ScoreUI::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  return MemberBinder(name, node)
      .bind("BattleStars", battleStars_)
      .bind("BattleProgress", battleProgress_)
      .bind("GainGold", gainGold_)
      .bind("GainElixir", gainElixir_)
      .bind("GainCup", gainCup_)
      .bind("CupIcon", cupIcon_)
      .bind("TroopsView", troopsView_)
      .in({"replay_result.ccbi"})
      .bind("RivalName", rivalName_)
      .bind("RivalGold", rivalGold_)
      .bind("RivalElixir", rivalElixir_)
      .bind("PlayerName", playerName_)
      .in({"fight_result.ccbi"})
      .bind("BattleResult", battleResult_)
      .bind("HeroExp", heroExp_)
      .bind("HeroIcon", heroIcon_)
      .bind("HeroNode", heroNode_)
      .bound();
}

engine::ControlCallback ScoreUI::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  return CallbackResolver(this, name)
      .on("menuReplayCallback", &ScoreUI::menuReplayCallback)
      .on("menuBackCallback", &ScoreUI::menuBackCallback)
      .resolved();
}
