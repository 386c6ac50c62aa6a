/*
 * Collects the buildings of the own and the other player's base, one record for each reply. For
 * the other base, "otheruser" must come first, as it clears the scene and the totals;
 * "otherbuilding" then adds records, and "otheruserok" or "visitotherok" puts the base on show.
 */
#include "kesh/state/replies/Replies.h"
#include "kesh/world/PlayerScene.h"

namespace kesh::replies {
namespace {

/// Without the timer, which only the own buildings have.
UserBuildingInfo readBuilding(Reply reply) {
  return {
      .bid = reply.number("bid"),
      .x = reply.cell("x"),
      .y = reply.cell("y"),
      .state = static_cast<BuildingState>(reply.number("state")),
      .maxRes = reply.number("maxres"),
      .curResTime = reply.number("currestime"),
      .timeRes = reply.number("timeres"),
      .maxStoreGold = reply.number("maxstoregold"),
      .maxStoreOil = reply.number("maxstoreoil"),
      .storeGold = reply.number("storegold"),
      .storeOil = reply.number("storeoil"),
  };
}

void showOtherBase(LogicInfo& logic, GameMode mode) {
  // After a cancelled search or visit the late reply must change neither the game mode nor the
  // scene.
  if (logic.otherCancelled) return;
  logic.gameMode = mode;
  if (mode == GAMEMODE_REALATTACK) logic.fightStopped = false;
  // The reserves read from "otheruser" are replaced by the maximums, which onOtherUser set to 0
  // before the buildings arrived. This must therefore wait until the last building is in.
  logic.otherInfo.gold = logic.otherInfo.maxGold;
  logic.otherInfo.oil = logic.otherInfo.maxOil;
  PlayerScene::getSingleton()->onInitOther();
  logic.onNotify(NOTIFY_OTHER_READY);
}

}  // namespace

bool onBuilding(LogicInfo& logic, Reply reply) {
  // onInitOk closes the list by setting loginDone. A later record is refused before it is added.
  if (logic.loginDone) return false;
  // The timers and the town hall level are filled in before onAddBuilding, so that it sees a
  // complete record.
  UserBuildingInfo& record = logic.myBuildings.emplace_back(readBuilding(reply));
  record.curTime = reply.number("curtime");
  record.lastTime = reply.number("lasttime");
  if (isTownHall(record.bid)) logic.myTownhallLevel = levelOf(record.bid);
  logic.onAddBuilding(record);
  return true;
}

void onOtherUser(LogicInfo& logic, Reply reply) {
  logic.resetBattleIndexes();
  logic.otherTownhallLevel = 0;

  UserInfo& player = logic.otherInfo;
  player.uid = reply.number("uid");
  player.name = reply.urlText("uname");
  player.handle = reply.text("handle");
  player.level = reply.number("curlevel");
  player.exp = reply.number("exp");
  player.cup = reply.number("cup");
  player.gold = reply.number("gold");
  player.oil = reply.number("oil");
  player.gem = reply.number("gem");
  // Totals of the previous opponent must not leak into this one.
  player.maxGold = 0;
  player.maxOil = 0;
  player.barrackLevel = 0;
  logic.clearOtherScene();
}

void onOtherBuilding(LogicInfo& logic, Reply reply) {
  UserBuildingInfo& record = logic.otherBuildings.emplace_back(readBuilding(reply));
  if (isTownHall(record.bid)) logic.otherTownhallLevel = levelOf(record.bid);
  logic.onAddOtherBuilding(record);
  // No building of the scene has this record yet, so nothing changes there; "otheruserok" builds the base.
  PlayerScene::getSingleton()->onUpdateBuilding(&record);
}

void onOtherUserOk(LogicInfo& logic, Reply) { showOtherBase(logic, GAMEMODE_REALATTACK); }

void onVisitOtherOk(LogicInfo& logic, Reply) { showOtherBase(logic, GAMEMODE_VISIT); }

}  // namespace kesh::replies
