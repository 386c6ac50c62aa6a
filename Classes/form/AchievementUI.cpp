/*
 * Shows a modal list of achievements under a count of the stars earned. The form keeps its own
 * filtered copy of the type list, from which the table takes both its row count and its rows, so
 * copy and table change together in reload(). When the list is not known at opening, the form asks
 * the server for it and fills the table on the notification. A claim goes from the row's button to
 * the shared state, and then the row and the form's total are redrawn from that state.
 */
#include "form/AchievementUI.h"

#include <algorithm>

#include "GameWorld.h"
#include "form/FormHelpers.h"
#include "form/RowTable.h"
#include "helpers/DisplayHelpers.h"
#include "helpers/TextHelpers.h"
#include "kesh/Game.h"
#include "kesh/data/AchievementInfo.h"
#include "kesh/net/HttpClient.h"
#include "kesh/state/LogicInfo.h"

using kesh::server;
using kesh::state;

namespace {

constexpr int kMaxStars = 3;
constexpr engine::Size kCellSize{820, 140};

// The count serves as a child tag, an entry index and a part of the total, so it is held to 0 to
// 3: a stored 5 counts as 3, and -1 as 0.
int starsOf(int type) { return std::clamp(state().getAchievementStar(type), 0, kMaxStars); }

/// The entry of the next star, or of the last one when all are earned.
const kesh::AchievementNode* shownEntry(int type) {
  // Star entries are indexed from 0. With 1 star earned this gives index 1, the second star's
  // entry; with 3 it stays at 2.
  const int star = std::min(starsOf(type), kMaxStars - 1);
  return kesh::AchievementInfo::getSingleton()->getNode(kesh::achievementNodeId(type, star));
}

}  // namespace

bool AchievementUI::init() {
  if (!addModalLayout("achievement_bg.ccbi")) return false;
  // Listening begins before the request below, so that its answer finds a listener.
  startListening();

  const engine::Size view = achievementView_->getContentSize();
  // The table calls this again on later reloads, after init() has returned, so the view's size is
  // captured by value. The position is an index into types_ as the last reload() left it.
  const auto makeRow = [this, view](RowTable&, int position) {
    AchievementItem* row = AchievementItem::create(types_[position], view);
    // Centres the row: one 800 wide in a view 900 wide starts at x = 50. A row that could not be
    // made is handed on as null.
    if (row) row->setPositionX((view.width - row->getContentSize().width) / 2);
    return row;
  };
  table_ = RowTable::addTo(
      *achievementView_,
      {.size = kCellSize, .count = [this] { return static_cast<int>(types_.size()); }, .make = makeRow});

  // The table is made before the request, because the notification that answers it leads to
  // reload(), which needs table_.
  if (state().achievementTypes.empty()) {
    loading_ = addSpinner(*achievementView_);
    if (!loading_) return false;
    loading_->setVisible(true);
    server().requestAchievement();
  }
  // Runs even without a list, and then leaves the table empty and the total at 0/0.
  reload();
  gameCenterNode_->setVisible(false);
  return true;
}

void AchievementUI::reload() {
  types_ = state().achievementTypes;
  // A type without an entry for its shown star has no texts or rewards to display. Dropping it
  // here also keeps its stars out of the total.
  std::erase_if(types_, [](int type) { return !shownEntry(type); });
  // Comes after the filter, since the table's count and rows are read from types_.
  table_->reloadData();
  refresh();
}

void AchievementUI::refresh() {
  int earned = 0;
  for (const int type : types_) earned += starsOf(type);
  // Two listed types with 3 and 1 stars give "4/6".
  completed_->setString(formatString("%d/%d", earned, kMaxStars * static_cast<int>(types_.size())));
}

bool AchievementUI::onNotify(int id, const void*) {
  if (id == kesh::NOTIFY_ACHIEVEMENT) {
    if (loading_) loading_->setVisible(false);
    reload();
  } else if (id == kesh::NOTIFY_ACHIEVEMENT_CHG) {
    refresh();
  }
  return true;
}

void AchievementUI::menuCloseCallback() {
  GameWorld::current()->hideAchievementUI();
  advanceGuide();
}

bool AchievementUI::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  return MemberBinder(name, node)
      .bind("Completed", completed_)
      .bind("AchievementView", achievementView_)
      .bind("GameCenterNode", gameCenterNode_)
      .bound();
}

engine::ControlCallback AchievementUI::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  return CallbackResolver(this, name)
      .on("menuCloseCallback", &AchievementUI::menuCloseCallback)
      .on("menuGameCenterCallback", &AchievementUI::menuGameCenterCallback)
      .resolved();
}

bool AchievementItem::init(int type, engine::Size achievementViewSize) {
  if (!addLayout("achievement_item.ccbi", achievementViewSize)) return false;
  type_ = type;
  refresh();
  return true;
}

// Can run again at any time after the layout is loaded, as it does after a claim. Stars are lit
// here but not put out, which fits a count that does not fall while the row exists.
void AchievementItem::refresh() {
  const int stars = starsOf(type_);
  for (int star = 1; star <= stars; ++star) {
    completeStars_->getChildByTag<engine::Sprite>(star)->setFrame(frameNamed("star_b_1"));
  }
  // The texts and rewards are those of the next star; once all three are earned they stay at the
  // third.
  if (const kesh::AchievementNode* entry = shownEntry(type_)) {
    name_->setString(entry->name);
    desc_->setString(entry->info);
    rewardsExp_->setString(intToString(entry->exp));
    rewardsGems_->setString(intToString(entry->gem));
  }

  // A reward waiting to be claimed takes the place of the progress bar. With 3 stars and a reward
  // still waiting, the button shows and the completed tip does not; the tip follows once nothing
  // is left to claim.
  const bool claimable = state().canRequireAchievementAward(type_);
  statusNode_->setVisible(stars < kMaxStars);
  completedTip_->setVisible(stars == kMaxStars && !claimable);
  getReward_->setVisible(claimable);
  progressCompletedBg_->setVisible(!claimable);
  // Both are hidden first, so that a bar from an earlier refresh does not remain beside the button
  // or when showProgress() finds no entry.
  progressCompleted_->setVisible(false);
  completed_->setVisible(false);
  if (!claimable) showProgress();
}

void AchievementItem::showProgress() {
  const kesh::AchievementNode* next = state().getCurAchievementNode(type_);
  if (!next) return;
  completed_->setString(formatString("%d/%d", state().getAchievementVal(type_), next->val));
  completed_->setVisible(true);
  progressCompleted_->setVisible(true);
  setProgressBar(progressCompleted_, state().getAchievementPro(type_));
}

void AchievementItem::getRewardsCallback() {
  // The claim must come before both redraws, because they read the stars and the claimable mark
  // from the state.
  state().requireAchievementAward(type_);
  refresh();
  if (AchievementUI* form = GameWorld::current()->achievementUI) form->refresh();
}

bool AchievementItem::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  return MemberBinder(name, node)
      .bind("CompleteStars", completeStars_)
      .bind("Name", name_)
      .bind("Desc", desc_)
      .bind("ProgressCompleted", progressCompleted_)
      .bind("ProgressCompletedBg", progressCompletedBg_)
      .bind("Completed", completed_)
      .bind("RewardsExp", rewardsExp_)
      .bind("RewardsGems", rewardsGems_)
      .bind("GetReward", getReward_)
      .bind("CompletedTip", completedTip_)
      .bind("StatusNode", statusNode_)
      .bound();
}

engine::ControlCallback AchievementItem::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  return CallbackResolver(this, name).on("getRewardsCallback", &AchievementItem::getRewardsCallback).resolved();
}
