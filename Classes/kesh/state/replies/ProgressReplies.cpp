/*
 * Stores the player's progress: achievements, the ranking list, the single-player stages and the
 * league season. Values go into LogicInfo, EnvMapMgr or LeagueMgr first and notifications follow,
 * so listeners read finished data.
 */
#include <numeric>

#include "engine/core/Log.h"
#include "helpers/Utilities.h"
#include "kesh/data/EnvMapMgr.h"
#include "kesh/state/LeagueMgr.h"
#include "kesh/state/replies/Replies.h"

namespace kesh::replies {

void onAchievement(LogicInfo& logic, Reply reply) {
  for (int type = 0; type < kAchievementTypeCount; ++type) {
    // One name serves two fields: a type called "abc" would be read from "abc" and "abc_star".
    const std::string key(getAchievementString(type));
    logic.achievementVals[type] = reply.number(key);
    logic.achievementStars[type] = reply.number(key + "_star");
  }
  logic.achievementTypes.resize(LogicInfo::kListedAchievementTypes);
  // Numbers the listed types 0, 1, 2 and so on, which drops any earlier order before
  // onAchievementChg runs.
  std::iota(logic.achievementTypes.begin(), logic.achievementTypes.end(), 0);
  logic.onAchievementChg();
}

void onRankUserInfo(LogicInfo& logic, Reply reply) {
  // Each reply adds one row. The list is neither cleared nor announced here; "rankok" sends the
  // notification.
  logic.rankUsers.push_back({
      .uid = reply.number("uid"),
      .uname = reply.text("uname"),
      .level = reply.number("curlevel"),
      .cup = reply.number("cup"),
      .curRank = reply.number("currank"),
      .lastRank = reply.number("lastrank"),
  });
}

void onUserPveInfo(LogicInfo& logic, Reply reply) {
  constexpr int kAllStars = 3;
  logic.pveInfoReceived = true;
  logic.pveLife = reply.count("curlife");
  logic.pveMaxLife = reply.count("maxlife");
  logic.pveLifeTime = reply.count("lifetime_static");
  logic.pveLifeLastTime = reply.number("lasttime_life");
  logic.pveResTime = reply.number("lasttime_res");
  // Both clocks get the same reading, the second at which these times arrived.
  logic.pveLifeClock = logic.pveResClock = clockSecond();

  for (const auto& progress : getArray(reply.json, "stageinfo")) {
    EnvStageInfo* stage = EnvMapMgr::getSingleton()->getEnvStageInfo(getInt(progress, "stageid"));
    // An unknown stage is passed over and the rest are still read, unlike an unknown troop in a
    // camp's reply.
    if (!stage) continue;
    // Kept within 0 to 3, so a 5 counts as 3 and a -1 as 0.
    stage->star = std::clamp(getInt(progress, "star"), 0, kAllStars);
    stage->gold = getInt(progress, "gold");
    stage->oil = getInt(progress, "oil");
  }
  logic.onNotify(NOTIFY_PVE_INFO);
}

void onUserPveLifeInfo(LogicInfo& logic, Reply reply) {
  // Only the number of lives changes; the times and the clock remain those of the last
  // "userpveinfo".
  logic.pveLife = reply.count("curlife");
  logic.onNotify(NOTIFY_PVE_LIFE);
}

void onLeagueAllInfo(LogicInfo&, Reply reply) {
  auto* league = LeagueMgr::getSingleton();
  // The season's state and times lie in a nested object, but "userlbflag" and "groupinfo" are read
  // from the reply itself.
  const Reply season(reply.member("leagueinfo"));
  league->received = true;
  league->state = season.number("state");
  league->startTime = season.number("starttime");
  league->stopTime = season.number("stoptime");
  league->nextTime = season.number("nexttime");
  league->played = reply.number("userlbflag") != 0;
  league->pushGroupCupInfo(reply.member("groupinfo"));
  engine::log("leagueallinfo %s", reply.json.toStyledString().c_str());
}

void onMyGroupInfo(LogicInfo& logic, Reply reply) {
  auto* league = LeagueMgr::getSingleton();
  const Json::Value& players = reply.member("groupuserinfo");
  engine::log("playersInfo %s", players.toStyledString().c_str());
  league->pushPlayerInfo(players);

  const Reply terms(reply.member("mylbinfo"));
  engine::log("mylbinfo %s %d", terms.json.toStyledString().c_str(), terms.number("searchcost"));
  league->pushBattleAwardInfo(terms.member("bas"));
  league->pushAttackAwardInfo(terms.member("ras"));
  league->setSearchCost(terms.number("searchcost"));
  // Sent last, when the players, both award lists and the search cost are all in place.
  logic.onNotify(NOTIFY_LEAGUE_GROUP);
}

}  // namespace kesh::replies
