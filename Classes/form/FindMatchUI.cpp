/*
 * Runs the attack window: it shows the campaign's progress, counts down to the next life and the
 * next refresh, and starts the search for an opponent. refresh() shows nothing until the
 * campaign's data has arrived, and NOTIFY_PVE_INFO calls it again. The countdowns live in the
 * shared state, each with the clock second at which it was last brought up to date, so time spent
 * with the window shut is taken off at the next update. The map reports a chosen stage through
 * onSelectStage, which slides the loot panel.
 */
#include "form/FindMatchUI.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "GameWorld.h"
#include "engine/Engine.h"
#include "form/AttackChecks.h"
#include "form/BattleStars.h"
#include "form/EnvMapUI.h"
#include "form/MessageUI.h"
#include "helpers/TextHelpers.h"
#include "kesh/Game.h"
#include "kesh/data/EnvMapMgr.h"
#include "kesh/net/HttpClient.h"
#include "kesh/shell/GuideMgr.h"
#include "kesh/state/Arithmetic.h"
#include "kesh/state/LogicInfo.h"

using kesh::state;

namespace {

constexpr int kPriceTag = 1;

/// The bases that the server has prepared for the tutorial's two raids.
struct TutorialOpponent {
  int step;
  int subStep;
  int uid;
};
constexpr TutorialOpponent kTutorialOpponents[] = {{3, 20, 1511}, {9, 20, 1512}};

struct CampaignProgress {
  int stars = 0;
  int maxOpenStage = -1;
};

/// Stages open one after another: those with stars, and the first one without. A bonus stage may be that one.
CampaignProgress countProgress() {
  kesh::EnvMapMgr& stages = *kesh::EnvMapMgr::getSingleton();
  CampaignProgress progress;
  // With stars 3, 2, 0, 0 on stages 0 to 3 and no bonus stage among them, 0 and 1 count, 2 is the
  // first without stars and 3 is skipped: maxOpenStage is 2 and stars is 5.
  bool starlessCounted = false;
  for (int i = 0; i < stages.getEnvStageNums(); ++i) {
    const int id = stages.getEnvStageId(i);
    const kesh::EnvStageInfo* stage = stages.getEnvStageInfo(id);
    if (!stage) continue;
    // Relies on ids that count up from 0 in the order of the list; after a gap, a stage without
    // stars would not be taken as the next.
    const bool isNext = !starlessCounted && id == progress.maxOpenStage + 1;
    if (stage->star <= 0 && !isNext && !EnvMapUI::isOpenBonusStage(id, progress.maxOpenStage)) continue;
    // A bonus stage adds its stars but not its id, since the next stage is found by comparing with
    // this maximum.
    if (!EnvMapUI::isBonusStage(id)) progress.maxOpenStage = std::max(progress.maxOpenStage, id);
    if (stage->star <= 0) starlessCounted = true;
    progress.stars += stage->star;
  }
  return progress;
}

/// Takes the time since the stamp off a countdown, and moves the stamp.
void catchUp(int& secondsLeft, int& stamp) {
  const int now = kesh::clockSecond();
  // With 30 seconds left, a stamp of 1000 and a clock of 1012, 18 remain and the stamp becomes
  // 1012. The result can be negative, which callers must handle.
  secondsLeft = kesh::saturate(int64_t{secondsLeft} - now + std::exchange(stamp, now));
}

// In a tutorial step from the table the search asks for that base by its uid; otherwise it is an
// ordinary one.
void startSearch() {
  for (const TutorialOpponent& opponent : kTutorialOpponents) {
    if (kesh::GuideMgr::getSingleton()->isEquVal(opponent.step, opponent.subStep)) {
      return state().findAttackUserEx(opponent.uid);
    }
  }
  state().findAttackUser();
}

}  // namespace

bool FindMatchUI::init() {
  if (!addModalLayout("find_match.ccbi")) return false;
  envMap = EnvMapUI::create();
  if (!envMap) return false;
  // Comes after the map is made, because a notification leads to refresh(), which writes to
  // envMap.
  startListening();
  mapView_->setContainer(envMap);
  mapView_->setDelegate(this);
  lootInfo_->setPositionY(loweredLootY());
  btnFindMatch->getChildByTag<engine::BitmapLabel>(kPriceTag)->setString(intToString(state().getFindGold()));
  btnLeagueMatch_->getChildByTag<engine::BitmapLabel>(kPriceTag)->setString(
      intToString(state().getLeagueMatchGoldCost()));
  refresh();
  schedule(&FindMatchUI::timeUpdate, 1.0f);
  return true;
}

void FindMatchUI::refresh() {
  lifeNode_->setVisible(false);
  if (!state().pveInfoReceived) return;
  // Runs before the lives are written below, so a life that came back meanwhile is in the number
  // shown.
  timeUpdate();
  const CampaignProgress progress = countProgress();
  envMap->maxOpenStage = progress.maxOpenStage;
  const int allStars = kesh::EnvMapMgr::getSingleton()->getEnvStageNums() * BattleStars::kCount;
  star_->setString(formatString("%d/%d", progress.stars, allStars));
  showLives();
}

void FindMatchUI::showLives() { life_->setString(formatString("%d/%d", state().pveLife, state().pveMaxLife)); }

void FindMatchUI::timeUpdate(float) {
  if (state().pveLife < state().pveMaxLife) regenerateLife();
  // Tested again, as regenerateLife() may just have given the last missing life.
  lifeNode_->setVisible(state().pveLife < state().pveMaxLife);
  if (state().pveResTime <= 0) return;
  catchUp(state().pveResTime, state().pveResClock);
  // The last update can pass zero; it shows 0, and later ones stop at the test above.
  refreshTime_->setString(formatDuration(std::max(state().pveResTime, 0), true));
}

void FindMatchUI::regenerateLife() {
  catchUp(state().pveLifeLastTime, state().pveLifeClock);
  // One life, however long the window was closed.
  if (state().pveLifeLastTime < 0) {
    // Time beyond the period is dropped: with 5 seconds left and 2000 gone, the count restarts at
    // the full pveLifeTime. The server is told, and the life is added here without waiting for its
    // answer.
    state().pveLifeLastTime = state().pveLifeTime;
    kesh::HttpClient::getSingleton()->addPVELife();
    ++state().pveLife;
    showLives();
  }
  lifeTime_->setString(formatDuration(state().pveLifeLastTime, true));
}

void FindMatchUI::addFullLife() {
  constexpr int kSecondsPerGem = 60;
  const int64_t missing = int64_t{state().pveMaxLife} - state().pveLife;
  if (missing <= 0) return;
  // The next life costs the rest of its countdown, the others a full period each, and one gem is
  // added for the rounding. With 3 missing, a period of 600 and 150 left, that is 20 + 2 + 1 = 23.
  const int64_t price =
      (missing - 1) * state().pveLifeTime / kSecondsPerGem + state().pveLifeLastTime / kSecondsPerGem + 1;
  if (state().myInfo.gem.get() < price) {
    MessageUI::show(MESSAGE_NO_GEM, {}, {});
    return;
  }
  const int gems = kesh::saturate(price);
  MessageUI::show(MESSAGE_REFILL_PVE_LIFE, {}, localText("pve_full_life", gems), gems, PENDING_NONE);
}

float FindMatchUI::loweredLootY() const { return std::trunc(mapView_->boundingBox().minY()); }

void FindMatchUI::onSelectStage(int stageId) {
  using namespace engine::actions;
  constexpr float kSlideSeconds = 0.2f;
  constexpr float kGap = 5;
  const engine::Point lowered{lootInfo_->getPositionX(), loweredLootY()};
  const engine::Point raised = lowered + engine::Point(0, lootInfo_->getContentSize().height + kGap);
  // A stage that is not found is treated like a negative id, and the panel stays down.
  const kesh::EnvStageInfo* stage = stageId < 0 ? nullptr : kesh::EnvMapMgr::getSingleton()->getEnvStageInfo(stageId);

  // A slide still running would pull against the new one. Both targets are absolute, so breaking
  // off halfway leaves no offset behind.
  lootInfo_->stopAllActions();
  lootInfo_->runAction(sequence({moveTo(kSlideSeconds, lowered), stage ? moveTo(kSlideSeconds, raised) : nullptr}));
  if (!stage) return;
  lootGold_->setString(intToString(stage->gold));
  lootOil_->setString(intToString(stage->oil));
}

bool FindMatchUI::onNotify(int id, const void*) {
  if (id == kesh::NOTIFY_PVE_INFO) refresh();
  if (id == kesh::NOTIFY_PVE_LIFE) showLives();
  return true;
}

void FindMatchUI::scrollViewDidScroll(engine::ScrollView* view) {
  const float x = view->getContentOffset().x;
  // Holds the map between its two ends: with a minimum of -500, an offset of 30 becomes 0, -200
  // stays and -620 becomes -500.
  view->getContainer()->setPositionX(x >= 0 ? 0 : std::max(x, view->minContainerOffset().x));
}

void FindMatchUI::menuCloseCallback() { GameWorld::current()->hideFindMatchUI(); }

void FindMatchUI::menuFindCallback() {
  if (!requireTroops() || !requireSearchGold()) return;
  kesh::GuideMgr& guide = *kesh::GuideMgr::getSingleton();
  // The shield is asked about only after the tutorial, and no search starts on this path.
  if (guide.isGuideEnd() && state().myInfo.protectLeft > 0) {
    MessageUI::show(MESSAGE_LOSE_SHIELD, {}, localText("have_protect"), PENDING_SHIELDED_SEARCH);
    return;
  }
  GameWorld::current()->showChgScene(COVER_SEARCH);
  startSearch();
  guide.targetControl.reset();
  // Closing the window comes last, and no member is used after it.
  GameWorld::current()->hideFindMatchUI();
}

bool FindMatchUI::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  return MemberBinder(name, node)
      .bind("MapView", mapView_)
      .bind("Star", star_)
      .bind("Life", life_)
      .bind("LifeTime", lifeTime_)
      .bind("RefreshTime", refreshTime_)
      .bind("LifeNode", lifeNode_)
      .bind("BtnAddLife", btnAddLife_)
      .bind("LootInfo", lootInfo_)
      .bind("LootGold", lootGold_)
      .bind("LootOil", lootOil_)
      .bind("BtnFindMatch", btnFindMatch)
      .bind("BtnLeagueMatch", btnLeagueMatch_)
      .bound();
}

engine::ControlCallback FindMatchUI::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  return CallbackResolver(this, name)
      .on("menuAddLifeCallback", &FindMatchUI::menuAddLifeCallback)
      .on("menuCloseCallback", &FindMatchUI::menuCloseCallback)
      .on("menuFindCallback", &FindMatchUI::menuFindCallback)
      .on("menuLeagueCallback", &FindMatchUI::menuLeagueCallback)
      .resolved();
}
