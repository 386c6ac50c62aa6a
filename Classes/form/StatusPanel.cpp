/*
 * Binds a layout's labels and bars by name and fills them from a player record. The two show
 * methods write through those pointers unchecked, so the labels they touch must have been bound
 * before.
 */
#include "form/StatusPanel.h"

#include "form/FormHelpers.h"
#include "helpers/DisplayHelpers.h"
#include "helpers/TextHelpers.h"
#include "kesh/state/Records.h"

// Hands the binder back, so that a form can chain names of its own. `playerName` is bound here but
// neither show method writes it, so its text has to come from elsewhere.
MemberBinder& StatusPanel::bindTo(MemberBinder& binder) {
  return binder.bind("PlayerName", playerName)
      .bind("PlayerLevel", playerLevel)
      .bind("PlayerCup", playerCup)
      .bind("GoldCurNums", goldCurNums)
      .bind("GoldMaxNums", goldMaxNums)
      .bind("ElixirCurNums", elixirCurNums)
      .bind("ElixirMaxNums", elixirMaxNums)
      .bind("GemNums", gemNums)
      .bind("ProgressGold", progressGold)
      .bind("ProgressElixir", progressElixir);
}

void StatusPanel::showStanding(const kesh::UserInfo& player) const {
  playerLevel->setString(intToString(player.level));
  playerCup->setString(intToString(player.cup));
}

void StatusPanel::showMoney(const kesh::UserInfo& player) const {
  goldCurNums->setString(intToString(player.gold));
  goldMaxNums->setString(intToString(player.maxGold));
  elixirCurNums->setString(intToString(player.oil));
  elixirMaxNums->setString(intToString(player.maxOil));
  gemNums->setString(intToString(player.gem));
  setProgressBar(progressGold, fractionOf(player.gold, player.maxGold));
  setProgressBar(progressElixir, fractionOf(player.oil, player.maxOil));
}
