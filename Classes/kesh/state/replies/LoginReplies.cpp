#include <cstdlib>

#include "Utils/platform/CAppPlatform.h"
#include "engine/core/Log.h"
#include "form/MessageUI.h"
#include "helpers/TextHelpers.h"
#include "kesh/data/CSVMgr.h"
#include "kesh/net/HttpClient.h"
#include "kesh/net/SocketClient.h"
#include "kesh/shell/GuideMgr.h"
#include "kesh/state/HeroMgr.h"
#include "kesh/state/replies/Replies.h"
#include "kesh/world/PlayerScene.h"

// A login is "userinfo", a "building" for each building, the replies that fill those, and "initok". Coming home from a
// battle or a visit is a login like any other.

namespace kesh::replies {
namespace {

void setClock(LogicInfo& logic, int serverSecond) {
  const int before = clockSecond();
  setServerTime(int64_t{serverSecond} * kMsPerSecond);
  // Play time is counted from the last resume, which may have been stamped before the clock was ever set.
  if (logic.resumed) addSaturating(logic.resumeTime, int64_t{serverSecond} - before);
}

void readPlayer(UserInfo& player, Reply reply) {
  player.uid = reply.number("uid");
  player.sessionId = reply.number("sessionid");
  player.name = reply.urlText("uname");
  player.handle = reply.text("handle");
  player.level = reply.number("curlevel");
  player.exp = reply.number("exp");
  player.cup = reply.number("cup");
  player.gem = reply.number("gem");
  player.vip = reply.number("vip");
  player.mask1 = reply.number("mask1");
  player.mask2 = reply.number("mask2");
  player.protectTime = reply.number("prottime");
  player.protectLeft = std::max(secondsBetween(clockSecond(), player.protectTime), 0);
}

/// The replies of a login only add to these, so after a change of account they would serve the new player.
void forgetResearchAndHero(LogicInfo& logic) {
  logic.myInfo.soldierLevels = {};
  logic.soldierUpgrade = {};
  HeroMgr::getSingleton()->myHero = {};
}

/// Zeroes all that the building replies add up again.
void forgetOwnBase(LogicInfo& logic) {
  UserInfo& player = logic.myInfo;
  for (auto* total :
       {&player.gold, &player.oil, &player.maxGold, &player.maxOil, &player.busyWorkers, &player.workerNums}) {
    *total = 0;
  }
  player.barrackLevel = 0;
  logic.myTownhallLevel = 0;
  logic.resetBattleIndexes();
  logic.clearMyScene();
  logic.myBarracks.clear();
  logic.barrackMoneyChg = {};
  logic.myTroophousings.clear();
  logic.myArmyLoaded = false;
  logic.loginDone = false;
}

void settleOwnBase(LogicInfo& logic) {
  UserInfo& player = logic.myInfo;
  player.gold = std::min<int>(player.gold, player.maxGold);
  player.oil = std::min<int>(player.oil, player.maxOil);
  logic.onRefurbishAllBarrack();
  // Troops that the base can no longer field are dismissed; if there were any, the army goes up again.
  logic.onRefurbishAllTroophousing();
  logic.refurbishBaseInfo();
  logic.refurbishSoldierNums();
}

}  // namespace

void onCsvInfo(LogicInfo&, Reply reply) {
  CSVMgr::getSingleton()->applyPushedTable(reply.text("name"), reply.number("ver"), reply.text("info"));
}

void onVer(LogicInfo& logic, Reply reply) {
  if (reply.number("verok") == 0) {
    CAppPlatform::sharedAppPlatform()->updateNewVersion(reply.text("url"));
    return;
  }
  CSVMgr::getSingleton()->saveAll();
  logic.versionChecked = true;
  HttpClient::getSingleton()->login();
}

void onUserInfo(LogicInfo& logic, Reply reply) {
  // A replay that the player gave up waiting for still starts, just ahead of this login.
  if (logic.replaying) logic.stopReplay();
  if (logic.myInfo.uid != 0 && logic.myInfo.uid != reply.number("uid")) forgetResearchAndHero(logic);

  logic.gameMode = GAMEMODE_NORMAL;
  setClock(logic, reply.number("curtime"));
  readPlayer(logic.myInfo, reply);
  engine::log("sessionid received");
  logic.msgNums = reply.number("msgnums");
  logic.guideValue = reply.number("zyvalue");
  logic.lastLoginTime = reply.number("lastlogintime_ms");  // Seconds, despite the name.
  logic.lastKeepAliveTime = clockSecond();
  forgetOwnBase(logic);
}

void onInitOk(LogicInfo& logic, Reply) {
  auto* scene = PlayerScene::getSingleton();
  // The first base is built by the game scene as it starts. With saved actions waiting, another login follows.
  const bool counts = !LogicInfo::savedActionsWait();
  const bool backHome = counts && logic.firstLoginDone && !logic.loginDone && scene->worldNode;
  if (counts) logic.firstLoginDone = true;
  logic.myBaseLoaded = true;
  // A login with saved actions waiting skips the army's replies.
  logic.myArmyLoaded = counts;
  logic.loginDone = true;
  logic.saveUser();

  settleOwnBase(logic);
  if (backHome) scene->onGoHome();
  logic.goingHome = false;

  auto* client = HttpClient::getSingleton();
  client->requestAchievement();
  client->requestDefenseLog();
  client->requestMailInfo();
  logic.pvpFight = LogicInfo::kNoFight;
  logic.keepAliveOn = true;
  SocketClient::getSingleton()->onNeedLogin();
  logic.resumePurchases();
  CAppPlatform::sharedAppPlatform()->requestTapjoyConnect();
}

void onLoginWait(LogicInfo&, Reply reply) {
  constexpr int kUnderAttack = 4;
  if (reply.number("userstate") & kUnderAttack) {
    MessageUI::show(MESSAGE_UNDER_ATTACK, localText("warning_title"), {}, reply.number("lastbeattacktime"),
                    PENDING_NONE);
  }
  engine::log("loginwait");
}

void onTime(LogicInfo& logic, Reply reply) {
  constexpr int kToleratedDriftSeconds = 60;
  const int now = clockSecond();
  if (std::abs(int64_t{now} - reply.number("curtime")) > kToleratedDriftSeconds) {
    MessageUI::show(MESSAGE_SYNC_ERROR, {}, localText("data_sync_error"));
  }
  logic.lastKeepAliveTime = now;
}

void onGameCenterInfo(LogicInfo& logic, Reply reply) {
  const int uid = reply.number("uid");
  if (uid == 0) {
    logic.accountUid = 0;
    if (GuideMgr::getSingleton()->isGuideEnd()) logic.onNotify(NOTIFY_ACCOUNT_NEW);
  } else if (uid != logic.savedUid) {
    logic.accountUid = uid;
    logic.accountName = reply.text("uname");
    logic.accountBaseLevel = reply.number("curbaselevel");
    logic.accountLevel = reply.number("curlevel");
    logic.onNotify(NOTIFY_ACCOUNT_CHG);
  }
}

}  // namespace kesh::replies
