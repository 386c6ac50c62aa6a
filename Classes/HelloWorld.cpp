#include "HelloWorld.h"

#include <utility>

#include "GameWorld.h"
#include "Utils/platform/CAppPlatform.h"
#include "engine/app/Director.h"
#include "form/LoadingUI.h"
#include "form/LogoUI.h"
#include "helpers/Json.h"
#include "helpers/ServerClock.h"
#include "kesh/data/CSVMgr.h"
#include "kesh/data/ResConfig.h"
#include "kesh/effects/AniObjMgr.h"
#include "kesh/net/HttpClient.h"
#include "kesh/net/SocketClient.h"
#include "kesh/shell/GuideMgr.h"
#include "kesh/shell/ImgMgr.h"
#include "kesh/shell/SoundMgr.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"

using kesh::HttpClient;
using kesh::ImgMgr;
using kesh::LogicInfo;

namespace {

// The longest absences after which the game goes on, in seconds.
constexpr int kLongestAbsenceInAttack = 29;
constexpr int kLongestAbsence = 59;

// How far the loading bar gets.
constexpr float kProgressOfSheets = 0.7f;
constexpr float kProgressOfSavedActions = 0.8f;

void queueFirstSheets() {
  ImgMgr& images = *ImgMgr::getSingleton();
  for (const char* sheet :
       {"game_ui", "building001", "building002", "building003", "building004", "person004", "scenemov001"}) {
    images.addAsyncImg(sheet);
  }
  if (kesh::isArtSetOne()) images.addAsyncImg("scenemov002");
  images.addAsyncImg("barrack");
  images.addAsyncImg("clan_icon");
}

}  // namespace

engine::Scene* HelloWorld::scene() {
  auto* scene = engine::Scene::create();
  scene->addChild(create());
  return scene;
}

void HelloWorld::pause() { LogicInfo::getSingleton()->onPause(); }

void HelloWorld::show() {
  LogicInfo& state = *LogicInfo::getSingleton();
  // The store's own screens send the app to the background, and a restart would lose the payment's result.
  if (!state.wasPaused || state.purchasingId != -1) return;

  const int64_t absence = getServerSeconds() - state.pauseTime;
  if (state.isRealAttackMode()) {
    if (absence <= kLongestAbsenceInAttack) return;
  } else if (state.gameMode != kesh::GAMEMODE_WAIT && absence <= kLongestAbsence) {
    state.onInitShownTroophousingSoldier();
    return;
  }
  showEx();
}

void HelloWorld::showEx() {
  LogicInfo& state = *LogicInfo::getSingleton();
  // Whatever restarts the game, a long absence or a box after the network was given up, the battle under way ends
  // and counts as it stands, with the loot on screen.
  state.abandonAttack();
  // What the barracks form holds back goes up as its closing sends it. The requests outlive the reset: those that are
  // not answered by then go up again after the next login.
  if (GameWorld* world = GameWorld::current()) world->hideBarrackUI();
  state.pauseTime = 0;
  // The base that the server sends is up to date, and must not catch up on the absence again.
  state.awayTime = 0;
  state.resetAll();
  kesh::PlayerScene::getSingleton()->clearScene();

  // The old scene lasts until the next frame, in which its timers would find no base and no form manager.
  if (engine::Scene* old = engine::director().getRunningScene()) old->cleanup();
  engine::director().runScene(scene());
  if (state.adFlag != 0) CAppPlatform::sharedAppPlatform()->showChartBoostAds();
}

bool HelloWorld::init() {
  kesh::SocketClient::getSingleton()->init();
  startListening();
  if (!Layer::init()) return false;

  kesh::ResConfig::getSingleton();
  kesh::CSVMgr::getSingleton();
  ImgMgr::getSingleton()->load("imgmgr.csv");
  kesh::AniObjMgr::getSingleton()->load("aniobj.csv");
  LogicInfo::getSingleton()->loadingText = "Loading...";
  queueFirstSheets();
  SoundMgr::getSingleton()->init();
  kesh::GuideMgr::getSingleton()->subStep = 0;
  kesh::PlayerScene::getSingleton()->gameWorld = nullptr;

  schedule(&HelloWorld::onIdle);
  return true;
}

void HelloWorld::onEnter() {
  Layer::onEnter();
  showLogoUI();
}

void HelloWorld::onExit() {
  removeAllChildren();
  logoUI_ = nullptr;
  loadingUI_ = nullptr;
  Layer::onExit();
}

void HelloWorld::onIdle(float seconds) {
  if (!logoOver_) {
    if (!logoUI_ || logoUI_->done) onLogoEnd();
    return;
  }
  HttpClient::getSingleton()->onIdle();
  ImgMgr::getSingleton()->onIdle_Load(seconds);

  const std::string& text = LogicInfo::getSingleton()->loadingText;
  if (loadingUI_ && text != shownLoadingText_) {
    shownLoadingText_ = text;
    loadingUI_->refreshLoadingState(text);
  }
}

void HelloWorld::onLogoEnd() {
  logoOver_ = true;
  HttpClient* client = HttpClient::getSingleton();
  releaseCallback = [client] { client->onHelloWorldRelease(); };
  client->heldBootScene = this;
  client->addListener(this);
  ImgMgr::getSingleton()->startAsyncLoad({this, &HelloWorld::onAsyncLoad});
  hideLogoUI();
  showLoadingUI();
}

void HelloWorld::onAsyncLoad() {
  const ImgMgr& images = *ImgMgr::getSingleton();
  LogicInfo& state = *LogicInfo::getSingleton();
  if (std::cmp_less(images.loadedCount, images.asyncList.size())) {
    const float share = static_cast<float>(images.loadedCount) / static_cast<float>(images.asyncList.size());
    state.onNotifyLoading(share * kProgressOfSheets);
    return;
  }

  state.onNotifyLoading(kProgressOfSheets);
  HttpClient& client = *HttpClient::getSingleton();
  if (state.savedUid == 0) {
    client.reg();
  } else if (client.load()) {
    state.onNotifyLoading(kProgressOfSavedActions);
  } else {
    client.login();
  }
}

bool HelloWorld::onProc(const Json::Value& reply) {
  if (kesh::getString(reply, "cid") != "initok") return true;
  HttpClient& client = *HttpClient::getSingleton();
  if (client.loadState == HttpClient::LOAD_PENDING) {
    client.onProcLoad();
    return true;
  }
  if (client.loadState == HttpClient::LOAD_REPLAYING) client.loadState = HttpClient::LOAD_EMPTY;
  client.removeListener(this);
  GameWorld::show();
  return true;
}

void HelloWorld::showLogoUI() {
  ImgMgr::getSingleton()->addSpriteFrames("game_title");
  logoUI_ = LogoUI::create();
  addChild(logoUI_, 1);
}

void HelloWorld::hideLogoUI() { removeChild(std::exchange(logoUI_, nullptr)); }

void HelloWorld::showLoadingUI() {
  ImgMgr::getSingleton()->addSpriteFrames("loading");
  loadingUI_ = LoadingUI::create();
  addChild(loadingUI_, 1);
}

void HelloWorld::hideLoadingUI() {
  ImgMgr::getSingleton()->removeRes("loading");
  removeChild(std::exchange(loadingUI_, nullptr));
}
