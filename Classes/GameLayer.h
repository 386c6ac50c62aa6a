#pragma once

#include <map>

#include "engine/scene/Layer.h"

/// Milliseconds without a touch until the session times out.
extern int m_timesOut;
/// Gives the player the whole idle time again, as every touch does.
void restartIdleTimeOut();

/// A finger on the base, in whole design points.
struct _TouchNode {
  int id = 0;
  int x = 0;
  int y = 0;
  int startX = 0;
  int startY = 0;
};

/// Lies under all the forms, with the base on it. It drives each frame of play, and makes gestures of the fingers
/// that no form took: touch, drag and release with one, zoom with two.
class GameLayer : public engine::Layer {
 public:
  static GameLayer* create() { return engine::create<GameLayer>(); }
  ~GameLayer() override;
  bool init() override;

  void onIdle(float seconds);

  /// Another base is about to be fetched: touches are ignored until `clearTouch`.
  void onChgScene();
  /// Forgets the fingers that are down.
  void clearTouch();

  void ccTouchesBegan(engine::Touches touches) override;
  void ccTouchesMoved(engine::Touches touches) override;
  void ccTouchesEnded(engine::Touches touches) override;
  void ccTouchesCancelled(engine::Touches touches) override;

  /// By touch id.
  std::map<int, _TouchNode> touchPoints;

 private:
  bool takesTouches() const;
  void startPinch();
  void movePinch();
  void lift(engine::Touches touches);
  void forget(engine::Touches touches);
  void continueWithRemainingFingers();

  float pinchStartDistance_ = 0;
  float pinchStartScale_ = 1;
  bool touchesIgnored_ = false;
};

/// Sees every touch ahead of the forms, and only restarts the idle time-out.
class TouchLayer : public engine::Layer {
 public:
  static TouchLayer* create() { return engine::create<TouchLayer>(); }
  bool init() override;

  void registerWithTouchDispatcher() override;
  bool ccTouchBegan(engine::Touch* touch) override;
};
