/*
 * Tests troops and gold against the shared game state, and passes PENDING_SEARCH along with the
 * message when a test fails.
 */
#include "form/AttackChecks.h"

#include "form/MessageUI.h"
#include "helpers/TextHelpers.h"
#include "kesh/state/Arithmetic.h"
#include "kesh/state/LogicInfo.h"

bool requireTroops() {
  kesh::LogicInfo& state = *kesh::LogicInfo::getSingleton();
  // Must come before the test, which reads the list this call renews.
  state.refurbishFightSoldierInfo();
  if (!state.fightSoldiers.empty()) return true;
  MessageUI::show(MESSAGE_NO_SOLDIER, {}, localText("no_soldier"), PENDING_SEARCH);
  return false;
}

bool requireSearchGold() {
  const kesh::LogicInfo& state = *kesh::LogicInfo::getSingleton();
  const int missing = kesh::shortfall(state.getFindGold(), state.myInfo.gold);
  // A cost of 500 against 300 gold leaves 200 missing.
  if (missing <= 0) return true;
  MessageUI::show(MESSAGE_NO_GOLD, localText("msg_nogold_title"), localText("msg_nogold_message", missing), missing,
                  PENDING_SEARCH);
  return false;
}
