/*
 * Runs an attack from the choice of opponent to the return home. The entry points reset fight
 * state, clear scenes and send a request for the other base. When the battle ends, onStopAttack
 * fixes the score, and goHome then reports it, drops the local base and army and, unless the
 * caller stays in the scene, logs in again. That order matters, because the report reads the score
 * and the fight flags that are reset afterwards.
 */
#include <algorithm>
#include <array>

#include "kesh/net/HttpClient.h"
#include "kesh/shell/GuideMgr.h"
#include "kesh/state/HeroMgr.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"

namespace kesh {
namespace {

/// By town-hall level, from 1.
constexpr std::array kFindGold{10, 50, 75, 110, 170, 250, 380, 580, 750, 1000};

constexpr int kLeagueMatchBaseGold = 10;
constexpr int kLeagueMatchGoldPerLevel = 40;

/// What the tutorial's battle pays of each resource, whatever was looted.
constexpr int kTutorialLoot = 1000;

}  // namespace

// Levels outside the table use its nearest end: level 0 costs 10, level 3 costs 75 and level 12
// costs 1000.
int LogicInfo::getFindGold() const { return kFindGold[std::clamp<int>(myTownhallLevel, 1, kFindGold.size()) - 1]; }

// Level 5 costs 5 * 40 + 10 = 210.
int LogicInfo::getLeagueMatchGoldCost() const {
  return myTownhallLevel * kLeagueMatchGoldPerLevel + kLeagueMatchBaseGold;
}

void LogicInfo::expectOtherBase(int fightKind) {
  fightStarted = false;
  otherCancelled = false;
  pvpFight = fightKind;
}

// The player's own scene is cleared only if it is still loaded, so moving on from one opponent to
// the next clears just the other scene. goHome sets myBaseLoaded again.
void LogicInfo::makeRoomForOpponent() {
  if (myBaseLoaded) {
    clearMyScene();
    myBaseLoaded = false;
  }
  fightStartTime = 0;
  clearOtherScene();
}

void LogicInfo::findAttackUser() {
  expectOtherBase(kPlayerFight);
  const int price = getFindGold();
  if (myInfo.gold < price) return;
  chg2Wait();
  // The local gold and the server's are charged separately, so both calls must use the same price.
  chgMoney(MONEY_GOLD, -price);
  HttpClient::getSingleton()->subMoney(0, price, 0);
  makeRoomForOpponent();
  HttpClient::getSingleton()->findUser();
}

void LogicInfo::findAttackUserEx(int uid) {
  expectOtherBase(kPlayerFight);
  chg2Wait();
  makeRoomForOpponent();
  HttpClient::getSingleton()->attackUserEx(uid);
}

void LogicInfo::revengeAttackUserEx(int uid, int logId) {
  expectOtherBase(kPlayerFight);
  chg2Wait();
  makeRoomForOpponent();
  HttpClient::getSingleton()->revengeUserEx(uid, logId);
  // Marks the local log entry at once, without waiting for an answer to the request.
  for (FightMsg& entry : defenseLogs) {
    if (entry.logId == logId) entry.isAttack = 1;
  }
}

void LogicInfo::attackUserEx(int uid) {
  chg2Wait();
  fightStartTime = 0;
  clearOtherScene();
  HttpClient::getSingleton()->attackUserEx(uid);
}

void LogicInfo::viewUserEx(int uid) {
  loginDone = false;
  fightStarted = false;
  otherCancelled = false;
  chg2Wait();
  fightStartTime = 0;
  clearMyScene();
  clearOtherScene();
  HttpClient::getSingleton()->viewUserEx(uid);
}

void LogicInfo::attackEnv(int stageId) {
  expectOtherBase(kCampaignFight);
  clearMyScene();
  clearOtherScene();
  HttpClient::getSingleton()->requestAttackEnv(stageId);
}

// Only the first call for a fight counts, as fightStopped turns later ones away. Cups stay 0 if
// the fight never started.
void LogicInfo::onStopAttack(bool keepScene) {
  if (fightStopped) return;
  HeroMgr& hero = *HeroMgr::getSingleton();
  hero.attackexp = hero.countWarExp(fightStars, myTownhallLevel, otherTownhallLevel);
  fightScore.cup = fightStarted ? countWarCup(fightStars) : 0;
  fightStopped = true;
  onAddCtrl_EndFight();
  fightStartTime = 0;

  // A shot that still landed would be logged after the end, at a time that a replay would wait for.
  PlayerScene::getSingleton()->onWarEnd();
  if (!keepScene) PlayerScene::getSingleton()->onStopAttack();
}

void LogicInfo::goHome(bool stayInScene, bool report) {
  otherCancelled = true;
  if (goingHome) return;
  goingHome = true;
  myBaseLoaded = true;
  revengeLogId = -1;
  // Has to precede the clearing below, which empties the barracks and troop housings, and the
  // reset of fightStarted and fightScore further down.
  if (report && fightStarted) reportBattle();
  clearMyBaseAndArmy();
  // A caller that stays gets no new login and keeps fightScore and fightStarted, which it must
  // reset itself, as abandonAttack does.
  if (stayInScene) return;

  chg2Wait();
  loginDone = false;
  PlayerScene::getSingleton()->clearScene();
  HttpClient::getSingleton()->login();
  fightScore = {};
  fightStarted = false;
}

void LogicInfo::abandonAttack() {
  if (!isRealAttackMode()) return;
  // The scene is about to go, so its units are left as they stand.
  onStopAttack(true);
  // Follows onStopAttack because the report sends the cups counted there.
  goHome(true, true);
  // The next attack's scouting would otherwise show this battle's loot.
  fightScore = {};
  fightStarted = false;
}

void LogicInfo::reportBattle() {
  onRefurbishAllTroophousing();
  sendDefenceSoldier();
  // Bounded by the fixed room in fightScore.soldiers; entries beyond it are left out of the
  // report.
  fightScore.soldierNums = static_cast<int>(std::min(usedFightSoldiers.size(), fightScore.soldiers.size()));
  std::copy_n(usedFightSoldiers.begin(), fightScore.soldierNums, fightScore.soldiers.begin());

  // The loot is credited on the server only; the next login brings the new totals.
  HttpClient& server = *HttpClient::getSingleton();
  if (GuideMgr::getSingleton()->isGuiding()) {
    server.addMoney(0, kTutorialLoot, kTutorialLoot);
  } else {
    server.addMoney(0, fightScore.gold, fightScore.oil);
  }

  if (pvpFight == kPlayerFight) {
    // The level difference is negative against a stronger town hall: 5 against 7 gives -2.
    server.addBattleLog(otherInfo.uid, fightStars, myTownhallLevel - otherTownhallLevel, fightScore, fightLog, warParam,
                        fightGemsUsed);
  } else if (pvpFight == kCampaignFight) {
    server.addAttackEnvLog(envStageId, fightStars, fightScore);
  }
}

void LogicInfo::clearMyBaseAndArmy() {
  clearMyScene();
  myBarracks.clear();
  barrackMoneyChg = {};
  myTroophousings.clear();
  myArmyLoaded = false;
}

}  // namespace kesh
