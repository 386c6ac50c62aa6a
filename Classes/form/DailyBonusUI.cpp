/*
 * Fills seven day slots from the sign-in award table and pays out today's. `refresh` draws each
 * slot by comparing its day with `today()`, which comes from the state's `signinDays`. Collecting
 * grants the prize, starts the closing timeline and reports to the server; the end of that
 * timeline hides the form.
 */
#include "form/DailyBonusUI.h"

#include <algorithm>
#include <cstdint>

#include "GameWorld.h"
#include "engine/scene/Sprite.h"
#include "form/FormHelpers.h"
#include "form/Prize.h"
#include "helpers/TextHelpers.h"
#include "kesh/Game.h"
#include "kesh/data/ConfigValMgr.h"
#include "kesh/net/HttpClient.h"
#include "kesh/state/Arithmetic.h"
#include "kesh/state/LogicInfo.h"

using kesh::server;
using kesh::state;

namespace {

constexpr int kDays = 7;
constexpr std::string_view kClosing = "frame_login_out";

enum DayTag : int {
  kComingCard = 1,
  kComingMark = 2,
  kReachedCard = 3,
  kReachedMark = 4,
  kIcon = 5,
  kAmount = 6,
  kCollect = 7,
  kCollectedMark = 8,
};

/// Today's place in the streak, from 1; 0 when there is nothing to collect.
int streakDay() { return kesh::saturate(int64_t{state().signinDays} + 1); }

/// A streak that outlasts the week stays on its last day.
int today() { return std::min(streakDay(), kDays); }

// Days count from 1 and the table from 0, so day 7 reads entry 6.
kesh::SigninAwardInfo awardOf(int day) { return kesh::ConfigValMgr::getSingleton()->getSigninAward(day - 1); }

void showDay(engine::Node& slot, int day) {
  const kesh::SigninAwardInfo award = awardOf(day);
  labelOf(slot, kAmount)->setString(intToString(award.val));
  showPrizeIcon(*slot.getChildByTag<engine::Sprite>(kIcon), award.type);

  // With `signinDays` at 2, `today()` is 3: days 1 and 2 carry the collected mark, day 3 offers
  // its button and days 4 to 7 are to come.
  const bool toCome = day > today();
  for (const int tag : {kComingCard, kComingMark}) slot.getChildByTag(tag)->setVisible(toCome);
  for (const int tag : {kReachedCard, kReachedMark}) slot.getChildByTag(tag)->setVisible(!toCome);
  slot.getChildByTag(kCollectedMark)->setVisible(day < today());

  auto* collect = slot.getChildByTag<engine::ControlButton>(kCollect);
  if (toCome) {
    collect->setEnabled(false);
  } else {
    collect->setVisible(day == today());
  }
}

}  // namespace

DailyBonusUI::~DailyBonusUI() {
  // Null when the layout failed to load. Otherwise the manager must forget this form, or a
  // timeline that ends later would call a destroyed delegate.
  if (animations_) animations_->setDelegate(nullptr);
}

bool DailyBonusUI::init() {
  if (!addModalLayout("frame_login.ccbi", &animations_)) return false;
  animations_->setDelegate(this);
  refresh();
  return true;
}

void DailyBonusUI::refresh() {
  daysLabel_->setString(localText("signin_tip", streakDay()));
  for (int day = 1; day <= kDays; ++day) showDay(*mainNode_->getChildByTag(day), day);
}

void DailyBonusUI::menuGetCallback(engine::ControlButton* sender) {
  const kesh::SigninAwardInfo award = awardOf(today());
  grantPrize(award.type, award.val);
  // Stops a second press from granting the prize again while the closing timeline runs.
  sender->setEnabled(false);
  animations_->runTimeline(kClosing);
  server().signin();
}

void DailyBonusUI::completedAnimationSequenceNamed(std::string_view name) {
  if (name == kClosing) GameWorld::current()->hideDailyBonusUI();
}

bool DailyBonusUI::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  return MemberBinder(name, node).bind("MainNode", mainNode_).bind("DaysLabel", daysLabel_).bound();
}

engine::ControlCallback DailyBonusUI::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  return CallbackResolver(this, name).on("menuGetCallback", &DailyBonusUI::menuGetCallback).resolved();
}
