/*
 * Copies the server's army replies into the state: barracks queues, camps, troop research, both
 * heroes and skill draws. The own queues and camps are refused while saved actions wait, the other
 * player's camps once loginDone is set. Lists are emptied before they are filled, so a repeated
 * reply replaces troops instead of adding to them. Handlers that return bool decide whether
 * LogicInfo::onProc also passes the reply to ClanMgr.
 */
#include "engine/core/Log.h"
#include "helpers/TextHelpers.h"
#include "kesh/battle/SkillMgr.h"
#include "kesh/state/HeroMgr.h"
#include "kesh/state/Rows.h"
#include "kesh/state/replies/Replies.h"
#include "kesh/world/PlayerScene.h"

namespace kesh::replies {
namespace {

/// Far above any barracks' capacity. Training takes one turn for each troop, so the count must have a bound.
constexpr int kMaxQueuedOfOneId = 10000;

/// False when the reply names an unknown troop; the entries before it stay.
bool fillCamp(std::map<int, TroophousingInfo>& camps, Reply reply) {
  // The camp must be in the map before its troops arrive. A reply for another id changes nothing
  // and still counts as handled.
  const auto found = camps.find(reply.number("troophousingid"));
  if (found == camps.end()) return true;
  TroophousingInfo& camp = found->second;
  camp.soldiers.clear();

  // The limit is on heads, not on housing space: a camp may rightly hold more than its own space.
  int headsLeft = camp.maxSpace;
  for (int i = 0; i < reply.seriesLength(); ++i) {
    const int soldierId = reply.number("pid", i);
    const int sent = reply.number("num", i);
    engine::log("troophousingid %d %d %d", camp.troophousingId, soldierId, sent);
    // Skipped before the row is looked up, so an unknown troop with no heads does not end the
    // reply.
    if (sent <= 0) continue;
    const SoldierInfo* row = soldierRow(soldierId);
    if (!row) return false;
    // With a maxSpace of 50 and entries of 30 and 40 heads, the first takes 30 and leaves 20, and
    // the second is cut to 20.
    const int count = std::min(sent, headsLeft);
    headsLeft -= count;
    camp.soldiers.push_back({soldierId, count, row->HousingSpace});
  }
  return true;
}

/// What the replies about the own and the other hero have in common.
void readHero(HeroInfo& hero, Reply reply) {
  // hp is a value at a moment, so the second of its arrival is kept beside it.
  hero.hpTime = clockSecond();
  hero.heroid = withCurrentHeroNumbering(reply.number("heroid"));
  hero.hp = reply.count("hp");
  hero.curexp = reply.number("curexp");
  hero.equ0 = reply.number("equ0");
  hero.equ1 = reply.number("equ1");
  hero.equ2 = reply.number("equ2");
  hero.store = reply.number("store");
  hero.skill0 = reply.number("skill0");
  hero.skill1 = reply.number("skill1");
  hero.skill2 = reply.number("skill2");
  hero.skill3 = reply.number("skill3");
  hero.curhptime = reply.number("curhptime");
  hero.luck = reply.number("luck");
  for (int kind = 0; kind < HeroInfo::kSkillKinds; ++kind) {
    // A skill level below 1 is raised to 1, while its experience may be 0.
    hero.bskill[kind] = std::max(reply.count("bskill", kind), 1);
    hero.bskillexp[kind] = reply.count("bskillexp", kind);
  }
  hero.inbuilding_x = reply.cell("inbuilding_x");
  hero.inbuilding_y = reply.cell("inbuilding_y");
}

}  // namespace

bool onBarrackInfo(LogicInfo& logic, Reply reply) {
  // Returns before the queue is touched, so it keeps its present troops and times.
  if (LogicInfo::savedActionsWait()) return false;
  BarrackInfo* queue = logic.getBarrackInfo(reply.number("barrackid"));
  if (!queue) return true;

  queue->offTime = reply.number("offtime");
  queue->updateTime = reply.number("oldtime");
  queue->lastTime = reply.number("lasttime");
  queue->waitForSpace = false;
  queue->soldiers.clear();
  for (int i = 0; i < reply.seriesLength(); ++i) {
    const int soldierId = reply.number("pid", i);
    const int count = reply.number("num", i);
    engine::log("barrack %d %d %d", queue->barrackId, soldierId, count);
    if (count <= 0) continue;
    const SoldierInfo* row = soldierRow(soldierId);
    // The troops queued so far stay, but the scene is not told of the change.
    if (!row) return false;
    queue->soldiers.emplace_back(soldierId, row->TrainingTime, std::min(count, kMaxQueuedOfOneId));
  }
  PlayerScene::getSingleton()->onUpdateBarrack(*queue);
  return true;
}

bool onTroophousingInfo(LogicInfo& logic, Reply reply) {
  // The order matters: fillCamp empties the camp, so it must not run while saved actions wait.
  return !LogicInfo::savedActionsWait() && fillCamp(logic.myTroophousings, reply);
}

bool onOtherTroophousingInfo(LogicInfo& logic, Reply reply) {
  // onUserInfo clears loginDone and onInitOk sets it. Once it is set, the camps keep what they
  // hold.
  return !logic.loginDone && fillCamp(logic.otherTroophousings, reply);
}

void onSoldierUpgrade(LogicInfo& logic, Reply reply) {
  // Members not named here return to their defaults. The milliseconds are worked out in 64 bits,
  // since 3,000,000 seconds would already be too many for a 32-bit int.
  logic.soldierUpgrade = {
      .offTime = reply.number("offtime"),
      .recvTime = clockSecond(),
      .curTimeMs = saturate(int64_t{reply.number("curot")} * kMsPerSecond),
  };
  for (int i = 0; i < reply.seriesLength(); ++i) {
    logic.addSoldierUpgradeInfo(reply.number("soldierid", i), reply.number("lasttime", i));
  }
  PlayerScene::getSingleton()->onFastUpgradeSoldier(0);
  logic.onMyRefurbishSoldierLevel();
}

void onHeroInfo(LogicInfo& logic, Reply reply) {
  engine::log("heroinfo2");
  auto* heroes = HeroMgr::getSingleton();
  HeroInfo& hero = heroes->myHero;
  readHero(hero, reply);
  hero.uid = logic.myInfo.uid;
  heroes->lbnums = reply.count("lbnums");
  heroes->cgnums = reply.count("cgnums");
  engine::log("heroinfo2 hp is %d", hero.hp);

  // readHero has stored the id in the current numbering. If it differs from the number in the
  // reply, the server used another one, and selectHero is called with the current id.
  if (hero.heroid != reply.number("heroid")) logic.selectHero(hero.heroid);
  // The own hero's maximums come from the local table. An unknown id leaves the earlier ones in
  // place.
  if (const SoldierInfo* row = soldierRow(hero.heroid)) {
    hero.maxhp = row->Hitpoints;
    hero.maxexp = row->needexp;
  }
  logic.onNotify(NOTIFY_HERO_INFO);
}

// Here the maximums come from the reply, not from the table as in onHeroInfo, and no notification
// goes out.
void onOtherHeroInfo(LogicInfo&, Reply reply) {
  HeroInfo& hero = HeroMgr::getSingleton()->otherHero;
  readHero(hero, reply);
  hero.uid = reply.number("uid");
  hero.maxhp = reply.number("maxhp");
  hero.maxexp = reply.number("maxexp");
}

// The rest of the hero stays as the last "heroinfo2" left it.
void onHeroSkill3(LogicInfo& logic, Reply reply) {
  HeroMgr::getSingleton()->myHero.skill3 = reply.number("skill3");
  logic.onNotify(NOTIFY_HERO_SKILL3);
}

void onRandSkill3(LogicInfo& logic, Reply reply) {
  auto* skills = SkillMgr::getSingleton();
  skills->card0 = reply.number("card0");
  skills->card1 = reply.number("card1");
  skills->card2 = reply.number("card2");
  engine::log("randskill3 %d %d %d", skills->card0, skills->card1, skills->card2);
  logic.onNotify(NOTIFY_RANDSKILL);
}

void onRandSkill3X10(LogicInfo& logic, Reply reply) {
  constexpr int kDraws = 10;
  auto& results = SkillMgr::getSingleton()->drawResults;
  results.clear();
  std::string drawn;
  // Reads ten draws whatever the length of the reply's series, so listeners find exactly ten
  // results, in the order drawn.
  for (int turn = 0; turn < kDraws; ++turn) {
    results.push_back(reply.number("turn", turn));
    drawn += ' ' + intToString(results.back());
  }
  engine::log("randskill3X10%s", drawn.c_str());
  logic.onNotify(NOTIFY_RANDSKILLx10);
}

}  // namespace kesh::replies
