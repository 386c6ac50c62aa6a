/*
 * Builds a grid of troop buttons from two layouts and repaints it from the shared game state.
 * Opening the form, a user-info notification and the finish button lead to refreshInfo(), which
 * sets the header and every cell. A tick on each frame rewrites just the time and price of the
 * running research. While a research runs, only the cell of its troop may stay enabled. Tapping a
 * cell stores a troop id in the state and hands over to the level-up form.
 */
#include "form/LabUI.h"

#include "GameWorld.h"
#include "form/FormHelpers.h"
#include "form/MainUI.h"
#include "form/MessageUI.h"
#include "helpers/TextHelpers.h"
#include "kesh/Game.h"
#include "kesh/shell/ImgMgr.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/state/Rows.h"
#include "kesh/world/PlayerScene.h"

using namespace kesh;

namespace {

/// Of the label on a price, be it a cell's or the finish button's.
constexpr int kAmountTag = 1;

// The kind's first-level id is the key, and the result is itself used as a troop id: callers pass
// it to levelOf() or add one for the next level.
int ownTroopId(int kind) { return state().getMySoldierLevel(makeId(kind, 1)); }

/// A troop of the first level has none.
void addMissingStars(engine::Node& cell, int level) {
  // Star i has the tag 1000 + i, so a repeated refresh finds the stars already there and adds just
  // those missing. Level 3 gives stars at x 18, 35 and 52.
  constexpr int kFirstStarTag = 1000;
  constexpr int kStarZ = 10;
  constexpr engine::Point kFirstStar{18, 60};
  constexpr float kStarPitch = 17;
  if (level <= 1) return;
  for (int i = 0; i < level; ++i) {
    if (cell.getChildByTag(kFirstStarTag + i)) continue;
    engine::Sprite* star = ImgMgr::getSingleton()->loadImg("player_star");
    if (!star) return;
    star->setPosition(kFirstStar.x + kStarPitch * static_cast<float>(i), kFirstStar.y);
    cell.addChild(star, kStarZ, kFirstStarTag + i);
  }
}

/// Why a troop cannot reach that level; empty when it can.
std::string obstacleTo(const SoldierInfo* next) {
  // No row after the player's own troop is taken to mean that the top level is reached.
  if (!next) return "Max\nLevel";
  return next->LaboratoryLevel > state().labLevel ? localText("lab_request_level", next->LaboratoryLevel) : "";
}

// Relies on the levels of a kind having consecutive ids, so that adding one to the own id gives
// the next level.
void refreshCell(engine::ControlButton& cell, bool selectable) {
  enum Tag { kObstacle = 1, kPrice };
  const int ownId = ownTroopId(cell.getTag());
  const SoldierInfo* next = soldierRow(ownId + 1);
  const std::string obstacle = obstacleTo(next);

  auto* obstacleLabel = labelOf(cell, kObstacle);
  obstacleLabel->setString(obstacle);
  obstacleLabel->setVisible(!obstacle.empty());
  // The price and the obstacle are never shown together; an empty obstacle text is the switch
  // between them.
  engine::Node* price = cell.getChildByTag(kPrice);
  price->setVisible(obstacle.empty());
  // At the top level there is no row to read a cost from; the price keeps its old text, but it is
  // hidden by then.
  if (next) showPrice(labelOf(*price, kAmountTag), next->UpgradeCost, MONEY_OIL);
  cell.setEnabled(selectable && obstacle.empty());
  addMissingStars(cell, levelOf(ownId));
}

void menuCloseCallback(LabUI*) {
  GameWorld& world = *GameWorld::current();
  world.hideLabUI();
  Building* selected = scene().curBuilding;
  if (selected && world.mainUI) world.mainUI->onSelect(true, selected);
}

}  // namespace

bool LabUI::init() {
  // The order matters: addCells() measures itemView_, which is bound by the layout, and
  // refreshInfo() dereferences every cell, so it may run only once all of them exist.
  if (!addModalLayout("laboratory_research.ccbi") || !addCells()) return false;
  startListening();
  refreshInfo();
  schedule(&LabUI::refreshTime);
  return true;
}

/// Column by column, from the top left.
bool LabUI::addCells() {
  constexpr int kRows = 2;
  // The number of kinds has to be a multiple of the rows, or the last cell would land in a column
  // outside the view.
  constexpr int kColumns = kTroopKindCount / kRows;
  const engine::Size view = itemView_->getContentSize();
  const engine::Size slot{view.width / kColumns, view.height / kRows};

  for (int i = 0; i < kTroopKindCount; ++i) {
    engine::Node* root = loadLayout("laboratory_item.ccbi");
    if (!root || root->getChildren().empty()) return false;
    // The button is expected to be the first child of the layout's root; anything else fails the
    // cast and with it the form.
    engine::Node* first = root->getChildren().front();
    auto* cell = cells_[i] = dynamic_cast<engine::ControlButton*>(first);
    if (!cell) return false;

    const int kind = kFirstTroopKind + i;
    // With two rows, i = 3 gives column 1 and row 1, the lower cell of the second column.
    const int column = i / kRows;
    const int row = i % kRows;
    cell->setTag(kind);
    // Cells are placed by their centres, and y grows upwards: in a view 200 high, row 0 sits at
    // 150 and row 1 at 50.
    cell->setPosition((static_cast<float>(column) + 0.5f) * slot.width,
                      view.height - (static_cast<float>(row) + 0.5f) * slot.height);
    cell->setBackground(engine::ControlState::Normal, makePortrait(formatString("player1_%d", kind)));
    cell->setBackground(engine::ControlState::Disabled, makePortrait(formatString("player1_%d_0", kind)));
    itemView_->addChild(root);
  }
  return true;
}

void LabUI::refreshInfo() {
  const int targetId = state().getCurUpgradeSoldier();
  const bool researching = targetId != -1;
  title_->setString(localText(researching ? "lab_title_upgrading" : "lab_title_choose"));
  upgradingNode_->setVisible(researching);
  upgradeTip_->setVisible(!researching);
  if (researching) showResearch(targetId);
  // During a research the other kinds are disabled, whatever their level.
  for (engine::ControlButton* cell : cells_) refreshCell(*cell, !researching || cell->getTag() == kindOf(targetId));
}

void LabUI::showResearch(int targetId) {
  const int kind = kindOf(targetId);
  upgradeIcon_->setFrame(frameNamed(formatString("soldier_%d", kind)));
  if (const SoldierInfo* target = soldierRow(targetId)) {
    // The level shown is the one being researched: a player who owns level 3 reads 4.
    upgradeName_->setString(localText("info_title", target->Name, levelOf(ownTroopId(kind)) + 1));
  }
  // Fills the time and price at once instead of leaving old texts until the next frame.
  refreshTime(0);
}

void LabUI::refreshTime(float) {
  const int seconds = state().getResearchSeconds();
  // With no seconds left the labels keep their last texts.
  if (seconds == 0) return;
  upgradeTime_->setString(formatDuration(seconds, true));
  labelOf(*btnFinish_, kAmountTag)->setString(intToString(LogicInfo::countTime2Gem(seconds)));
}

bool LabUI::onNotify(int id, const void*) {
  if (id == NOTIFY_USER_INFO) refreshInfo();
  return true;
}

void LabUI::menuFinishCallback() {
  // A positive result is the number of gems that the player lacks, and it goes into the message.
  // The form is repainted either way.
  if (const int missing = state().fastSoldierUpgrade(); missing > 0) {
    MessageUI::show(MESSAGE_NO_GEM, {}, {}, missing, PENDING_NONE);
  }
  refreshInfo();
}

void LabUI::menuInfoCallback(engine::ControlButton* sender) {
  // A positive id means that a troop's details are already requested, so a second tap is ignored.
  if (state().infoSoldierId > 0) return;
  state().infoSoldierId = makeId(sender->getTag(), 1);
  setVisible(false);
  GameWorld::current()->showPlayerLevelUpUI();
}

bool LabUI::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  return MemberBinder(name, node)
      .bind("Title", title_)
      .bind("UpgradeTime", upgradeTime_)
      .bind("UpgradeName", upgradeName_)
      .bind("UpgradeIcon", upgradeIcon_)
      .bind("UpgradingNode", upgradingNode_)
      .bind("UpgradeTip", upgradeTip_)
      .bind("BtnFinish", btnFinish_)
      .bind("ItemView", itemView_)
      .bound();
}

engine::ControlCallback LabUI::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  return CallbackResolver(this, name)
      .on("menuCloseCallback", menuCloseCallback)
      .on("menuFinishCallback", &LabUI::menuFinishCallback)
      .on("menuInfoCallback", &LabUI::menuInfoCallback)
      .resolved();
}
