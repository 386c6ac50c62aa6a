/*
 * Runs the display of an attack from scouting to the result screen. `init` picks the first phase;
 * from then on `MutUpdate` drives the clocks each frame, while `onNotify` brings in loot, stars,
 * drops and the end of the attack. `chgMode` turns scouting into battle when the time runs out or
 * a troop is dropped. `refreshInfo` redraws purses and progress from the game state, and
 * `refreshPending_` carries a held-back redraw over to a later frame.
 */
#include "form/FightUI.h"

#include <algorithm>
#include <utility>

#include "GameWorld.h"
#include "engine/Engine.h"
#include "form/AttackChecks.h"
#include "form/FormHelpers.h"
#include "form/MessageUI.h"
#include "helpers/DisplayHelpers.h"
#include "helpers/ServerClock.h"
#include "helpers/TextHelpers.h"
#include "kesh/Game.h"
#include "kesh/shell/GuideMgr.h"
#include "kesh/shell/SoundMgr.h"
#include "kesh/state/Arithmetic.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"

using kesh::LogicInfo;
using kesh::state;

namespace {

constexpr int kScoutingSeconds = 30;
constexpr int kBattleSeconds = kesh::PlayerScene::kBattleMs / kMsPerSecond;
constexpr int kWarningSeconds = 3;
constexpr int kRefreshHoldMs = 1000;
constexpr float kSkillTickSeconds = 0.1f;
constexpr float kExitSeconds = 2.0f;
constexpr int kPriceTag = 1;

struct TutorialTip {
  int step;
  const char* key;
};
constexpr TutorialTip kTutorialTips[] = {{3, "guide_10"}, {9, "guide_20"}};

bool isCampaign() { return state().pvpFight == LogicInfo::kCampaignFight; }

/// Says whether the whole seconds are due to be shown. Every frame loses its fraction of a millisecond, so the clock
/// runs a little fast; time spent away counts in whole milliseconds.
bool countDown(int& msLeft, float seconds, int awayMs, int fullSeconds) {
  // From 30000, a frame of 16 ms leaves 29984, so 29 is due. Nothing more is due until 28999 turns
  // it into 28. The test for the full time makes the first call report even if no second has
  // passed.
  const int before = msLeft / kMsPerSecond;
  msLeft = static_cast<int>(static_cast<float>(msLeft) - seconds * kMsPerSecond) - awayMs;
  return before == fullSeconds || msLeft / kMsPerSecond != before;
}

}  // namespace

bool FightUI::init() {
  SoundMgr::getSingleton()->stopBackgroundMusic();
  if (!addLayout("fight.ccbi", &animations_)) return false;
  // Only after the layout is bound, since notifications are answered by changing its nodes.
  startListening();
  btnFindMatch_->getChildByTag<engine::BitmapLabel>(kPriceTag)->setString(intToString(state().getFindGold()));
  buildTroopBar();
  buildHeroButtons();
  hideWhatDoesNotApply();
  state().fightGemsUsed = 0;
  // No drop has happened yet, so a campaign, which starts in battle, begins its record here.
  chgMode(isCampaign() ? Phase::Battle : Phase::Scouting, false);
  refreshInfo();
  schedule(&FightUI::MutUpdate);
  schedule(&FightUI::onTimer, kSkillTickSeconds);
  return true;
}

void FightUI::hideWhatDoesNotApply() {
  for (const TutorialTip& tip : kTutorialTips) {
    if (!kesh::GuideMgr::getSingleton()->isEquVal(tip.step)) continue;
    btnEndBattle_->setVisible(false);
    btnFindMatch_->setVisible(false);
    dropSoldierTip_->setString(localText(tip.key));
  }
  if (isCampaign()) {
    battleTime_->setVisible(false);
    battleTimeTip_->setVisible(false);
    cupNode_->setVisible(false);
  }
  // A revenge has a fixed opponent, so no other can be searched for.
  if (state().revengeLogId > 0) btnFindMatch_->setVisible(false);
}

void FightUI::chgMode(Phase phase, bool dropped) {
  phase_ = phase;
  if (phase == Phase::Scouting) {
    msLeft_ = kScoutingSeconds * kMsPerSecond;
    // Marks the latest return as counted, so that an absence from before the scouting is not taken
    // off its time.
    countedResume_ = state().resumeTime;
    SoundMgr::getSingleton()->playBackgroundMusic("fight_start.wav");
    return;
  }
  battleTimeTip_->setString("Battle ends in:");
  btnFindMatch_->setVisible(false);
  dropSoldierTip_->setVisible(false);
  // Skipped after a drop, which has begun the record already; otherwise it would be begun twice.
  if (!dropped) state().beginFight();
  msLeft_ = kesh::PlayerScene::kBattleMs;
  SoundMgr::getSingleton()->playBackgroundMusic("fight_back.wav");
}

void FightUI::MutUpdate(float seconds) {
  // Tried each frame until the hold is over; `refreshInfo` clears the flag once it draws.
  if (refreshPending_) refreshInfo();
  if (!isCampaign()) phase_ == Phase::Scouting ? countScoutingDown(seconds) : showBattleTime();
  if (kesh::PlayerScene::getSingleton()->isHeroDie()) onHeroDead();
}

void FightUI::countScoutingDown(float seconds) {
  // The first frame after a return is as short as any: the absence comes on top of it.
  if (countDown(msLeft_, seconds, takeAbsenceMs(), kScoutingSeconds) && msLeft_ >= 0) {
    const int secondsLeft = msLeft_ / kMsPerSecond;
    // The timeline is started only while none is running, so the changes to 2 and 1 do not restart
    // a countdown that began at 3.
    if (secondsLeft <= kWarningSeconds && animations_->getRunningTimeline().empty()) {
      animations_->runTimeline("attack_countdown");
    }
    battleTime_->setString(formatDuration(secondsLeft, true));
  }
  // Stands outside the test for a due second: going from 400 to -50 ms shows 0 whole seconds both
  // times, yet the battle must begin.
  if (msLeft_ <= 0) chgMode(Phase::Battle, false);
}

int FightUI::takeAbsenceMs() {
  const LogicInfo& game = state();
  // `exchange` stores the new return and yields the old one. Equal values mean that no return has
  // happened since, so each absence is taken off once: 12 seconds away give 12000 here and 0 on
  // the next call.
  if (std::exchange(countedResume_, game.resumeTime) == game.resumeTime || game.pauseTime <= 0) return 0;
  // The seconds that the state measured from the pause to the return, which the battle's clock catches up on too. More
  // than the whole scouting ends it all the same.
  return std::clamp(kesh::secondsBetween(game.pauseTime, game.resumeTime), 0, kScoutingSeconds) * kMsPerSecond;
}

// The scene counts the battle's time in the battle's steps, and ends the battle in the step that uses it up, after
// the fighting and before the shots land, as its replay does.
void FightUI::showBattleTime() {
  const int before = msLeft_ / kMsPerSecond;
  msLeft_ = std::max(kesh::PlayerScene::getSingleton()->battleTimeLeft(), 0);
  // `chgMode` sets the clock to the full time without drawing it. The first test gets that value
  // onto the label, although no second has passed yet.
  if (before == kBattleSeconds || msLeft_ / kMsPerSecond != before) {
    battleTime_->setString(formatDurationMs(msLeft_, true));
  }
}

bool FightUI::isRefreshHeld() const {
  return refreshStamp_ != 0 && !kesh::hasLocalTimePassed(refreshStamp_, kRefreshHoldMs);
}

void FightUI::refreshInfo() {
  if (isRefreshHeld()) return;
  // Set by the first drawing alone, so the hold happens once. With a first refresh at 5000, calls
  // up to about 6000 return early and all later ones draw.
  if (refreshStamp_ == 0) refreshStamp_ = kesh::getCurTime();
  refreshPending_ = false;

  const kesh::UserInfo& own = state().myInfo;
  const kesh::UserInfo& rival = state().otherInfo;
  const kesh::FightScoreInfo& score = state().fightScore;
  // This runs for every blow on a storage, and a name is drawn afresh whenever it is set.
  if (rivalName_->getString() != rival.name) rivalName_->setString(rival.name);
  rivalGold_->setString(intToString(rival.gold));
  rivalElixir_->setString(intToString(rival.oil));
  // The two ends of what is at stake: the cups for a full row of stars and those for none.
  winCup_->setString(intToString(state().countWarCup(BattleStars::kCount)));
  loseCup_->setString(intToString(state().countWarCup(0)));
  gold_.show(own.gold, score.gold, own.maxGold);
  elixir_.show(own.oil, score.oil, own.maxOil);
  battleProgress_->setString(destructionText(score));
  stars_.follow(score.destroyRate);
}

void FightUI::Purse::show(int own, int looted, int capacity) {
  // Summed in 64 bits so that two large amounts cannot overflow, then held to the capacity: 900
  // owned and 300 looted show as 1000 when the storage holds 1000.
  const auto shown = static_cast<int>(std::min<int64_t>(int64_t{own} + looted, capacity));
  const bool pulsing = pulse && !pulse->isDone();
  // Compares with the text still on the label, so it must run before the label is set. A throb in
  // progress is left to finish: `setChgAni` takes the icon's present place and scale as its
  // resting ones, and would fix them in mid-movement.
  if (looted > 0 && shown != parseInt(amount->getString()) && !pulsing) pulse = setChgAni(*icon);
  amount->setString(intToString(shown));
  maximum->setString(intToString(capacity));
  setProgressBar(bar, fractionOf(shown, capacity));
}

engine::Action* FightUI::setChgAni(engine::Sprite& icon) {
  using namespace engine::actions;
  constexpr float kGrowth = 0.1f;
  constexpr float kSeconds = 0.08f;
  constexpr int kBeats = 3;
  const engine::Point home = icon.getPosition();
  // Moves the icon by half of what it grows, so that it swells about its middle: one 40 wide gains
  // 4 and shifts by 2.
  const engine::Point shifted = home - (icon.getContentSize() * kGrowth).center();
  const float scale = icon.getScale();
  icon.runAction(repeat(sequence({moveTo(kSeconds, shifted), moveTo(kSeconds, home)}), kBeats));
  // Both actions last equally long, 3 beats of 0.16 seconds, so the returned one tells when the
  // whole throb is over.
  return icon.runAction(repeat(sequence({scaleTo(kSeconds, scale + kGrowth), scaleTo(kSeconds, scale)}), kBeats));
}

bool FightUI::onNotify(int id, const void*) {
  switch (id) {
    case kesh::NOTIFY_FIGHT_INFO:
      // Set before the call, so that a refresh refused by the hold is made up for by `MutUpdate`.
      refreshPending_ = true;
      refreshInfo();
      break;
    case kesh::NOTIFY_DROP_SOLDIER:
      // Only the first drop changes the phase; later ones find the battle running and must not
      // reset its clock.
      if (phase_ == Phase::Scouting) chgMode(Phase::Battle, true);
      onTroopDropped();
      break;
    case kesh::NOTIFY_ATTACK_END:
      state().onStopAttack(false);
      // Leaves the battlefield on show for two seconds before the result screen, whereas `end`
      // goes there at once.
      schedule(&FightUI::exit, kExitSeconds);
      break;
    case kesh::NOTIFY_OTHER_READY:
      refreshInfo();
      break;
    case kesh::NOTIFY_ADD_STAR:
      stars_.addStar();
      break;
    case kesh::NOTIFY_HERO_REFILL:
      onHeroRefilled();
      break;
    default:
      break;
  }
  return true;
}

void FightUI::exit(float) {
  // Closes the question that `menuEndFightCallback` may have left open, before the result screen
  // comes up.
  state().onNotify(MESSAGE_END_BATTLE, kesh::toNotifyData(MessageCloseCode));
  GameWorld::current()->hideFightUI();
  GameWorld::current()->showScoreUI();
}

void FightUI::end() {
  state().onStopAttack(false);
  exit();
}

void FightUI::menuEndFightCallback() {
  // A fight under way is ended only after a confirmation. Before it has started, the player goes
  // straight home and no result is shown.
  if (state().fightStarted) {
    MessageUI::show(MESSAGE_END_BATTLE, {}, {});
    return;
  }
  GameWorld::current()->hideFightUI();
  GameWorld::current()->showChgScene(COVER_HOME);
  state().goHome(false, true);
}

void FightUI::menuFindCallback() {
  if (!requireSearchGold()) return;
  GameWorld::current()->showChgScene(COVER_SEARCH);
  state().findAttackUser();
  GameWorld::current()->hideFightUI();
}

bool FightUI::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  return MemberBinder(name, node)
      .bind("RivalName", rivalName_)
      .bind("RivalGold", rivalGold_)
      .bind("RivalElixir", rivalElixir_)
      .bind("WinCup", winCup_)
      .bind("LoseCup", loseCup_)
      .bind("PlayerGold", gold_.amount)
      .bind("PlayerMaxGold", gold_.maximum)
      .bind("IconGold", gold_.icon)
      .bind("ProgressGold", gold_.bar)
      .bind("PlayerElixir", elixir_.amount)
      .bind("PlayerMaxElixir", elixir_.maximum)
      .bind("IconElixir", elixir_.icon)
      .bind("ProgressElixir", elixir_.bar)
      .bind("BattleTime", battleTime_)
      .bind("BattleTimeTip", battleTimeTip_)
      .bind("DropSoldierTip", dropSoldierTip_)
      .bind("BattleProgress", battleProgress_)
      .bind("BattleStars", stars_.row)
      .bind("CupNode", cupNode_)
      .bind("TroopsView", troopsView_)
      .bind("BtnEndBattle", btnEndBattle_)
      .bind("BtnFindMatch", btnFindMatch_)
      .bind("BtnHero", btnHero_)
      .bindNumbered("Skill", skillButtons_)
      .in({"fight_clan_item.ccbi"})
      .bind("BtnClanSoldier", btnClanSoldier_)
      .bound();
}

engine::ControlCallback FightUI::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  return CallbackResolver(this, name)
      .on("menuEndFightCallback", &FightUI::menuEndFightCallback)
      .on("menuFindCallback", &FightUI::menuFindCallback)
      .on("menuHeroCallback", &FightUI::menuHeroCallback)
      .on("menuSkill1Callback", &FightUI::menuSkill1Callback)
      .on("menuSkill2Callback", &FightUI::menuSkill2Callback)
      .on("menuSkill3Callback", &FightUI::menuSkill3Callback)
      .on("menuClanSoldierCallback", &FightUI::menuClanSoldierCallback)
      .resolved();
}
