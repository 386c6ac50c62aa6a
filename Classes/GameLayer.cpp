/*
 * Plays the base frame by frame and turns raw touches into calls on the player scene. Each frame
 * polls the network client, counts down the idle time, advances the base and sends the keep-alive
 * when it is due. Fingers are kept by id in `touchPoints`, and their number picks the gesture: one
 * drags or drops, two zoom, and more do nothing until some of them lift. The drop marks lie on the
 * scene, which shares them with this layer. While touches are refused, lifted fingers are only
 * taken off the list.
 */
#include "GameLayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/app/Director.h"
#include "engine/ui/ControlButton.h"
#include "form/MessageUI.h"
#include "helpers/ServerClock.h"
#include "helpers/TextHelpers.h"
#include "kesh/Game.h"
#include "kesh/net/HttpClient.h"
#include "kesh/shell/GuideMgr.h"
#include "kesh/shell/ImgMgr.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"

using kesh::scene;
using kesh::state;

int m_timesOut = 0;

namespace {

constexpr int kIdleTimeOutMs = 300000;
constexpr int kKeepAliveSeconds = 60;
/// A finger that strays further than this is dragging, not holding.
constexpr int kHoldSlack = 10;
constexpr int kTouchHookPriority = -99999;

engine::Point pointOf(const _TouchNode& finger) { return {finger.x, finger.y}; }

void countIdleTime(float ms) {
  // In an attack, or while the time-out message is the current one, the count stands still; it
  // does not start over.
  if (state().isAttackMode() || state().msgKind == MESSAGE_TIMES_OUT) return;
  // The cut to whole milliseconds shortens the wait a little: 300000 less 16.7 is 299983.3, which
  // leaves 299983.
  m_timesOut = static_cast<int>(static_cast<float>(m_timesOut) - ms);
  if (m_timesOut > 0) return;
  MessageUI::show(MESSAGE_TIMES_OUT, localText("times_out_title"), localText("times_out_message"));
  restartIdleTimeOut();
}

/// The first frame after a resume also plays the time that was spent in the background.
void tickBase(float ms) {
  // A store payment may keep the game waiting for any time, and the frame's length has to fit 32 bits.
  constexpr int kLongestAbsenceSeconds = 24 * 24 * 60 * 60;
  // Taking the absence also zeroes it, so a single frame catches up on it. The cap of 24 days
  // comes to 2073600000 ms, below the 2147483647 that 32 bits hold; 25 days would be past it.
  const int absence = std::clamp(std::exchange(state().awayTime, 0), 0, kLongestAbsenceSeconds);
  scene().onFrame(ms, absence * kMsPerSecond);
}

void keepAlive() {
  const int64_t now = getServerSeconds();
  // Measured by the server's clock and not by counting frames, so a long absence is followed by
  // one request, not by one for each minute missed.
  if (now - state().lastKeepAliveTime < kKeepAliveSeconds) return;
  state().lastKeepAliveTime = static_cast<int>(now);
  kesh::HttpClient::getSingleton()->keeplive(false);
  scene().onRefurbishBuilding();
}

/// Readies the base for the next finger.
void resetDropMarks() {
  scene().dropOnRelease = true;
  scene().dropRepeated = false;
  scene().dropArmed = true;
  scene().touchDown = false;
}

}  // namespace

void restartIdleTimeOut() { m_timesOut = kIdleTimeOutMs; }

// The callback holds a bare pointer to this layer and must not outlive it.
GameLayer::~GameLayer() { state().setClearTouchFunc(nullptr); }

bool GameLayer::init() {
  if (!Layer::init()) return false;
  // These two sheets served the logo and loading forms of the boot scene.
  kesh::ImgMgr::getSingleton()->removeRes("loading");
  kesh::ImgMgr::getSingleton()->removeRes("game_title");
  state().setClearTouchFunc([this] { clearTouch(); });

  const engine::Size window = engine::director().getWinSize();
  scene().init(static_cast<int>(window.width), static_cast<int>(window.height));
  addChild(scene().worldNode, 0);
  addChild(kesh::GuideMgr::getSingleton(), -1);
  addChild(TouchLayer::create());

  setTouchEnabled(true);
  schedule(&GameLayer::onIdle);
  restartIdleTimeOut();
  return true;
}

void GameLayer::onIdle(float seconds) {
  const float ms = seconds * kMsPerSecond;
  kesh::HttpClient::getSingleton()->onIdle();
  countIdleTime(ms);
  tickBase(ms);
  keepAlive();
}

void GameLayer::onChgScene() {
  // Fingers that are down now stay on the list; `forget` takes them off if they lift before
  // `clearTouch` comes.
  touchesIgnored_ = true;
  state().onChangeScene();
}

void GameLayer::clearTouch() {
  // A finger still on the glass becomes unknown: its moves find no entry, and it counts again only
  // once it is put down anew.
  touchPoints.clear();
  touchesIgnored_ = false;
}

bool GameLayer::takesTouches() const { return !touchesIgnored_ && !engine::ControlButton::isAnyHeld(); }

void GameLayer::ccTouchesBegan(engine::Touches touches) {
  if (!takesTouches()) return;
  for (const engine::Touch* touch : touches) {
    const int x = static_cast<int>(touch->location.x);
    const int y = static_cast<int>(touch->location.y);
    // An id that is already listed keeps its old starting point.
    touchPoints.try_emplace(touch->id, _TouchNode{touch->id, x, y, x, y});
  }
  scene().touchDown = true;

  if (touchPoints.size() == 1) {
    const _TouchNode& finger = touchPoints.begin()->second;
    scene().onTouchBegan(finger.x, finger.y);
  } else if (touchPoints.size() > 1) {
    scene().dropOnRelease = false;
    // A third finger leaves the pinch as it was measured, and moves are then ignored until the
    // count is back at two or one.
    if (touchPoints.size() == 2) startPinch();
    scene().chgScaleMode(true);
  }
}

void GameLayer::ccTouchesMoved(engine::Touches touches) {
  if (!takesTouches()) return;
  for (const engine::Touch* touch : touches) {
    if (const auto tracked = touchPoints.find(touch->id); tracked != touchPoints.end()) {
      tracked->second.x = static_cast<int>(touch->location.x);
      tracked->second.y = static_cast<int>(touch->location.y);
    }
  }

  if (touchPoints.size() == 1) {
    const _TouchNode& finger = touchPoints.begin()->second;
    // Offsets run from where the finger started, not from the last event, so the scene gets the
    // whole drag each time.
    const int dx = finger.x - finger.startX;
    const int dy = finger.y - finger.startY;
    scene().onTouchMoved(dx, dy);
    // An offset of 10 still counts as holding, 11 does not. Once troops drop repeatedly, straying
    // no longer disarms the finger.
    if (!scene().dropRepeated && (std::abs(dx) > kHoldSlack || std::abs(dy) > kHoldSlack)) scene().dropArmed = false;
  } else if (touchPoints.size() == 2) {
    movePinch();
  }
}

void GameLayer::startPinch() {
  pinchStartScale_ = scene().getScale();
  pinchStartDistance_ = engine::distance(pointOf(touchPoints.begin()->second), pointOf(touchPoints.rbegin()->second));
}

void GameLayer::movePinch() {
  // Two fingers that are dropping troops do not zoom.
  if (state().isAttackMode() && scene().dropRepeated) return;
  const engine::Point first = pointOf(touchPoints.begin()->second);
  const engine::Point second = pointOf(touchPoints.rbegin()->second);
  const float distance = engine::distance(first, second);
  // Fingers 200 apart at scale 1 that spread to 300 give 1.5, around the point midway between
  // them. Two that started on the same point have no distance to divide by and do not zoom.
  if (pinchStartDistance_ > 0)
    scene().setScale(distance / pinchStartDistance_ * pinchStartScale_, (first + second) / 2);
  // Fingers that move side by side keep their distance and so stay armed, however far they go.
  if (!scene().dropRepeated && std::abs(distance - pinchStartDistance_) >= kHoldSlack) scene().dropArmed = false;
}

void GameLayer::ccTouchesEnded(engine::Touches touches) {
  if (!takesTouches()) return forget(touches);
  lift(touches);
  if (touchPoints.empty()) scene().chgScaleMode(false);
  continueWithRemainingFingers();
}

void GameLayer::ccTouchesCancelled(engine::Touches touches) {
  if (!takesTouches()) return forget(touches);
  // Unlike a normal end, a cancelled pinch leaves scale mode at once, even with fingers still
  // down. The spring back stays off only while some remain, as `continueWithRemainingFingers`
  // turns it on again after the last.
  if (touchPoints.size() > 1) {
    scene().chgScaleMode(false);
    scene().worldNode->springBack = false;
  }
  lift(touches);
  continueWithRemainingFingers();
}

void GameLayer::lift(engine::Touches touches) {
  // Only a lone finger reports a release. Two that lift in the same event end without one.
  if (touchPoints.size() == 1 && !touches.empty() && touchPoints.contains(touches.front()->id)) {
    const _TouchNode finger = touchPoints.begin()->second;
    // The marks are reset only afterwards: the last finger of a pinch must not drop a troop.
    scene().onTouchEnded(finger.x - finger.startX, finger.y - finger.startY);
  }
  resetDropMarks();
  for (const engine::Touch* touch : touches) touchPoints.erase(touch->id);
}

/// For fingers that lift while the layer takes no touches. Left on the list, they would go on dropping troops.
void GameLayer::forget(engine::Touches touches) {
  size_t forgotten = 0;
  for (const engine::Touch* touch : touches) forgotten += touchPoints.erase(touch->id);
  // Lifting a finger that was never listed must not touch the marks, and neither must one that
  // leaves others down.
  if (forgotten == 0 || !touchPoints.empty()) return;
  resetDropMarks();
  scene().chgScaleMode(false);
}

void GameLayer::continueWithRemainingFingers() {
  if (touchPoints.empty()) {
    scene().worldNode->springBack = true;
  } else if (touchPoints.size() == 1) {
    // What is left of a pinch may drag the base but no longer drop.
    scene().dropOnRelease = false;
    scene().dropArmed = false;
    _TouchNode& finger = touchPoints.begin()->second;
    // The drag starts over from here. A finger put down at 100 and now at 160 would otherwise move
    // the base by 60 at its next event.
    finger.startX = finger.x;
    finger.startY = finger.y;
    scene().onTouchBegan(finger.x, finger.y);
  } else if (touchPoints.size() == 2) {
    startPinch();
    scene().chgScaleMode(true);
  }
}

bool TouchLayer::init() {
  if (!Layer::init()) return false;
  setTouchEnabled(true);
  return true;
}

void TouchLayer::registerWithTouchDispatcher() {
  engine::touchDispatcher().addTargeted(this, kTouchHookPriority, false);
}

bool TouchLayer::ccTouchBegan(engine::Touch*) {
  restartIdleTimeOut();
  return true;
}
