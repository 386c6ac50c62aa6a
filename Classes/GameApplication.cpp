/*
 * Ties the app's life cycle to the game: launch readies the platform services and the design size,
 * then runs the boot scene. On leaving the foreground the state is paused before the frames stop;
 * on return the frames start again before `HelloWorld::show` decides whether play goes on or the
 * game starts over. The destructor goes through `willTerminate` too, which closes the barracks
 * form before the state and the chat connection are told of the end.
 */
#include "GameApplication.h"

#include "GameWorld.h"
#include "HelloWorld.h"
#include "Utils/platform/CAppPlatform.h"
#include "Utils/platform/OrvKit.h"
#include "Utils/ui/TextInputDialog.h"
#include "engine/app/Director.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "helpers/DisplayHelpers.h"
#include "kesh/net/SocketClient.h"
#include "kesh/shell/SoundMgr.h"
#include "kesh/state/LogicInfo.h"

GameApplication* GameApplication::current() { return dynamic_cast<GameApplication*>(Application::current()); }

engine::Size GameApplication::designSizeFor(engine::Size window) {
  if (window.width <= 0 || window.height <= 0) return {DESIGN_WIDTH, DESIGN_HEIGHT};
  // The side with pixels to spare grows and the other keeps its design length. For 1920 by 1080, 2
  // is at least 1.6875, so the height stays 640 and the width is cut to 1137; 2048 by 1536 gives
  // 960 by 720.
  if (window.width / DESIGN_WIDTH >= window.height / DESIGN_HEIGHT) {
    return {static_cast<int>(window.width * DESIGN_HEIGHT / window.height), DESIGN_HEIGHT};
  }
  return {DESIGN_WIDTH, static_cast<int>(window.height * DESIGN_WIDTH / window.width)};
}

GameApplication::~GameApplication() {
  engine::audio().end();
  willTerminate();
}

bool GameApplication::didFinishLaunching() {
  OrvKit::sharedKit()->init();
  CAppPlatform::sharedAppPlatform()->initPlatform();
  CAppPlatform::sharedAppPlatform()->bindDeviceUserId();
  engine::setTextDialogOpener(openEditBoxDialog);

  engine::Director& director = engine::director();
  director.view().setDesignSize(designSizeFor(director.view().getFrameSize()));
  director.setFrameInterval(1.0 / 60);

  kesh::LogicInfo::getSingleton()->onResume();
  CAppPlatform::cancelAllNotifications();
  director.runScene(HelloWorld::scene());
  return true;
}

void GameApplication::didEnterBackground() {
  HelloWorld::pause();
  engine::director().stopAnimation();
  SoundMgr::getSingleton()->pauseBackgroundMusic();
}

void GameApplication::willEnterForeground() {
  kesh::LogicInfo::getSingleton()->onResume();
  CAppPlatform::cancelAllNotifications();
  engine::director().startAnimation();
  HelloWorld::show();
  SoundMgr::getSingleton()->resumeBackgroundMusic();
}

void GameApplication::willTerminate() {
  // What the barracks form holds back goes up as its closing sends it, to be sent again at the next start if need be.
  if (GameWorld* world = GameWorld::current()) world->hideBarrackUI();
  kesh::LogicInfo::getSingleton()->onExit();
  kesh::SocketClient::getSingleton()->onExit();
  engine::log("application will terminate!");
}
