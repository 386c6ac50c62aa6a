#pragma once

#include <string>

#include "engine/scene/Layer.h"
#include "kesh/shell/StateListener.h"

class LoadingUI;
class LogoUI;

/// Every run and every restart begins here: the logo, then a loading screen that covers the reading of the boot
/// sheets and the login. The game scene takes over once the player's state is complete.
class HelloWorld : public engine::Layer, public kesh::StateListener, public kesh::NetListener {
 public:
  static HelloWorld* create() { return engine::create<HelloWorld>(); }
  /// A new scene that holds a new boot layer.
  static engine::Scene* scene();

  /// The app goes to the background.
  static void pause();
  /// The app is back: it goes on after a short absence, and restarts after a long one.
  static void show();
  /// Ends and reports a live attack, drops the session and the base, and starts again with a new boot scene.
  static void showEx();

  bool init() override;
  void onEnter() override;
  void onExit() override;

  void onIdle(float seconds);
  bool onProc(const Json::Value& reply) override;
  bool onNotify(int, const void*) override { return true; }

  void showLogoUI();
  void hideLogoUI();
  void showLoadingUI();
  void hideLoadingUI();

  // Hooks that nothing calls.
  void OnLogoStart(float) { unschedule(&HelloWorld::OnLogoStart); }
  void chg2Game() {}

 private:
  void onLogoEnd();
  void onAsyncLoad();

  LogoUI* logoUI_ = nullptr;
  LoadingUI* loadingUI_ = nullptr;
  bool logoOver_ = false;
  std::string shownLoadingText_;
};

/// A signal handler that nothing installs.
inline void custom_handle(int) {}
