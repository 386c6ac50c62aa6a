/*
 * Sends the logic one reply after another and checks what is stored, what is announced and what is
 * refused. Each test starts logged in, and those that enter another base or a replay show the own
 * base first. Logs and replays arrive as zlib data in Base32, which the tests build from FightLog
 * and FightScoreInfo. Out-of-range, cut and senseless replies are part of the checks: they must
 * neither stop the logic nor spoil a later login.
 */
#include <json/writer.h>

#include <limits>

#include "StateTest.h"
#include "Utils/codec/Base32.h"
#include "helpers/Zlib.h"
#include "kesh/battle/SkillMgr.h"
#include "kesh/data/EnvMapMgr.h"
#include "kesh/state/HeroMgr.h"
#include "kesh/state/LeagueMgr.h"

namespace kesh {
namespace {

class Replies : public GameTest {
 protected:
  Replies() { login(); }

  static std::string packed(std::string_view bytes) { return EncodeBase32(zlibPack(bytes)); }

  static FightScoreInfo someScore() {
    FightScoreInfo score;
    score.attacker.uid = kOtherUid;
    score.defender.uid = kUid;
    score.soldierNums = 1;
    score.soldiers[0].soldierId = 30207;
    return score;
  }

  // Without a result of its own, an entry carries a score that the log accepts, so the tests about
  // refusals replace just that argument.
  void sendLogEntry(const char* cid, int logId, int time, const std::string& result = packed(someScore().toBytes())) {
    reply(formatString(R"({"cid": "%s", "logid": %d, "battletime": %d, "result": "%s"})", cid, logId, time,
                       result.c_str()));
  }
};

TEST_F(Replies, AnnounceWhatTheFormsWaitFor) {
  // Each reply must raise exactly one notification. An entry with logid 0 or -1 raises it too, so
  // a form learns of an empty log.
  const std::pair<const char*, NotifyId> cases[] = {
      {R"({"cid": "usergem"})", NOTIFY_USER_INFO},
      {R"({"cid": "rankok"})", NOTIFY_RANK_LIST},
      {R"({"cid": "battlelog", "logid": 0})", NOTIFY_DEFENSE_LOG},
      {R"({"cid": "battlelogend"})", NOTIFY_DEFENSE_LOG},
      {R"({"cid": "attacklog", "logid": -1})", NOTIFY_ATTACK_LOG},
      {R"({"cid": "attacklogend"})", NOTIFY_ATTACK_LOG},
      {R"({"cid": "mailinfoend"})", NOTIFY_MAIL_LIST},
      {R"({"cid": "heroskill3"})", NOTIFY_HERO_SKILL3},
      {R"({"cid": "randskill3", "card2": 2000101})", NOTIFY_RANDSKILL},
      {R"({"cid": "randskill3X10", "turn9": 2000201})", NOTIFY_RANDSKILLx10},
      {R"({"cid": "spinaward"})", NOTIFY_SPIN_AWARD},
      {R"({"cid": "userpvelifeinfo"})", NOTIFY_PVE_LIFE},
      {R"({"cid": "revengeuser", "userstate": 3})", NOTIFY_REVENGE_ONLINE},
      {R"({"cid": "revengeuser", "userstate": 2})", NOTIFY_REVENGE_SHIELD},
  };
  for (const auto& [json, id] : cases) {
    reply(json);
    EXPECT_THAT(takeNotifications(), ElementsAre(id)) << json;
  }
  EXPECT_EQ(SkillMgr::getSingleton()->card2, 2000101);
  // The number after turn is the place in the results, so turn9 fills the last of ten.
  EXPECT_EQ(SkillMgr::getSingleton()->drawResults.at(9), 2000201);
}

TEST_F(Replies, StoreWhatTheyCarry) {
  const struct {
    const char* json;
    // A reference, so the check reads the live value after the reply. It works only for fields
    // that are int: one of another number type would bind to a temporary copy and miss the change.
    const int& member;
    int expected;
  } cases[] = {
      {R"({"cid": "attackresult", "losecup": 12})", logic.loseCup, -12},
      {R"({"cid": "attackresult", "wincup": 30, "wincup1": 10})", logic.winCup3, 30},
      {R"({"cid": "signininfo", "lastday": 1, "days": 5})", logic.signinDays, 5},
      {R"({"cid": "signininfo", "lastday": 0, "days": 5})", logic.signinDays, -1},
      {R"({"cid": "corinfo", "corflag": 2, "totaldays": 30, "gotdays": 12})", logic.iapGift.daysLeft, 18},
      {R"({"cid": "cfg", "cfg": {"com.ashgrove.tovra": 0}})", logic.appOffersOn, 0},
      {R"({"cid": "adflag", "adflag": "1"})", logic.adFlag, 1},
      {R"({"cid": "soldierupgrade", "curot": 12})", logic.soldierUpgrade.curTimeMs, 12000},
      {R"({"cid": "revengeuser", "msgid": 4, "uid": 8})", logic.revengeLogId, 4},
      {R"({"cid": "revengeuser", "msgid": 5, "uid": 9})", logic.revengeUid, 8},  // One revenge at a time.
      {R"({"cid": "findusererr"})", logic.revengeLogId, -1},
  };
  for (const auto& [json, member, expected] : cases) {
    reply(json);
    EXPECT_EQ(member, expected) << json;
  }
}

TEST_F(Replies, NoticesAreLoggedDecodedAndErrorTextsOnlyOnceSavedActionsAreSent) {
  reply(R"({"cid": "info", "info": "Sale%3A%20100%25s"})");
  EXPECT_TRUE(logged("recv info: Sale: 100%s"));
  reply(R"({"cid": "exit"})");
  EXPECT_TRUE(logged("recv exit."));

  auto& client = *HttpClient::getSingleton();
  // While saved actions wait, an errmsg is not logged. The old state is put back before the second
  // one, which is.
  const auto state = std::exchange(client.loadState, HttpClient::LOAD_PENDING);
  reply(R"({"cid": "errmsg", "info": "held%20back"})");
  EXPECT_FALSE(logged("held back"));
  client.loadState = state;
  reply(R"({"cid": "errmsg", "info": "bad%20bid"})");
  EXPECT_TRUE(logged("bad bid"));

  // The scene is not shown in this test, so the notice has nowhere to go and leaves neither a
  // notification nor a box.
  reply(R"({"cid": "sysnotifyinfo", "info": "No game scene yet"})");
  EXPECT_THAT(takeNotifications(), IsEmpty());
  EXPECT_EQ(takeBox(), kNoBox);
}

TEST_F(Replies, AnotherBaseStartsAfreshAndTakesNoTimersFromTheServer) {
  showBase();
  // Values left from an earlier fight, which the next otheruser must set back to zero.
  logic.buildingIndexCounter = logic.defenderIndexCounter = 5;
  const char* const player = R"({"cid": "otheruser", "uid": 8, "uname": "Bert%20B", "handle": "h%20", "curlevel": 4,
                                 "cup": 300, "gold": 5000, "oil": 6000, "gem": 9})";
  reply(player);
  EXPECT_EQ(logic.buildingIndexCounter + logic.defenderIndexCounter, 0);
  EXPECT_EQ(logic.otherInfo.name, "Bert B");
  EXPECT_EQ(logic.otherInfo.handle, "h%20");
  EXPECT_EQ(logic.otherInfo.cup, 300);
  reply(R"({"cid": "otheruserok"})");
  // The 5000 gold in the reply do not count: loot is added up from the buildings, and there are
  // none.
  EXPECT_EQ(logic.otherInfo.gold, 0) << "an empty base has no loot";
  EXPECT_TRUE(logic.isRealAttackMode());

  reply(player);
  reply(R"({"cid": "otherbuilding", "bid": 20104, "x": 41, "y": 1, "state": 2, "curtime": 99, "lasttime": 50})");
  // Starts the base afresh, so the level 4 hall sent before it is gone and the level 3 hall is the
  // only record. Cells are counted from 1 in the reply, which makes 41, 1 into 40, 0.
  reply(player);
  reply(R"({"cid": "otherbuilding", "bid": 20103, "x": 41, "y": 1, "state": 2, "curtime": 99, "lasttime": 50})");
  ASSERT_EQ(logic.otherBuildings.size(), 1u);
  const UserBuildingInfo& record = logic.otherBuildings.front();
  EXPECT_EQ(std::pair(record.x, record.y), std::pair(40, 0));
  EXPECT_EQ(std::pair(record.curTime, record.lastTime), std::pair(0, 0));
  EXPECT_EQ(logic.otherTownhallLevel, 3);
}

TEST_F(Replies, TheDefenceLogTakesOnlyEntriesWithAReadableScore) {
  FightScoreInfo nameless = someScore();
  nameless.attacker.uid = 0;
  // Four entries are refused: an empty result, one that does not unpack, a score without an
  // attacker, and 272 + 273 = 545 bytes of score.
  sendLogEntry("battlelog", 1, 0, "");
  sendLogEntry("battlelog", 2, 0, "NOTAZLIBSTREAM");
  sendLogEntry("battlelog", 3, 0, packed(nameless.toBytes()));
  sendLogEntry("battlelog", 4, 0, packed(someScore().toBytes() + std::string(273, 'x')));
  sendLogEntry("battlelog", 5, 0);
  // The right length but absurd values: the entry is kept, with its troop count cut to 16 and its
  // name to 31 characters.
  sendLogEntry("battlelog", 6, 0, packed(std::string(272, '\x7f')));
  std::string negativeTroopCount = someScore().toBytes();
  // The troop count is at byte 140, behind 28 bytes of fight data and two users of 56 bytes each.
  // Set to -1, it is read as 0 and the entry stays.
  negativeTroopCount.replace(140, 4, 4, '\xff');
  sendLogEntry("battlelog", 7, 0, packed(negativeTroopCount));

  ASSERT_EQ(logic.defenseLogs.size(), 3u);
  EXPECT_EQ(logic.defenseLogs[0].logId, 5);
  // The entry was sent with soldier 30207, and the log holds it as 30107.
  EXPECT_EQ(logic.defenseLogs[0].score.soldiers[0].soldierId, 30107);
  EXPECT_EQ(logic.defenseLogs[1].score.soldierNums, 16);
  EXPECT_EQ(logic.defenseLogs[1].score.attacker.name.size(), 31u);
  EXPECT_EQ(logic.defenseLogs[2].score.soldierNums, 0);
}

TEST_F(Replies, TheAttackLogFillsOnlyOnRequestWithTheNewestFirst) {
  // Nobody has asked for the attack log yet, so this entry is ignored.
  sendLogEntry("attacklog", 1, 900);
  EXPECT_THAT(logic.attackLogs, IsEmpty());
  HttpClient::getSingleton()->requestAttackLog(0);
  sendLogEntry("attacklog", 2, 900);
  sendLogEntry("attacklog", 3, 900);
  sendLogEntry("attacklog", 4, 1000);
  std::vector<int> ids;
  for (const auto& entry : logic.attackLogs) ids.push_back(entry.logId);
  // The newest time, 1000, comes first. Entries 2 and 3 share a time and keep the order in which
  // they came.
  EXPECT_THAT(ids, ElementsAre(4, 2, 3));
}

TEST_F(Replies, AReplayRebuildsItsBaseAndADamagedOneShowsNone) {
  showBase();
  FightLog battle;
  // The init records rebuild the base, one building here, and the 300 control records are only
  // counted.
  battle.addInit({.kind = FightCtrlKind::InitBuilding, .id = 20102, .param1 = 40, .param2 = 40, .param3 = 2});
  for (int i = 0; i < 300; ++i) battle.addCtrl({.kind = FightCtrlKind::KillAtkSoldier, .id = i});
  reply(R"({"cid": "replay", "detail": ")" + packed(battle.get()) + "\"}");
  EXPECT_EQ(logic.gameMode, GAMEMODE_REPLAY);
  EXPECT_EQ(logic.fightLog.ctrlNums, 300);
  EXPECT_EQ(logic.otherBuildings.size(), 1u);

  // Cutting the packed text makes the replay unreadable. The building of the replay before it must
  // go as well, or the wrong base would be shown.
  reply(R"({"cid": "replay", "detail": ")" + packed(battle.get()).substr(0, 100) + "\"}");
  EXPECT_THAT(logic.otherBuildings, IsEmpty());
}

TEST_F(Replies, AReplayTakesNoMoreBuildingsThanTheGridHolds) {
  showBase();
  FightLog flood;
  // All 20000 buildings claim the same cell. The list stops at one for each cell of a 42 by 42
  // grid, which is 1764.
  for (int i = 0; i < 20'000; ++i) {
    flood.addInit({.kind = FightCtrlKind::InitBuilding, .id = 10301, .param1 = 40, .param2 = 40, .param3 = 2});
  }
  reply(R"({"cid": "replay", "detail": ")" + packed(flood.get()) + "\"}");
  EXPECT_EQ(logic.otherBuildings.size(), 42u * 42u);
}

TEST_F(Replies, MailAndRankingKeepTheirTextsAsTheyArrive) {
  // A mail with id 0 is not stored, so the next one is the first in the list.
  reply(R"({"cid": "mailinfo", "id": 0, "title": "none"})");
  reply(R"({"cid": "mailinfo", "id": 2, "title": "100%25", "gem": 5, "curtime": 77})");
  ASSERT_EQ(logic.mails.size(), 1u);
  EXPECT_EQ(logic.mails[0].title, "100%25");
  EXPECT_EQ(logic.mails[0].time, 77);

  reply(R"({"cid": "rankuserinfo", "uid": 3, "uname": "A+B", "currank": 1})");
  EXPECT_EQ(logic.rankUsers.at(0).uname, "A+B");
  // Asking for a new ranking empties the old list at once, without waiting for the reply.
  logic.requestRank();
  EXPECT_THAT(logic.rankUsers, IsEmpty());
}

TEST_F(Replies, CampaignProgressSkipsUnknownStages) {
  // The table knows stage 1 alone, so stage 9 in the reply has nowhere to go. It must be passed
  // over without losing the stage that follows it.
  support::installTable(*EnvMapMgr::getSingleton(), "stageid,gold,oil\n1,500,600");
  reply(
      R"({"cid": "userpveinfo", "curlife": 3, "stageinfo": [{"stageid": 9}, {"stageid": 1, "star": 2, "gold": 40}]})");
  const EnvStageInfo& stage = *EnvMapMgr::getSingleton()->getEnvStageInfo(1);
  EXPECT_EQ(stage.star, 2);
  // The 40 from the reply takes the place of the table's 500.
  EXPECT_EQ(stage.gold, 40);
  EXPECT_EQ(logic.pveLifeClock, kLoginSecond);
  EXPECT_THAT(takeNotifications(), ElementsAre(NOTIFY_PVE_INFO));
}

// Stars end at 3, while lives and hit points do not fall below 0, even when the reply carries the
// largest or smallest int.
TEST_F(Replies, StarsLivesAndHitPointsAreHeldToTheirRanges) {
  support::installTable(*EnvMapMgr::getSingleton(), "stageid\n1");
  reply(R"({"cid": "userpveinfo", "curlife": -9, "stageinfo": [{"stageid": 1, "star": 2147483647}]})");
  reply(R"({"cid": "heroinfo2", "hp": -2147483648})");
  EXPECT_EQ(EnvMapMgr::getSingleton()->getEnvStageInfo(1)->star, 3);
  EXPECT_EQ(logic.pveLife, 0);
  EXPECT_EQ(HeroMgr::getSingleton()->myHero.hp, 0);
}

TEST_F(Replies, TheLeagueKeepsItsPlayersInOrderAndThreeAwardsATier) {
  const LeagueMgr& league = *LeagueMgr::getSingleton();
  reply(R"({"cid": "leagueallinfo", "leagueinfo": {"state": 1, "stoptime": 99}, "groupinfo": {"1": {"cup2": 400}}})");
  EXPECT_FALSE(league.isInPvp());
  EXPECT_EQ(league.getPvpEndTime(), 99);
  // The server numbers the groups from 1, so its group 1 is entry 0.
  EXPECT_EQ(league.groupCups.at(0).cup2, 400);

  reply(R"({"cid": "mygroupinfo", "groupuserinfo": {"2": {"uid": 7, "star": 4}, "1": {"uid": 8}},
            "mylbinfo": {"searchcost": 50, "ras": {"2": [{"num": 1}, {"num": 2}, {"num": 3}, {"num": 4}]}}})");
  // Uid 7 is the own player, found under key 2 although that key comes first in the reply.
  EXPECT_EQ(league.getMyInfo().index, 2);
  ASSERT_EQ(league.group.awards.size(), 6u);
  // The list under key 2 ends up in entry 4. It names four awards, and the fourth is dropped.
  EXPECT_EQ(league.group.awards[4].nums, 3);
  EXPECT_THAT(league.group.awards[4].amounts, ElementsAre(1, 2, 3));
  EXPECT_THAT(takeNotifications(), ElementsAre(NOTIFY_LEAGUE_GROUP));
}

// Gives each kind of reply the same senseless value in all of its members at once: both ends of
// int, a number far too large, a text, a list and null. onProc must return true each time, also
// for a name it does not know.
TEST_F(Replies, WithAbsurdMembersAreSurvivedAndALoginMendsTheState) {
  const char* const names[] = {
      "userinfo",    "building",      "barrackinfo",  "troophousinginfo", "soldierupgrade", "othertroophousinginfo",
      "heroinfo2",   "otherheroinfo", "otheruser",    "otherbuilding",    "battlelog",      "attackresult",
      "achievement", "iapinfo",       "corinfo",      "userpveinfo",      "leagueallinfo",  "mygroupinfo",
      "cfg",         "csvinfo",       "time",         "userrand",         "initok",         "otheruserok",
      "replay",      "mailinfo",      "no such reply"};
  const char* const members[] = {
      "nums",  "max",    "curtime",  "prottime", "x",       "state",      "storegold", "oldtime",       "lasttime",
      "pid0",  "num0",   "curot",    "hp",       "heroid",  "soldierid0", "losecup",   "townhall_star", "uname",
      "logid", "result", "corbuyid", "cfg",      "pricef1", "stageinfo",  "groupinfo", "groupuserinfo", "mylbinfo"};
  Json::Value list;
  list.append(1);
  const Json::Value values[] = {
      std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 1e300, "text", list, {}};

  // With the base on show, the replies reach the scene as well as the records.
  showBase();
  for (const Json::Value& value : values) {
    for (const char* name : names) {
      Json::Value absurd;
      for (const char* member : members) absurd[member] = value;
      // Set after the loop, so the reply is still recognised and its building is a real one.
      absurd["cid"] = name;
      absurd["bid"] = 30201;
      EXPECT_TRUE(logic.onProc(absurd)) << absurd;
    }
    // The bare value takes the place of the whole reply, so there may be no object and no cid to
    // look up.
    EXPECT_TRUE(logic.onProc(value)) << value;
  }

  // A normal login must count from zero again, whatever the absurd replies have left in the totals
  // and lists.
  login();
  EXPECT_EQ(logic.myInfo.gold, 2000);
  EXPECT_EQ(logic.myBarracks.size(), 1u);
}

}  // namespace
}  // namespace kesh
