/*
 * Builds the game scene and looks after the cover that hides it while another base is fetched.
 * `show` puts the base's layer below the forms and links the two only after `init`, so `gameLayer`
 * is null while the first forms open. The cover is shared with the network client: hiding takes it
 * off the screen, but the pointer is cleared only when its release callback runs, and until then
 * no new cover can open.
 */
#include "GameWorld.h"

#include "GameLayer.h"
#include "Utils/platform/CAppPlatform.h"
#include "engine/app/Director.h"
#include "form/ChgScene.h"
#include "form/MessageUI.h"
#include "kesh/net/HttpClient.h"
#include "kesh/shell/GuideMgr.h"
#include "kesh/shell/ImgMgr.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"

using kesh::LogicInfo;
using kesh::PlayerScene;

void GameWorld::show() {
  auto* scene = engine::Scene::create();
  GameLayer* layer = GameLayer::create();
  scene->addChild(layer);
  GameWorld* world = create();
  scene->addChild(world);
  if (world) world->gameLayer = layer;
  engine::director().runScene(scene);
}

GameWorld* GameWorld::current() { return PlayerScene::getSingleton()->gameWorld; }

GameWorld::GameWorld() = default;

GameWorld::~GameWorld() {
  if (chgScene) {
    // Cleared first, as the callback points to this world and letting go of the cover may run it.
    chgScene->releaseCallback = nullptr;
    kesh::HttpClient::getSingleton()->removeListener(chgScene);
  }
  // A newer world may have registered itself by now, and its entry has to stay.
  if (current() == this) PlayerScene::getSingleton()->gameWorld = nullptr;
}

bool GameWorld::init() {
  if (!Layer::init()) return false;
  setKeypadEnabled(true);
  // Set before the forms are made, so that they find this world from their own `init` on.
  PlayerScene::getSingleton()->gameWorld = this;
  showMainUI();
  showNotifyUI();
  showBuildUI();
  kesh::GuideMgr::getSingleton()->init();
  if (kesh::GuideMgr::getSingleton()->isGuideEnd()) makeOffers();
  LogicInfo::getSingleton()->checkUserCenterBind();
  return true;
}

void GameWorld::makeOffers() {
  const LogicInfo& state = *LogicInfo::getSingleton();
  const kesh::IapGiftInfo& gift = state.iapGift;
  const bool gemsWait = gift.corFlag == kesh::IapGiftInfo::kPayingOut && gift.gotFlag != 1;
  if (gift.corFlag == kesh::IapGiftInfo::kOfferOpen || gemsWait) showGiftUI();
  if (state.adFlag != 0) CAppPlatform::sharedAppPlatform()->showChartBoostAds();
}

void GameWorld::keyBackClicked() {
  if (!LogicInfo::getSingleton()->quitBoxOpen) MessageUI::show(MESSAGE_QUIT, {}, {});
}

void GameWorld::showChgScene(int mode) {
  if (chgScene) return;
  kesh::SheetHold hold({"wars_bg", "wars_map"});
  chgScene = ChgScene::create(mode);
  if (!chgScene) return;
  holdSheets(chgScene.get(), std::move(hold));
  chgScene->releaseCallback = [this] { onReleaseChgScene(); };
  addChild(chgScene, 1);
  if (gameLayer) gameLayer->onChgScene();
}

void GameWorld::hideChgScene() {
  if (chgScene) {
    removeChild(chgScene);
    // Before the server client lets go of the cover, which may end it.
    letGoSheets(chgScene.get());
    kesh::HttpClient::getSingleton()->removeListener(chgScene);
  }
  // Outside the check, so that touches come back even when no cover was up.
  if (gameLayer) gameLayer->clearTouch();
}

void GameWorld::onReleaseChgScene() {
  // Must come before the reset, which clears the pointer that serves as the key. After
  // `hideChgScene` there is nothing left to erase.
  letGoSheets(chgScene.get());
  chgScene.reset();
}
