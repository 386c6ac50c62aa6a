/*
 * Shows the loot, destruction, stars and remaining time of a replay, read from the shared fight
 * score in state(). Notifications redraw the figures or add a star, and the one for the end of the
 * replay swaps this form for the result. The clock runs apart from them: it ignores frames until
 * setBattleTime gives it a length, and then updateBattleTime counts it down.
 */
#include "form/ReplayUI.h"

#include <algorithm>

#include "GameWorld.h"
#include "engine/Engine.h"
#include "helpers/ServerClock.h"
#include "helpers/TextHelpers.h"
#include "kesh/Game.h"
#include "kesh/shell/SoundMgr.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"

using kesh::state;

namespace {

/// In 64 bits, because what there was comes from another player's record.
std::string leftOver(int64_t atStart, int64_t looted) { return std::to_string(atStart - looted); }

}  // namespace

bool ReplayUI::init() {
  SoundMgr::getSingleton()->stopBackgroundMusic();
  SoundMgr::getSingleton()->playBackgroundMusic("fight_back.wav");
  // The labels are bound while the layout loads, so listening and writing text have to come after
  // it.
  if (!addLayout("replay.ccbi")) return false;
  startListening();
  rivalName_->setString(state().fightScore.defender.name);
  playerName_->setString(state().fightScore.attacker.name);
  refreshInfo();
  return true;
}

void ReplayUI::setBattleTime(int ms) {
  msLeft_ = ms;
  msGathered_ = 0;
  battleTime_->setString(formatDurationMs(ms, true));
}

// Frames are summed until they pass kMsPerSecond, so the text is not rebuilt for each one. From
// 180000 ms with frames of 16 ms, the 63rd brings the sum to 1008 and the label is set from
// 178992. A sum beyond what is left ends at 0, and later frames are ignored.
void ReplayUI::updateBattleTime(int ms) {
  if (msLeft_ <= 0) return;
  msGathered_ += ms;
  if (msGathered_ > kMsPerSecond) setBattleTime(std::max(msLeft_ - msGathered_, 0));
}

void ReplayUI::refreshInfo() {
  const kesh::FightScoreInfo& score = state().fightScore;
  // The rival's figure is what remains: 5000 gold with 1200 taken shows 3800, beside a gain of
  // 1200.
  rivalGold_->setString(leftOver(score.defender.gold, score.gold));
  rivalElixir_->setString(leftOver(score.defender.oil, score.oil));
  gainGold_->setString(intToString(score.gold));
  gainElixir_->setString(intToString(score.oil));
  battleProgress_->setString(destructionText(score));
  stars_.follow(score.destroyRate);
}

bool ReplayUI::onNotify(int id, const void*) {
  if (id == kesh::NOTIFY_FIGHT_INFO) {
    refreshInfo();
  } else if (id == kesh::NOTIFY_ADD_STAR) {
    stars_.addStar();
  } else if (id == kesh::NOTIFY_REPLAY_END) {
    GameWorld::current()->hideReplayUI();
    GameWorld::current()->showScoreUI();
  }
  return true;
}

void ReplayUI::menuSpeedCallback() {
  constexpr int kSpeedTag = 1;
  kesh::PlayerScene& scene = *kesh::PlayerScene::getSingleton();
  // Round the three speeds; a speed that none of them set is left alone.
  if (scene.replaySpeed == 1 || scene.replaySpeed == 2) {
    scene.setReplaySpeed(scene.replaySpeed * 2);
  } else if (scene.replaySpeed == 4) {
    scene.setReplaySpeed(1);
  }
  // Read back from the scene, so the label shows the speed in force even when the press changed
  // nothing.
  btnReplaySpeed_->getChildByTag<engine::BitmapLabel>(kSpeedTag)->setString(formatString("X %d", scene.replaySpeed));
}

// Leaves without showing the result. goHome gets the same arguments as when ScoreUI is left after
// a replay.
void ReplayUI::menuBackCallback() {
  state().stopReplay();
  GameWorld::current()->hideReplayUI();
  GameWorld::current()->showChgScene(COVER_PLAIN);
  state().goHome(false, false);
}

bool ReplayUI::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  return MemberBinder(name, node)
      .bind("RivalName", rivalName_)
      .bind("RivalGold", rivalGold_)
      .bind("RivalElixir", rivalElixir_)
      .bind("PlayerName", playerName_)
      .bind("GainGold", gainGold_)
      .bind("GainElixir", gainElixir_)
      .bind("BattleStars", stars_.row)
      .bind("BattleProgress", battleProgress_)
      .bind("BattleTime", battleTime_)
      .bind("BtnReplaySpeed", btnReplaySpeed_)
      .bound();
}

engine::ControlCallback ReplayUI::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  return CallbackResolver(this, name)
      .on("menuBackCallback", &ReplayUI::menuBackCallback)
      .on("menuSpeedCallback", &ReplayUI::menuSpeedCallback)
      .resolved();
}
