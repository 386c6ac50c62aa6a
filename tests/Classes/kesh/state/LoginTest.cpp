/*
 * Feeds server replies to the game logic and checks what a login, an account check, a pause or a
 * restart leaves behind. A login runs from userinfo over the building replies to initok, which
 * closes the base. What a take helper has returned is used up, so each check covers only the steps
 * since the one before, and the order of the checks within a test matters.
 */
#include <functional>

#include "StateTest.h"
#include "Utils/codec/TableCipher.h"
#include "helpers/ServerClock.h"
#include "kesh/data/EnvMapMgr.h"
#include "kesh/shell/GuideMgr.h"
#include "kesh/state/HeroMgr.h"

namespace kesh {
namespace {

using Login = GameTest;

TEST_F(Login, FillsThePlayerAndAddsUpTheBase) {
  // The gold sent here is ignored: the totals come from the buildings, so 1500 stored against room
  // for 1000 gives 1000. The name is decoded while the handle stays as sent, and the shield lasts
  // prottime - curtime = 600 seconds.
  reply(R"({"cid": "userinfo", "uid": "7", "sessionid": 424242, "uname": "Ada%20%26+Co", "handle": "a%20b",
            "curtime": 1800000000, "prottime": 1800000600, "curlevel": 3, "gem": 12, "gold": 99999, "zyvalue": 4})");
  reply(R"({"cid": "building", "bid": 20102, "x": 1, "y": 41, "state": 2,
            "storegold": 1500, "storeoil": 400, "maxstoregold": 1000, "maxstoreoil": 1000})");
  reply(R"({"cid": "building", "bid": 20201, "x": 21, "y": 21, "state": 2})");
  // State 0 means still under construction. That keeps the only worker busy, and the 2000 of
  // capacity do not count yet.
  reply(R"({"cid": "building", "bid": 20401, "x": 31, "y": 31, "state": 0, "lasttime": 50, "maxstoreoil": 2000})");
  // No such building is known, yet the record is kept and makes the fourth in the list.
  reply(R"({"cid": "building", "bid": 77777, "x": 51, "y": 51, "state": 2, "storegold": 5})");
  reply(R"({"cid": "initok"})");

  EXPECT_EQ(getServerSeconds(), 1800000000);
  EXPECT_EQ(logic.myInfo.name, "Ada & Co");
  EXPECT_EQ(logic.myInfo.handle, "a%20b");
  EXPECT_EQ(logic.myInfo.protectLeft, 600);
  EXPECT_EQ(logic.myInfo.gem, 12);
  EXPECT_EQ(logic.myInfo.gold, 1000) << "capped at the capacity";
  EXPECT_EQ(logic.myInfo.oil, 400);
  EXPECT_EQ(logic.myInfo.maxOil, 1000) << "the vat is not built yet";
  EXPECT_EQ(logic.myInfo.workerNums, 1);
  EXPECT_FALSE(logic.hasFreeWorker());
  EXPECT_EQ(logic.myTownhallLevel, 2);
  // The server counts cells from 1 and the records from 0, so the hall sent at 1, 41 is found at
  // 0, 40.
  EXPECT_EQ(logic.findBuilding(0, 40), &logic.myBuildings.front());
  EXPECT_EQ(logic.myBuildings.size(), 4u);

  EXPECT_EQ(engine::preferences().getInt("uid"), 7);
  // The decoded name is encoded afresh for the settings, which turns the plus sign of the reply
  // into %20.
  EXPECT_EQ(engine::preferences().getString("uname"), "Ada%20%26%20Co");
  EXPECT_THAT(takeRequests(), ElementsAre("buildingctrl2 ctrl=17", "otherctrl3 ctrl=2", "mailctrl ctrl=3"));
  EXPECT_EQ(platform.callsOf("resumePurchase").size(), 1u);
  EXPECT_FALSE(logged("424242")) << "the session id is a secret";

  // After initok the list is closed, and a late building is dropped.
  reply(R"({"cid": "building", "bid": 10101, "x": 61, "y": 61, "state": 2})");
  EXPECT_EQ(logic.myBuildings.size(), 4u) << "the base is complete";
}

// Uses a bare rig in place of the GameTest fixture, so that the settings are written before this
// test first asks for LogicInfo.
TEST(SavedPlayer, IsReadFromTheSettingsAtStart) {
  const support::EngineRig rig;
  engine::preferences().setInt("uid", 31);
  engine::preferences().setString("uname", "Ada%20L");
  EXPECT_EQ(LogicInfo::getSingleton()->savedUid, 31);
  EXPECT_EQ(LogicInfo::getSingleton()->savedName, "Ada L");
}

// A repeated initok must not add the eight buildings again. A second full login starts the counts
// from zero: nine buildings with the extra barrack, but still 2000 gold and two workers.
TEST_F(Login, ASecondOneRebuildsTheSceneButARepeatedEndDoesNot) {
  login();
  showBase();
  const auto& buildings = PlayerScene::getSingleton()->buildings;
  reply(R"({"cid": "initok"})");
  EXPECT_EQ(buildings.size(), 8u);

  login(starterBase({{10101, 70, 20}}));
  EXPECT_EQ(buildings.size(), 9u);
  EXPECT_EQ(logic.myInfo.gold, 2000);
  EXPECT_EQ(logic.myInfo.workerNums, 2);
  EXPECT_EQ(logic.myBarracks.size(), 1u);
}

TEST_F(Login, LeavesTheArmyAloneWhileSavedActionsWait) {
  // Has to be set before the login starts, because it decides whether the army replies are taken.
  // Both bring two soldiers here, and still the queue and the camp stay empty.
  HttpClient::getSingleton()->loadState = HttpClient::LOAD_PENDING;
  beginLogin();
  reply(R"({"cid": "barrackinfo", "barrackid": 0, "nums": 1, "pid0": 10101, "num0": 2})");
  reply(R"({"cid": "troophousinginfo", "troophousingid": 0, "nums": 1, "pid0": 10101, "num0": 2})");
  finishLogin();
  EXPECT_TRUE(logic.isEmptyBarrack(0));
  EXPECT_EQ(logic.countTroopSpace(), 0);
  EXPECT_FALSE(logic.firstLoginDone);
}

// The pushed table is decrypted and used at once, but its version is not written to main.dat until
// a ver reply says verok 1. A failed check calls for an update, writes nothing and sends no
// requests.
TEST_F(Login, APushedTableServesAtOnceAndItsVersionIsKeptOnceTheCheckPasses) {
  Json::Value push;
  push["cid"] = "csvinfo";
  push["name"] = "pve";
  push["ver"] = 5;
  push["info"] = encryptData("stageid,gold,oil\n1,500,600\n");
  reply(push);
  EXPECT_EQ(EnvMapMgr::getSingleton()->getEnvStageNums(), 1);

  reply(R"({"cid": "ver", "verok": 0, "url": "store://tovra"})");
  EXPECT_EQ(platform.callsOf("updateNewVersion").size(), 1u);
  EXPECT_FALSE(writable.has("main.dat"));
  EXPECT_THAT(takeRequests(), IsEmpty());

  reply(R"({"cid": "ver", "verok": 1})");
  // The version of this table is the byte at index 20.
  EXPECT_EQ(writable.read("main.dat").at(20), 5);
  EXPECT_TRUE(logic.deviceLoginSent);
}

TEST_F(Login, ServerErrorsOpenTheirBoxes) {
  login();
  // The cases share one login and run in order: the box opened for -4 is the reason why -3 opens
  // none. A server clock 60 seconds ahead is accepted, while one 61 seconds behind counts as out
  // of step.
  const std::pair<std::string, int> cases[] = {
      {formatString(R"({"cid": "time", "curtime": %d})", kLoginSecond + 60), kNoBox},
      {R"({"cid": "loginwait", "userstate": 3})", kNoBox},
      {R"({"cid": "loginwait", "userstate": 4, "lastbeattacktime": 30})", MESSAGE_UNDER_ATTACK},
      {R"({"cid": "err", "msgid": 42, "info": "100%25s"})", 42},
      {R"({"cid": "err", "msgid": 127})", MESSAGE_NO_PVE_LIFE},
      {R"({"cid": "err", "msgid": -4})", MESSAGE_SYNC_ERROR},
      {R"({"cid": "err", "msgid": -3})", kNoBox},  // The restart box is open already.
      {formatString(R"({"cid": "time", "curtime": %d})", kLoginSecond - 61), MESSAGE_SYNC_ERROR},
  };
  for (const auto& [json, box] : cases) {
    reply(json);
    EXPECT_EQ(takeBox(), box) << json;
  }
  // Decoding leaves a real %s in the text, so it has to be logged as data and never serve as a
  // format string.
  EXPECT_TRUE(logged("recv err: 100%s"));
}

using Account = GameTest;

// The device name alone sends nothing. The next check sends it, and a further one stays silent, so
// two calls give one request.
TEST_F(Account, IsCheckedOnceAndOnlyAnotherPlayersRaisesAQuestion) {
  login();
  logic.checkUserCenterBind();
  logic.onGetDeviceUserName("ada@example.org", "ada");
  EXPECT_THAT(takeRequests(), IsEmpty()) << "the game scene is not up";
  logic.checkUserCenterBind();
  logic.checkUserCenterBind();
  EXPECT_THAT(takeRequests(), ElementsAre("userctrl3 ctrl=11&uname=ada%40example%2Eorg"));

  // The account belongs to the player who is logged in, so there is nothing to ask.
  reply(R"({"cid": "gamecenterinfo", "uid": 7})");
  EXPECT_THAT(takeNotifications(), IsEmpty());
  logic.rebindGameCenter(true);
  EXPECT_THAT(takeRequests(), ElementsAre(HasSubstr("&uid=7&")));

  reply(R"({"cid": "gamecenterinfo", "uid": 9, "uname": "Old%20Me", "curbaselevel": 6})");
  EXPECT_EQ(takeBox(), MESSAGE_ACCOUNT_CHANGE);
  EXPECT_EQ(logic.accountUid, 9);
  EXPECT_EQ(logic.accountName, "Old%20Me");
  // Declining sends the player's own uid 7 and not the 9 of the account that was found.
  logic.rebindGameCenter(false);
  // The same request again goes up behind the army, which keeps the two apart.
  EXPECT_THAT(takeRequests(), ElementsAre(HasSubstr("ctrl=11&troophousingid=0&"), HasSubstr("ctrl=10&barrackid=0&"),
                                          HasSubstr("&uid=7&")));
}

// A uid of 0 says that the account has no player, which clears the remembered uid in either case.
// The offer depends on the tutorial: at step 3 there is neither a notification nor a box.
TEST_F(Account, WithoutAPlayerIsOfferedOnlyOnceTheTutorialIsOver) {
  login();
  logic.accountUid = 9;
  GuideMgr::getSingleton()->step = 3;
  reply(R"({"cid": "gamecenterinfo", "uid": 0})");
  EXPECT_EQ(logic.accountUid, 0);
  EXPECT_THAT(takeNotifications(), IsEmpty());
  EXPECT_EQ(takeBox(), kNoBox);

  GuideMgr::getSingleton()->step = GuideMgr::kFinished;
  reply(R"({"cid": "gamecenterinfo", "uid": 0})");
  EXPECT_THAT(takeNotifications(), ElementsAre(NOTIFY_ACCOUNT_NEW));
  EXPECT_EQ(takeBox(), MESSAGE_ACCOUNT_NEW);
}

TEST_F(Account, ANewNameIsSentAndKept) {
  login();
  // The ampersand must go out as %26, or it would end the uname parameter. The settings keep the
  // same encoded text.
  logic.updateUserName("A & B");
  EXPECT_THAT(takeRequests(), ElementsAre("otherctrl2 ctrl=4&uname=A%20%26%20B"));
  EXPECT_EQ(engine::preferences().getString("uname"), "A%20%26%20B");
  EXPECT_THAT(takeNotifications(), ElementsAre(NOTIFY_USER_INFO));
}

// A login with the same uid keeps the research, where 10102 stands for level 2 of the first
// soldier. A userinfo with another uid is enough to reset research and hero, before any building
// or initok arrives.
TEST_F(Account, AnotherPlayerInheritsNeitherResearchNorHero) {
  login();
  reply(R"({"cid": "soldierupgrade", "nums": 1, "soldierid0": 10102})");
  reply(R"({"cid": "heroinfo2", "heroid": 30101})");
  login();
  EXPECT_EQ(logic.getSoldierlevel(0), 2) << "still the same player";

  reply(R"({"cid": "userinfo", "uid": 9})");
  EXPECT_EQ(HeroMgr::getSingleton()->myHero.heroid, 0);
  EXPECT_EQ(logic.getSoldierlevel(0), 1);
  EXPECT_EQ(logic.soldierUpgrade.nums, 0);
}

using LifeCycle = GameTest;

TEST_F(LifeCycle, ARestartOrALoginEndsAReplay) {
  const std::function<void()> interruptions[] = {[&] { logic.resetAll(); }, [&] { login(); }};
  PlayerScene& scene = *PlayerScene::getSingleton();
  login();
  showBase();
  // Both ways out run one after the other on the same scene, so the restart must leave it fit for
  // another replay.
  for (const auto& interrupt : interruptions) {
    logic.onBeginReplay();
    scene.setReplaySpeed(4);
    interrupt();
    EXPECT_FALSE(logic.replaying) << "the next attack's troops would never choose a target";
    EXPECT_FALSE(scene.replayOn) << "the log would go on playing in the own base";
    EXPECT_EQ(scene.replaySpeed, 1);
  }
}

TEST_F(LifeCycle, APauseReportsThePlaySinceALaunchThatCameBeforeTheLogin) {
  // Play time starts here and not at the login: 10 seconds before it and 20 after it make the
  // time=30 that is reported below.
  logic.onResume();
  clock.advanceMs(10'000);
  login();
  clock.advanceMs(20'000);
  int touchesCleared = 0;
  logic.setClearTouchFunc([&] { ++touchesCleared; });

  logic.onPause();
  EXPECT_THAT(takeRequests(), IsEmpty()) << "only queued";
  EXPECT_EQ(touchesCleared, 1);

  // The 45 seconds away count as awayTime and not as play. The requests queued by the pause go out
  // on the return, still with the second of the pause, 1800000020.
  clock.advanceMs(45'000);
  logic.onResume();
  EXPECT_EQ(logic.awayTime, 45);
  EXPECT_THAT(takeRequests(), ElementsAre(StartsWith("buildingctrl2 ctrl=11&troophousingid=0&"),
                                          "buildingctrl2 ctrl=10&barrackid=0&lasttime=0&nums=0&curtime=1800000020",
                                          "otherctrl2 ctrl=17&time=30", "keeplive ctrl=1"));
}

TEST_F(LifeCycle, ASceneChangeSendsTheWholeArmyOnceAQueueChangedAndAnExitAtHomeSendsNothing) {
  login(starterBase({{30201, 70, 20}}));
  ASSERT_EQ(logic.myBarracks.size(), 2u);
  // One changed queue is enough to send the troop housing and both barracks. Sending clears the
  // mark, so the next scene change is silent.
  logic.myBarracks.at(1).changed = true;
  logic.onChangeScene();
  EXPECT_THAT(takeRequests(), ElementsAre(StartsWith("buildingctrl2 ctrl=11&troophousingid=0&"),
                                          StartsWith("buildingctrl2 ctrl=10&barrackid=0&"),
                                          StartsWith("buildingctrl2 ctrl=10&barrackid=1&")));
  logic.onChangeScene();
  logic.onExit();
  EXPECT_THAT(takeRequests(), IsEmpty());
}

TEST_F(LifeCycle, ARestartDropsTheLoginButKeepsTheMail) {
  login();
  showBase();
  reply(R"({"cid": "mailinfo", "id": 3})");
  logic.infoSoldierId = 10101;
  // Leaves a request in the queue, for the restart to throw away.
  logic.requestRank();

  logic.resetAll();
  EXPECT_FALSE(HttpClient::getSingleton()->hasRequests());
  EXPECT_THAT(logic.myBuildings, IsEmpty());
  EXPECT_THAT(PlayerScene::getSingleton()->buildings, IsEmpty());
  EXPECT_FALSE(logic.loginDone);
  EXPECT_EQ(logic.infoSoldierId, 0);

  // The mail from before the restart is still there, so this one makes two.
  reply(R"({"cid": "mailinfo", "id": 4})");
  EXPECT_EQ(logic.mails.size(), 2u) << "still listening to the server";
}

}  // namespace
}  // namespace kesh
