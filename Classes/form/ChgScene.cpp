/*
 * Covers the screen until another base is ready and then opens the display that suits the game
 * mode. For an opponent's base, the splash time must have passed and "otheruserok" must have
 * arrived; whichever comes second calls onFinish. The replies for a visit, a replay or the
 * player's own base don't wait for the timer.
 */
#include "form/ChgScene.h"

#include <utility>

#include "GameWorld.h"
#include "engine/app/Director.h"
#include "engine/core/Log.h"
#include "form/FormHelpers.h"
#include "helpers/Json.h"
#include "kesh/net/HttpClient.h"
#include "kesh/shell/GuideMgr.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"

namespace {

constexpr float kSplashSeconds = 2.0f;

// Centres the base at half size. A base 2000 wide takes up 1000, so in a window of 1280 it starts
// at x = 640 - 500 = 140.
void showWholeBase() {
  constexpr float kZoom = 0.5f;
  kesh::PlayerScene& scene = *kesh::PlayerScene::getSingleton();
  scene.setScale(kZoom, {});
  const engine::Point centred =
      engine::director().getWinSize().center() - (scene.worldNode->getContentSize() * kZoom).center();
  scene.setPosition(static_cast<int>(centred.x), static_cast<int>(centred.y));
}

}  // namespace

bool ChgScene::init(int mode) {
  if (!addLayout("find_searching.ccbi")) return false;
  // Without them the cover still waits for the new base and opens it; it only says and offers less.
  ENGINE_ASSERT(title_);
  ENGINE_ASSERT(btnBack_);
  kesh::HttpClient::getSingleton()->addListener(this);
  schedule(&ChgScene::OnSplashTimer, kSplashSeconds);
  // Only a search can be called off, and not before the guide has ended.
  showSearch(mode == COVER_SEARCH, mode == COVER_SEARCH && kesh::GuideMgr::getSingleton()->isGuideEnd());
  GameWorld::current()->hideMainUI();
  GameWorld::current()->hideVisitUI();
  return true;
}

bool ChgScene::onProc(const Json::Value& reply) {
  const std::string name = kesh::getString(reply, "cid");
  if (name == "otheruserok") {
    dataReady_ = true;
    if (splashDone_) onFinish();
  } else if (name == "visitotherok" || name == "initok" || name == "replay") {
    // Hiding the cover may drop the last reference to it, and onFinish still has to run on this
    // object.
    const engine::RefPtr<ChgScene> held = this;
    if (GameWorld* world = GameWorld::current()) world->hideChgScene();
    onFinish();
  }
  return true;
}

void ChgScene::OnSplashTimer(float) {
  splashDone_ = true;
  if (dataReady_) onFinish();
}

void ChgScene::onFinish() {
  GameWorld* world = GameWorld::current();
  if (!world) return;
  const kesh::GameMode mode = kesh::LogicInfo::getSingleton()->gameMode;
  switch (mode) {
    case kesh::GAMEMODE_REALATTACK:
      world->showFightUI();
      advanceGuide();
      break;
    case kesh::GAMEMODE_NORMAL:
      world->showMainUI();
      advanceGuide();
      break;
    case kesh::GAMEMODE_VISIT:
      world->showVisitUI();
      break;
    case kesh::GAMEMODE_REPLAY:
      world->showReplayUI();
      break;
    case kesh::GAMEMODE_WAIT:
      // No display opens in this mode, and this path leaves the cover up.
      return showWholeBase();
  }
  // The cover may be gone after this, so the rest uses only locals and singletons.
  world->hideChgScene();
  // Reads and clears the request in one step, so the match window reopens only once.
  if (mode == kesh::GAMEMODE_NORMAL && std::exchange(kesh::PlayerScene::getSingleton()->reopenFindMatch, false)) {
    world->showFindMatchUI();
  }
  showWholeBase();
}

void ChgScene::menuBackCallback() {
  // Hides the button at once, so the search can't be called off twice while the way home is
  // loading.
  showSearch(false, false);
  kesh::LogicInfo::getSingleton()->goHome(false, false);
}

void ChgScene::showSearch(bool title, bool back) {
  if (title_) title_->setVisible(title);
  if (btnBack_) btnBack_->setVisible(back);
}

bool ChgScene::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  return MemberBinder(name, node).bind("Title", title_).bind("BtnBack", btnBack_).bound();
}

engine::ControlCallback ChgScene::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  return CallbackResolver(this, name).on("menuBackCallback", &ChgScene::menuBackCallback).resolved();
}
