/*
 * Pins down what each request builder puts on the wire and when it may send at all. The main test
 * passes builders one by one to observe, which runs each twice under different load states and
 * sums up the endpoint, the parameters and the flags as one line of text. The fixture sets up a
 * session in which nothing holds requests back, and fills the state with distinct numbers, so a
 * swapped field shows in the result. The remaining tests cover what that line cannot show:
 * requests made too early, refusals, local side effects and long input.
 */
#include <functional>

#include "Classes/kesh/net/WireTest.h"
#include "Utils/codec/Base32.h"
#include "kesh/data/CSVMgr.h"
#include "kesh/data/EnvMapMgr.h"
#include "kesh/data/ResConfig.h"
#include "kesh/state/HeroMgr.h"
#include "kesh/world/PlayerScene.h"

namespace kesh {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::StartsWith;

// printf phone | md5sum; printf mac | md5sum
const std::string kDeviceId = "f7a42fe7211f98ac7a60a285ac3a9e87";
const std::string kMacDigest = "140c1f12feeb2c52dfbeb2da6066a73a";

class RequestBuilders : public WireTest {
 protected:
  // The device answers come first, as the login and version requests are built from them. The
  // versions all differ, so a wrong index cannot go unnoticed.
  RequestBuilders() {
    platform.results = {{"getPackageName", "com.game"},
                        {"getPackageVersion", "1.2"},
                        {"getDeviceId", "phone"},
                        {"getMacAddress", "mac"},
                        {"getDeviceModel", "Pad 3"}};
    settings().gemSigningKey = "key";
    CSVMgr::getSingleton()->versions = {10, 11, 12, 13, 14, 15};
    support::installTable(*EnvMapMgr::getSingleton(), "stageid,gold,oil\n4,100,100");
    // A result already reached, needed to show that the log of stage 4 reports the better of the
    // old and the new stars.
    EnvMapMgr::getSingleton()->getEnvStageInfo(4)->star = 2;
    // These three switches let requests through. NothingButTheVersionCheckGoesOutTooEarly turns
    // them off again.
    PlayerScene::getSingleton()->loaded = true;
    state.versionChecked = true;
    state.keepAliveOn = true;
    state.savedUid = 70;
    state.chartboostClickGems = 6;
    state.clanSoldierUsed = 1;
    hero.attackexp = 31;
    hero.herohpoff = 32;
    score.gold = 41;
    score.oil = 42;
    fightLog.addCtrl({.kind = FightCtrlKind::EndFight});
    barracks.barrackId = 2;
    barracks.lastTime = 15;
    // Ten seconds before the test's clock of 5000, so that it can be told from the current time in
    // the request.
    barracks.updateTime = 4990;
    barracks.soldiers = {{10101, 20, 3}, {10202, 25, 4}};
  }

  /// What a builder does on the wire: the endpoint, the parameters, and a letter each when it is Persisted, Guarded
  /// while saved actions wait, Droppable or Anonymous.
  std::string observe(const std::function<void()>& builder) {
    // First run, with saved actions still waiting: a guarded builder queues nothing. For the
    // others drain takes the request away, so that the second run starts from an empty queue.
    client.loadState = HttpClient::LOAD_PENDING;
    builder();
    const bool guarded = drain().empty();

    client.loadState = HttpClient::LOAD_EMPTY;
    builder();
    // Builders that refuse their input, such as an empty token, end here; no call has been made
    // that could be read.
    if (!client.hasRequests()) return "nothing";
    // A copy, taken before the failure below lets the client do anything further with its calls.
    const engine::HttpCall call = transport.calls.back();
    // Has to be read while the request is under way, before its failure is reported.
    const bool persisted = readSavedCount() == 1;
    // A failed request normally comes up again in the next drain. If none does, the client has
    // given it up.
    fail();
    const bool droppable = drain().empty();

    EXPECT_EQ(call.method, engine::HttpMethod::Post);
    // An anonymous body starts at once with zlib, without uid, sid and handle.
    const bool anonymous = call.body.starts_with("zlib=1&");
    const std::string prefix = anonymous ? "zlib=1&" : "uid=7&sid=8&handle=h/1&zlib=1&";
    EXPECT_THAT(call.url + call.body, testing::AllOf(StartsWith(kBaseUrl), testing::HasSubstr(".php" + prefix)));
    // Cuts away the prefix and everything from the last systime on, leaving the builder's own
    // parameters. The search runs from the end so that a parameter cannot be taken for the
    // trailer.
    const std::string params = call.body.substr(prefix.size(), call.body.rfind("&systime=5000") - prefix.size());
    // Each bool serves as a repeat count, so the letter appears once or not at all.
    const std::string flags = std::string(persisted, 'P') + std::string(guarded, 'G') + std::string(droppable, 'D') +
                              std::string(anonymous, 'A');
    return call.url.substr(std::string_view(kBaseUrl).size()) + " " + params + (flags.empty() ? "" : " " + flags);
  }

  HeroMgr& hero = *HeroMgr::getSingleton();
  FightScoreInfo score;
  FightLog fightLog;
  BarrackInfo barracks;
  // In a camp the second number is the count, in the barracks above it is the third: the requests
  // send 5 and 2 here, 3 and 4 there.
  TroophousingInfo camp{.troophousingId = 1, .maxSpace = 20, .soldiers = {{10101, 5, 1}, {10401, 2, 5}}};
  // Three ids but nums is 2, so the third must not be sent.
  SoldierUpgradeInfo research{.offTime = 9, .nums = 2, .soldierIds = {10102, 10203, 10302}, .lastTimes = {0, 60, 70}};
};

TEST_F(RequestBuilders, EachHasItsEndpointItsParametersAndItsFlags) {
  const WarParam war{21, 22, 23, 24};
  // Shared by the logs of a battle against a player and of a campaign stage; only what stands
  // before and after it differs.
  const std::string outcome =
      "destuid=5&star=2&offlevel=-1&wall=21&townhall=22&worker=23&mortar=24&gold=41&oil=42&clientver=1404080&attackexp="
      "31&usedgems=9&herohpoff=32";
  // Both parts are packed with zlib and then written in Base32, which leaves only characters that
  // need no escaping.
  const std::string recording =
      "&result=" + EncodeBase32(zlibPack(score.toBytes())) + "&detail=" + EncodeBase32(zlibPack(fightLog.get()));
  const std::string deviceLogin =
      "userctrl3.php ctrl=15&deviceid=" + kDeviceId + "&uid=70&olddevice=" + kMacDigest + " A";
  // The texts are chosen to need escaping: a bare & or = would split the parameter or shift the
  // ones after it.
  const std::string clan = "clanname=A%20B&symbol=%26&description=%3D&clantype=1&mintrophies=200&clanflag=3";

  // clang-format off
#define SENDS(call, wire) EXPECT_EQ(observe([&] { client.call; }), wire)
  SENDS(checkVer(), "verctrl2.php ctrl=2&boundid=com%2Egame&ver=1%2E2 A");
  // Five of the six versions go out. The sixth is sent only with the other art set, under another
  // ctrl.
  SENDS(checkVer3(), "verctrl2.php ctrl=7&boundid=com%2Egame&ver=1%2E2&ver0=10&ver1=11&ver2=12&ver3=13&ver4=14");
  // Three ways in, one request: all of them log the device in with its digest, the saved uid and
  // the digest of the old identifier.
  SENDS(reg(), deviceLogin);
  SENDS(login(), deviceLogin);
  SENDS(loginWithDeviceID(), deviceLogin);
  SENDS(loginWithUserPlatform(2, "u.1", "A B"), "userctrl3.php ctrl=9&upid=2&upuid=u%2E1&upuname=A%20B A");
  // An absent name leaves the parameter out altogether, rather than sending it empty.
  SENDS(loginWithUserPlatform(2, "u", std::nullopt), "userctrl3.php ctrl=9&upid=2&upuid=u A");
  SENDS(checkUserCenterBind("a@b"), "userctrl3.php ctrl=11&uname=a%40b P");
  SENDS(rebindGameCenter("a@b", 5), "userctrl3.php ctrl=13&uname=a%40b&uid=5&deviceid=" + kDeviceId + " P");
  SENDS(updUserInfo(), "otherctrl2.php ctrl=9&devicever=Pad%203&clientver=com%2Egame&deviceinfo=unknow&softver=1401260 PD");
  SENDS(updRegistrationID("a:b"), "otherctrl2.php ctrl=11&registration_id=a%3Ab");
  SENDS(updPushDeviceID("a:b"), "otherctrl2.php ctrl=11&registration_id=a%3Ab");
  SENDS(updPushDeviceID(""), "nothing");
  // Only plain letters and digits remain of a token; brackets, spaces and bytes beyond ASCII are
  // removed.
  SENDS(updDeviceToken("<a1 \xC3\xA9Z>"), "otherctrl2.php ctrl=12&device_token=a1Z");
  SENDS(updDeviceToken(""), "nothing");
  SENDS(keeplive(false), "keeplive.php ctrl=1");
  // The argument makes the request droppable: a failed one is not sent again.
  SENDS(keeplive(true), "keeplive.php ctrl=1 D");

  // Cells count from 0 in the game and from 1 on the wire, so 0 and 4 go out as 1 and 5. The same
  // holds for the other requests that name a cell.
  SENDS(build(10101, 0, 4, 2), "buildingctrl3.php ctrl=1&bid=10101&x=1&y=5&state=2&curtime=5000 PG");
  SENDS(updateBuilding(0, 4, 9), "buildingctrl3.php ctrl=3&x=1&y=5&lasttime=9 PG");
  SENDS(levelupBuilding(10101, 0, 4), "buildingctrl3.php ctrl=7&x=1&y=5&bid=10101&curtime=5000 PG");
  SENDS(fastBuilding(0, 4, 9), "buildingctrl3.php ctrl=8&x=1&y=5&lasttime=9&curtime=5000 PG");
  SENDS(removeBuilding(90001, 0, 4), "buildingctrl3.php ctrl=9&x=1&y=5&bid=90001&curtime=5000 PG");
  SENDS(cancelLevelupBuilding(10102, 0, 4), "buildingctrl3.php ctrl=16&x=1&y=5&bid=10102 PG");
  SENDS(harvest(0, 4, 9), "buildingctrl5.php ctrl=4&x=1&y=5&restime=9 PG");
  SENDS(move(0, 4, 6, 8), "buildingctrl2.php ctrl=2&bx=1&by=5&ex=7&ey=9 PG");
  SENDS(subMoney(1, 2, 3), "buildingctrl2.php ctrl=12&m0=1&m1=2&m2=3 PG");
  SENDS(getGold(5), "buildingctrl2.php ctrl=13&gem=5&curtime=5000 PG");
  SENDS(getOil(5), "buildingctrl2.php ctrl=14&gem=5&curtime=5000 PG");
  SENDS(addMoney(0, 0, 3), "buildingctrl2.php ctrl=15&m0=0&m1=0&m2=3&curtime=5000 PG");
  // Nothing to add, nothing to send; a single amount above zero is enough for a request.
  SENDS(addMoney(0, 0, 0), "nothing");
  SENDS(requestAchievement(), "buildingctrl2.php ctrl=17");
  SENDS(chgExp(1, 2), "buildingctrl2.php ctrl=18&leveloff=1&exp=2 PG");
  // Here curtime is the barracks' own updateTime, 4990, and not the clock as elsewhere.
  SENDS(updateBarrackInfo(barracks), "buildingctrl2.php ctrl=10&barrackid=2&lasttime=15&nums=2&curtime=4990&pid0=10101&num0=3&pid1=10202&num1=4 PG");
  SENDS(updateTroophousingInfo(camp), "buildingctrl2.php ctrl=11&troophousingid=1&maxnums=20&nums=2&pid0=10101&num0=5&pid1=10401&num1=2 PG");
  // The length of the list comes from nums, so 10302 with its 70 seconds stays out.
  SENDS(updateUpgradeSoldier(research), "soldierupgradectrl.php ctrl=3&nums=2&offtime=9&curtime=5000&soldier0=10102&lasttime0=0&soldier1=10203&lasttime1=60 PG");

  SENDS(selectHero(30101), "heroctrl2.php ctrl=1&heroid=30101 P");
  SENDS(updateHeroHP(5), "heroctrl2.php ctrl=2&hp=5&curtime=5000 PG");
  SENDS(refurbishHero(), "heroctrl2.php ctrl=3");
  SENDS(fastHeroHP(5), "heroctrl2.php ctrl=4&offtime=5 PG");
  SENDS(randSkill3(), "heroctrl2.php ctrl=6 P");
  SENDS(selectSkill(5, 1), "heroctrl2.php ctrl=9&skillid=5&station=1 P");
  // Emptying a slot is the same request as filling it, with skill 0.
  SENDS(unselectSkill(2), "heroctrl2.php ctrl=9&skillid=0&station=2 P");
  SENDS(randomSkill(), "heroctrl2.php ctrl=10 P");
  SENDS(randomSkillx10(), "heroctrl2.php ctrl=11 P");
  SENDS(chgSkill3(5), "heroctrl2.php ctrl=13&skillid=5 P");
  SENDS(upgradeSkill(5, 1), "heroctrl2.php ctrl=15&skillindex=5&type=1 P");
  SENDS(chgHeroInBuilding(0, 4), "heroctrl2.php ctrl=16&bx=1&by=5 P");

  SENDS(requestBattleLogDetail(5), "otherctrl2.php ctrl=3&logid=5");
  SENDS(upddateUserName("A&B"), "otherctrl2.php ctrl=4&uname=A%26B PG");
  SENDS(payProtectTime(7), "otherctrl2.php ctrl=7&day=7&curtime=5000 P");
  SENDS(requestGradeGem(), "otherctrl2.php ctrl=10 P");
  SENDS(requestFirstPayGem(), "otherctrl2.php ctrl=15 P");
  SENDS(updZYVal(5), "otherctrl2.php ctrl=16&zyval=5 P");
  SENDS(updUserGameTime(5), "otherctrl2.php ctrl=17&time=5 P");
  SENDS(addBug("a\n", "a@b"), "otherctrl2.php ctrl=19&bug=a%0A&email=a%40b&clientinfo=com%2Egame%201%2E2 PG");
  // Only the battle against a player reports whether clan troops were used; the campaign recording
  // further down has no such field.
  SENDS(addBattleLog(5, 2, -1, score, fightLog, war, 9), "otherctrl2.php ctrl=21&" + outcome + "&clansoldier=1" + recording + " PG");
  SENDS(requestDefenseLog(), "otherctrl3.php ctrl=2");
  SENDS(requestAttackLog(5), "otherctrl3.php ctrl=20&logid=5");

  SENDS(viewUserEx(5), "warctrl5.php ctrl=4&destuid=5");
  SENDS(findUser(), "warctrl5.php ctrl=5");
  SENDS(revengeUserEx(5, 6), "warctrl5.php ctrl=6&destuid=5&battleid=6");
  SENDS(attackUserEx(5), "warctrl5.php ctrl=7&destuid=5");
  SENDS(requestRevenge(5, 6), "queryuser.php ctrl=1&destuid=5&msgid=6");
  SENDS(getUserState(5), "queryuser.php ctrl=1&destuid=5 PG");
  SENDS(requestRank(), "rankctrl2.php ctrl=1&type=cup");
  SENDS(requireAchievementAward("a_b"), "achievementctrl.php ctrl=1&achievement=a_b PG");

  SENDS(signin(), "signinctrl.php ctrl=1&curtime=5000 PG");
  SENDS(requestSpinAward(), "spinctrl.php ctrl=1 G");
  SENDS(getSpinAward(), "spinctrl.php ctrl=2&curtime=5000 PG");
  SENDS(requestSysNotify(), "sysnotifyctrl.php ctrl=1 G");
  SENDS(requestAdFreeGemFlag("a_b"), "ctrl_freegem.php ctrl=1&fcode=a_b G");
  // The number of gems comes from the state, not from an argument.
  SENDS(requestChartboostClickGems(), "ctrl_freegem.php ctrl=2&fcode=chartboost&gnum=6 PG");
  SENDS(getIapClaim(5), "ctrl_cor.php ctrl=2&product_id=5 PG");
  SENDS(requestLeagueLevelInfo(), "ctrl_league.php ctrl=1 G");
  SENDS(requestMailInfo(), "mailctrl.php ctrl=3 G");
  SENDS(getMailAward(5), "mailctrl.php ctrl=2&mailid=5&curtime=5000 PG");
  // printf 2550007key | md5sum
  // The second of the two credits that `observe` asks for within one second names the next second.
  SENDS(requestChgGemOnly(25), "payotherctrl.php ctrl=1&gem=25&ct=5001&ckey=fa9253989d0701aa6a7a50d8593cfa3b PG");

  SENDS(requestEnvMap(), "pvectrl.php ctrl=1 G");
  // One star was won now, but two are on record, so 2 is sent. With three stars the new result
  // wins, and an unknown stage such as 99 has no record to compare with.
  SENDS(addAttackEnvLog(4, 1, score), "pvectrl.php ctrl=2&stage=4&star=2&gold=41&oil=42&attackexp=31&herohpoff=32 PG");
  SENDS(addAttackEnvLog(4, 3, score), "pvectrl.php ctrl=2&stage=4&star=3&gold=41&oil=42&attackexp=31&herohpoff=32 PG");
  SENDS(addAttackEnvLog(99, 1, score), "pvectrl.php ctrl=2&stage=99&star=1&gold=41&oil=42&attackexp=31&herohpoff=32 PG");
  SENDS(requestAttackEnv(5), "pvectrl.php ctrl=3&stage=5 G");
  SENDS(addPVELife(5, 6), "pvectrl.php ctrl=6&nums=5&gems=6 PG");
  SENDS(addPVELife(), "pvectrl.php ctrl=7 G");
  SENDS(addAttackEnvVideo(4, 5, 2, -1, score, fightLog, war, 9), "pvectrl.php ctrl=8&stageid=4&" + outcome + recording + " PG");
  SENDS(requestAttackEnvVideo(5), "pvectrl.php ctrl=9&stageid=5 G");

  SENDS(createClan("A B", "&", "=", 1, 200, 3), "clanctrl2.php ctrl=1&" + clan + " P");
  SENDS(joinAlliance(5), "clanctrl2.php ctrl=2&clanid=5 P");
  SENDS(kickoutFromClan(5), "clanctrl2.php ctrl=3&destuid=5 P");
  SENDS(changeRight(5, 1), "clanctrl2.php ctrl=4&destuid=5&rightcode=1 P");
  SENDS(changeChairman(5), "clanctrl2.php ctrl=5&destuid=5 P");
  SENDS(quitAlliance(), "clanctrl2.php ctrl=6 P");
  SENDS(requestAllianceData(5), "clanctrl2.php ctrl=7&clanid=5 P");
  SENDS(dismissAlliance(), "clanctrl2.php ctrl=8 P");
  SENDS(getAllianceRanking(), "clanctrl2.php ctrl=9 P");
  SENDS(sendAllianceRequest("A B"), "clanctrl2.php ctrl=10&chattype=1&chat=A%20B P");
  SENDS(getClanRanking(), "clanctrl2.php ctrl=12 P");
  SENDS(editClan(5, "A B", "&", "=", 1, 200, 3), "clanctrl2.php ctrl=13&clanid=5&" + clan + " P");
  SENDS(searchClan("A B"), "clanctrl2.php ctrl=15&name=A%20B P");
  SENDS(joinAllianceByAsk(5), "clanctrl2.php ctrl=20&clanid=5 P");
  SENDS(requestMyAllianceData(5), "clanctrl2.php ctrl=25&clanid=5 P");
  SENDS(sendDropMySoldier(), "clanctrl2.php ctrl=26 P");
  // nums tells the server how many numbered entries follow, and s0 is the first.
  SENDS(sendDefenceSoldier(5, {10101, 10202}), "clanctrl2.php ctrl=27&destuid=5&nums=2&s0=10101&s1=10202 P");
  SENDS(sendDefenceSoldier(5, {}), "nothing");
#undef SENDS
  // clang-format on
}

TEST_F(RequestBuilders, NothingButTheVersionCheckGoesOutTooEarly) {
  state.versionChecked = false;
  state.keepAliveOn = false;
  PlayerScene::getSingleton()->loaded = false;
  client.loginWithDeviceID();
  client.loginWithUserPlatform(1, "u", "n");
  client.keeplive(false);
  client.build(10101, 0, 0, 0);
  client.move(0, 0, 1, 1);
  // Without a checked version a login turns into the version check, the one request that gets
  // through.
  client.login();
  EXPECT_THAT(drain(), ElementsAre(StartsWith("ctrl=7&boundid=")));
  // The mark must stay unset, since it would claim a login that was never sent.
  EXPECT_FALSE(state.deviceLoginSent);
}

TEST_F(RequestBuilders, TheAlternativeArtSetAlsoReportsItsCampaignTable) {
  // Has to be in place before the art set is first asked for.
  content.write("ResConfig.plist", "<plist><dict><key>RES_TYPE</key><string>1</string></dict></plist>");
  ASSERT_TRUE(isArtSetOne());
  CSVMgr::getSingleton()->versions = {0, 0, 0, 0, 14, 15};
  client.checkVer3();
  // The campaign table's version is the last one, 15, and goes out as ver5.
  EXPECT_THAT(drain(), ElementsAre(testing::AllOf(StartsWith("ctrl=8&boundid="), EndsWith("&ver4=14&ver5=15"))));
}

// Each of these builders clears a mark once its request is accepted. A refused request must leave
// the mark, or the change would be taken as reported and be lost.
TEST_F(RequestBuilders, ARefusedRequestLeavesTheLocalStateAlone) {
  const auto marksAfterRequests = [&](HttpClient::LoadState loadState) {
    // The marks are set anew for each run, because the accepted run clears them.
    state.mails.resize(1);
    state.pveInfoReceived = barracks.changed = camp.changed = research.changed = true;
    client.loadState = loadState;
    client.requestMailInfo();
    client.requestEnvMap();
    client.updateBarrackInfo(barracks);
    client.updateTroophousingInfo(camp);
    client.updateUpgradeSoldier(research);
    return std::vector{!state.mails.empty(), state.pveInfoReceived, barracks.changed, camp.changed, research.changed};
  };
  EXPECT_THAT(marksAfterRequests(HttpClient::LOAD_PENDING), testing::Each(true));
  EXPECT_THAT(marksAfterRequests(HttpClient::LOAD_DONE), testing::Each(false));
}

// The hero's slots follow the requests at once, without a reply. Slot 0 is filled and emptied
// again, slot 2 keeps its skill, and slot 3 does not take one through selectSkill.
TEST_F(RequestBuilders, SkillRequestsKeepTheHerosSlotsAndCounters) {
  client.selectSkill(1000100, 0);
  client.selectSkill(1000200, 2);
  client.selectSkill(1000300, 3);
  client.unselectSkill(0);
  client.randomSkill();
  client.randomSkillx10();
  client.upgradeSkill(0, 0);
  client.chgSkill3(5);
  EXPECT_THAT((std::array{hero.myHero.skill0, hero.myHero.skill2, hero.myHero.skill3, hero.lbnums, hero.cgnums}),
              ElementsAre(0, 1000200, 0, 12, 1));
}

// 128 characters of three bytes become 128 * 9 = 1152 on the wire, and the list runs to its 300th
// entry, s299. A buffer of fixed size would cut either of them.
TEST_F(RequestBuilders, LongTextsAndListsGoOutWhole) {
  std::string name;
  std::string encoded;
  for (int i = 0; i < 128; ++i) {
    name += "\xE2\x82\xAC";
    encoded += "%E2%82%AC";
  }
  client.searchClan(name);
  client.sendDefenceSoldier(5, std::list<int>(300, 10101));
  EXPECT_THAT(drain(), ElementsAre("ctrl=15&name=" + encoded, EndsWith("&s298=10101&s299=10101")));
}

}  // namespace
}  // namespace kesh
