/*
 * Runs a prize wheel whose result is known before it turns. The server's reply sets the cost, the
 * pool and the target slot, and a press of the button then takes the gems and starts a frame
 * update that speeds the wheel up, slows it down and stops it on that slot. runEnd grants the
 * prize, slides the winning piece out and asks for the next result. Until that arrives the spin
 * button stays disabled, and the next spin first slides the piece back in.
 */
#include "form/SpinUI.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "GameWorld.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Easing.h"
#include "form/FormHelpers.h"
#include "form/MessageUI.h"
#include "form/Prize.h"
#include "helpers/Json.h"
#include "helpers/TextHelpers.h"
#include "kesh/Game.h"
#include "kesh/data/ConfigValMgr.h"
#include "kesh/net/HttpClient.h"
#include "kesh/shell/SoundMgr.h"
#include "kesh/state/Arithmetic.h"
#include "kesh/state/LogicInfo.h"

using kesh::server;
using kesh::state;

namespace actions = engine::actions;

namespace {

constexpr std::string_view kClosing = "spin_am_out";

constexpr int kSlots = 18;
constexpr int kPrizeRows = 9;
constexpr int kFullTurn = 360;
constexpr int kQuarterTurn = 90;
constexpr int kSlotDegrees = kFullTurn / kSlots;
enum SlotTag : int { kSlotIcon = 1, kSlotAmount = 2 };

// Speeds are degrees a frame.
constexpr int kFastDegrees = 3 * kFullTurn;
constexpr double kAcceleration = 1.1;
constexpr double kFriction = 1.01;
constexpr float kTopSpeed = 8;
constexpr float kApproachSpeed = 1;
constexpr float kCreepSpeed = 0.5f;
// Divided by the speed, this gives the time between ticks: 0.1 seconds at 8 degrees a frame, and
// 1.6 seconds at half a degree.
constexpr float kTickSecondsAtUnitSpeed = 0.8f;

constexpr float kSlideDistance = 250;
constexpr float kSlideSeconds = 1;
constexpr float kSlidePeriod = 0.8f;

constexpr float kLightArcStarts[] = {108, -13};
constexpr int kLightsInArc = 10;
constexpr int kLightColors = 3;
constexpr float kLightDegrees = 9.5f;
constexpr float kLightRadius = 320;
constexpr float kLightSeconds = 0.15f;
constexpr int kLightZ = 10;

/// Degrees count anticlockwise from the x axis.
engine::Point polar(float distance, float degrees) {
  constexpr float kRadiansPerDegree = 0.017453292f;
  return {distance * std::cos(degrees * kRadiansPerDegree), distance * std::sin(degrees * kRadiansPerDegree)};
}

engine::Action* slide(int slot, float distance, float (*elastic)(float, float)) {
  // Slot 0 points straight up at 90 degrees and slot 1 lies at 110. A piece is a child of the
  // wheel, so this direction holds however far the wheel has turned, and a negative distance
  // brings the piece back.
  const engine::Point way = polar(distance, static_cast<float>(kSlotDegrees * slot + kQuarterTurn));
  return actions::ease(actions::moveBy(kSlideSeconds, way), [elastic](float t) { return elastic(t, kSlidePeriod); });
}

void switchLight(engine::Sprite& light, bool on) {
  light.setFrame(frameNamed(formatString("spin_light_%d_%d", light.getTag() % kLightColors, on ? 1 : 0)));
}

struct SpinPrize {
  std::string type;
  int amount;
};

/// A row of the configuration, with a share of the pool worked out in gems.
SpinPrize prizeOf(int row, int pool) {
  // With a pool of 500, a gem_per row of 0.1 becomes 50 gems. Fractions are cut off, and an amount
  // too large for an int becomes 0, because converting it would be undefined.
  const kesh::SpinItemInfo item = kesh::ConfigValMgr::getSingleton()->getSpinItemInfo(row);
  const bool isShare = item.type == "gem_per";
  const float amount = isShare ? item.val * static_cast<float>(pool) : item.val;
  const bool fits = std::abs(amount) < static_cast<float>(INT32_MAX);
  return {isShare ? "gem" : item.type, fits ? static_cast<int>(amount) : 0};
}

/// The second half of the wheel repeats the prizes of the first.
int prizeRowOf(int slot) { return slot % kPrizeRows; }

// Rows 4 and 5 are left with the standard sound.
const char* winSound(int row) {
  if (row == 0 || row == 2 || row == 7) return "jackpot_win.mp3";
  if (row == 1 || row == 3 || row == 6 || row == 8) return "special_win.mp3";
  return "standard_win.mp3";
}

}  // namespace

bool SpinUI::init() {
  if (!addModalLayout("spin.ccbi", &animations_)) return false;
  waiting_ = loadLayout("loading.ccbi");
  if (!waiting_) return false;
  waiting_->setPosition(getContentSize().width / 2, wheel_->getContentSize().height / 2);
  addChild(waiting_);

  startListening();
  animations_->setDelegate(this);
  spinBtn_->setEnabled(false);
  initLights();
  server().requestSpinAward();
  return true;
}

void SpinUI::onExit() {
  CUINode::onExit();
  animations_->setDelegate(nullptr);
}

bool SpinUI::onNotify(int id, const void* data) {
  // The spin under way was paid for with the result that is known already.
  if (id != kesh::NOTIFY_SPIN_AWARD || spinning_) return true;
  waiting_->setVisible(false);
  if (data) refresh(*static_cast<const Json::Value*>(data));
  spinBtn_->setEnabled(targetSlot_ != kUnset);
  return true;
}

void SpinUI::refresh(const Json::Value& reply) {
  cost_ = kesh::getInt(reply, "cost");
  pool_ = kesh::getInt(reply, "pool");
  const int index = kesh::getInt(reply, "index");
  // The reply counts slots from 1, so 1 to 18 become 0 to 17. Another value, such as 0, leaves the
  // target unset, and onNotify then keeps the spin button disabled.
  targetSlot_ = index >= 1 && index <= kSlots ? index - 1 : kUnset;

  costLabel_->setString(intToString(cost_));
  poolLabel_->setString(intToString(pool_));
  for (int slot = 0; slot < kSlots; ++slot) {
    const engine::Node& piece = *wheel_->getChildByTag(slot);
    const SpinPrize prize = prizeOf(prizeRowOf(slot), pool_);
    if (showPrizeIcon(*piece.getChildByTag<engine::Sprite>(kSlotIcon), prize.type)) {
      labelOf(piece, kSlotAmount)->setString(intToString(prize.amount));
    }
  }
}

void SpinUI::initLights() {
  for (const float start : kLightArcStarts) {
    // Counting down stores the lights from 193.5 to 108 degrees and then from 72.5 to -13, so the
    // lit one travels clockwise over the wheel. They hang on the wheel's parent and do not turn
    // with it.
    for (int i = kLightsInArc - 1; i >= 0; --i) {
      engine::Sprite* light = engine::Sprite::create();
      light->setPosition(wheel_->getPosition() + polar(kLightRadius, start + kLightDegrees * static_cast<float>(i)));
      wheel_->getParent()->addChild(light, kLightZ, i);
      switchLight(*light, false);
      lights_.push_back(light);
    }
  }
  schedule(&SpinUI::updateLightAction, kLightSeconds);
}

void SpinUI::updateLightAction(float) {
  switchLight(*lights_[litLight_], false);
  litLight_ = (litLight_ + 1) % lights_.size();
  switchLight(*lights_[litLight_], true);
}

void SpinUI::menuSpinCallback() {
  // The close button is disabled during a spin and while the form closes, so it also guards
  // against a second spin. A piece that is still sliding has to come to rest first.
  if (!closeBtn_->isEnabled() || (movedPiece_ && movedPiece_->numberOfRunningActions() > 0)) return;
  if (state().getMoney(kesh::MONEY_GEM) < cost_) {
    MessageUI::show(MESSAGE_NO_GEM, {}, {});
    return;
  }

  spinning_ = true;
  spinBtn_->setEnabled(false);
  closeBtn_->setEnabled(false);
  if (pieceOut_) {
    runIn(true);
  } else {
    beginRun();
  }
  // Negating in 64 bits keeps the smallest int from overflowing, and saturate brings the result
  // back into range.
  state().chgGem(kesh::saturate(-int64_t{cost_}));
  state().onNotify(kesh::NOTIFY_USER_INFO);
  SoundMgr::getSingleton()->playEffect("spin_button.m4a");
}

void SpinUI::beginRun() {
  // runIn clears pieceOut_ as soon as it starts the slide, so this test passes when the slide ends
  // and calls back.
  if (!pieceOut_) scheduleUpdate();
}

void SpinUI::update(float seconds) {
  turned_ += speed_;
  wheel_->setRotation(static_cast<float>(baseRotation_) + turned_);
  if (stopAngle_ != kUnset && turned_ > static_cast<float>(stopAngle_)) return runEnd();
  adjustSpeed();

  sinceTick_ += seconds;
  if (sinceTick_ > kTickSecondsAtUnitSpeed / speed_) {
    SoundMgr::getSingleton()->playEffect("wheel_spin.mp3", 0);
    sinceTick_ = 0;
  }
}

// The first 90 degrees pass at the starting speed. Up to 1080 the speed grows by a tenth a frame,
// to at most 8, and then it falls until it would drop below the starting speed, which is when the
// stopping angle is chosen. After that it keeps falling, to no less than 1, and to no less than
// 0.5 in the last quarter turn.
void SpinUI::adjustSpeed() {
  const auto slower = static_cast<float>(speed_ / kFriction);
  if (stopAngle_ != kUnset) {
    const float remaining = static_cast<float>(stopAngle_) - turned_;
    if (remaining > kQuarterTurn) speed_ = std::max(slower, kApproachSpeed);
    if (remaining < kQuarterTurn) speed_ = std::max(slower, kCreepSpeed);
  } else if (turned_ > kFastDegrees) {
    speed_ = std::max(slower, kStartSpeed);
    if (slower < kStartSpeed) {
      // The stop lies beyond the next full turn and is counted from baseRotation_, as turned_ is.
      // With the wheel at 1500, a base of 40 and slot 5, it is 1800 + 100 - 40 = 1860, which
      // leaves the wheel at 1900, or 100 degrees past a full turn.
      const int nextFullTurn = (static_cast<int>(wheel_->getRotation()) / kFullTurn + 1) * kFullTurn;
      stopAngle_ = nextFullTurn + kSlotDegrees * targetSlot_ - baseRotation_;
    }
  } else if (turned_ > kQuarterTurn && turned_ < kFastDegrees) {
    speed_ = std::min(static_cast<float>(speed_ * kAcceleration), kTopSpeed);
  }
}

void SpinUI::runEnd() {
  // Set first, because the sound, the slide and the prize below all go by currentSlot_.
  currentSlot_ = targetSlot_;
  playSound();
  runOut();
  cmpBonus();

  // Adding the planned angle and not the degrees turned removes the overshoot of the last frame,
  // so errors do not build up over several spins.
  baseRotation_ += stopAngle_;
  wheel_->setRotation(static_cast<float>(baseRotation_));
  speed_ = kStartSpeed;
  stopAngle_ = kUnset;
  turned_ = 0;
  spinning_ = false;
  unscheduleUpdate();

  waiting_->setVisible(true);
  closeBtn_->setEnabled(true);
  // Asked for after spinning_ is cleared, since onNotify ignores a result that comes during a
  // spin. The prize has been granted by now, so a new pool cannot change it.
  server().getSpinAward();
}

void SpinUI::runOut() {
  movedPiece_ = wheel_->getChildByTag(currentSlot_);
  movedPiece_->runAction(slide(currentSlot_, kSlideDistance, engine::easing::elasticOut));
  pieceOut_ = true;
}

void SpinUI::runIn(bool thenSpin) {
  // The slide is the exact reverse of the one in runOut, so currentSlot_ must still be the slot of
  // movedPiece_.
  movedPiece_->runAction(actions::sequence({slide(currentSlot_, -kSlideDistance, engine::easing::elasticIn),
                                            thenSpin ? actions::call({this, &SpinUI::beginRun}) : nullptr}));
  pieceOut_ = false;
}

void SpinUI::cmpBonus() {
  // What the slot shows.
  const SpinPrize prize = prizeOf(prizeRowOf(currentSlot_), pool_);
  grantPrize(prize.type, prize.amount);
}

void SpinUI::playSound() const {
  SoundMgr::getSingleton()->playEffect(winSound(prizeRowOf(currentSlot_)));
  SoundMgr::getSingleton()->playEffect("wheel_stop.mp3");
}

void SpinUI::menuCloseCallback() {
  spinBtn_->setEnabled(false);
  closeBtn_->setEnabled(false);
  waiting_->setVisible(false);
  // The form is hidden when this timeline reports its end, and not here, so that the closing
  // animation can be seen.
  animations_->runTimeline(kClosing);
}

void SpinUI::completedAnimationSequenceNamed(std::string_view name) {
  if (name == kClosing) GameWorld::current()->hideSpinUI();
}

bool SpinUI::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  return MemberBinder(name, node)
      .bind("MainNode", wheel_)
      .bind("SpinBtn", spinBtn_)
      .bind("CloseBtn", closeBtn_)
      .bind("TBonusLabel", poolLabel_)
      .bind("CostLabel", costLabel_)
      .bound();
}

engine::ControlCallback SpinUI::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  return CallbackResolver(this, name)
      .on("menuSpinCallback", &SpinUI::menuSpinCallback)
      .on("menuCloseCallback", &SpinUI::menuCloseCallback)
      .resolved();
}
