/*
 * Fills the form from two rows of the troop table, the current level and the one after it, and
 * starts the research when the button is pressed. An order short of oil is handed to a message
 * box, which can buy the oil and repeat it. The troop is shared with that box through the game
 * state's infoSoldierId, which is cleared on leaving the form.
 */
#include "form/PlayerUpLevelUI.h"

#include "GameWorld.h"
#include "form/AttributeRow.h"
#include "form/FormHelpers.h"
#include "form/LabUI.h"
#include "form/MessageUI.h"
#include "form/NotifyUI.h"
#include "helpers/TextHelpers.h"
#include "kesh/Game.h"
#include "kesh/state/Arithmetic.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/state/Rows.h"

using namespace kesh;

namespace {

void menuBackCallback(PlayerUpLevelUI*) {
  state().infoSoldierId = 0;
  GameWorld::current()->hidePlayerLevelUpUI();
}

void menuCloseCallback(PlayerUpLevelUI* form) {
  menuBackCallback(form);
  GameWorld::current()->hideLabUI();
}

}  // namespace

bool PlayerUpLevelUI::init() {
  constexpr int kPriceTag = 1;
  if (!addModalLayout("upgrade_item_1.ccbi")) return false;
  refreshInfo();

  const SoldierInfo* now = soldierRow(troopId());
  const SoldierInfo* next = soldierRow(troopId() + 1);
  // Compares kinds rather than ids, so research on another level of the same troop also blocks the
  // button.
  const bool underResearch = kindOf(state().getCurUpgradeSoldier()) == kindOf(troopId());
  btnUpgrade_->setEnabled(next && !underResearch);
  // At the highest level there is no next row: the form still opens, with its button disabled and
  // no gains or price filled in.
  if (!now || !next) return true;

  showGains(*now, *next);
  upgradeTime_->setString(formatDuration(int64_t{next->UpgradeTimeH} * kSecondsPerHour, true));
  showPrice(labelOf(*btnUpgrade_, kPriceTag), next->UpgradeCost, MONEY_OIL);
  return true;
}

void PlayerUpLevelUI::showGains(const SoldierInfo& now, const SoldierInfo& next) {
  // The bars are measured against the troop's best level. The text gives the present figure and
  // the gain, so 40 rising to 46 is passed on as 40 and 6.
  const SoldierInfo& best = *PersonMgr::getSingleton()->getSoldierMaxInfo(now.ID);
  for (std::size_t i = 0; i < kFigures.size(); ++i) {
    const auto column = kFigures[i].column;
    AttributeRow(figureRows_[i])
        .nextBar(next.*column, best.*column)
        .text(localText(kFigures[i].textWithGain, now.*column, next.*column - now.*column));
  }
}

void PlayerUpLevelUI::menuUpgradeCallback() {
  const SoldierInfo* next = soldierRow(troopId() + 1);
  if (!next) return;
  // A price above what the storages can hold is turned away here, before the box that sells the
  // missing oil could open.
  if (next->UpgradeCost > state().myInfo.maxOil) return NotifyUI::note(localText("uplevel_error_oil"));

  int missing = 0;
  const ActionResult result = state().addUpgradeSoldier(next->ID, missing);
  // Hiding the form may destroy it, so the lines below use no member.
  if (result == RESULT_OK) menuBackCallback(this);
  if (result == RESULT_NOOIL) MessageUI::show(MESSAGE_NO_OIL, {}, {}, missing, PENDING_RESEARCH);
  if (LabUI* laboratory = GameWorld::current()->labUI) laboratory->refreshInfo();
}

bool PlayerUpLevelUI::onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) {
  return SoldierUI::onAssignCCBMemberVariable(owner, name, node) ||
         MemberBinder(name, node).bind("UpgradeTime", upgradeTime_).bind("BtnUpgrade", btnUpgrade_).bound();
}

engine::ControlCallback PlayerUpLevelUI::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  return CallbackResolver(this, name)
      .on("menuBackCallback", menuBackCallback)
      .on("menuCloseCallback", menuCloseCallback)
      .on("menuUpgradeCallback", &PlayerUpLevelUI::menuUpgradeCallback)
      .resolved();
}
