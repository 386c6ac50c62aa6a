/*
 * Plays the army's part of the game state against a scripted server: troops that train in barracks
 * queues, move into camps and are raised by research, and a hero that heals by the clock. A test
 * logs in, acts or feeds in replies, moves the clock, and then compares troops, balances and the
 * requests sent. takeRequests hands over what was sent since its last call, so its place in a test
 * decides what the next check sees. Much of this is about order: camps go up before queues, and
 * payments after both.
 */
#include <functional>

#include "StateTest.h"
#include "helpers/ServerClock.h"
#include "kesh/battle/Person.h"
#include "kesh/data/BuildingMgr.h"
#include "kesh/state/HeroMgr.h"

namespace kesh {
namespace {

// The last two digits of an id are the level, and those before them the kind: 10101 becomes 10102
// by research. As the tests below show, a fighter costs 25 elixir, trains for 20 s and takes one
// place; an archer costs 50 and trains for 25 s; a giant costs 500 and takes five places.
constexpr int kFighter = 10101;
constexpr int kArcher = 10201;
constexpr int kGiant = 10401;

class Barracks : public GameTest {
 protected:
  Barracks() {
    login();
    showBase();
  }

  // A failed ASSERT_EQ leaves only this helper, and the calling test runs on with fewer troops
  // queued.
  void train(int soldierId, int count) {
    while (count-- > 0) ASSERT_EQ(logic.addSoldier2Barrack(0, soldierId), RESULT_OK);
  }

  // Both look the entry up at each call, so a test that logs in again reads what the new login
  // brought.
  BarrackInfo& queue() { return logic.myBarracks.at(0); }
  TroophousingInfo& camp() { return logic.myTroophousings.at(0); }
};

TEST_F(Barracks, TrainsOneTroopAfterAnotherAndSendsEachToTheCamp) {
  train(kFighter, 3);
  // Space counts from the moment of queueing, not only once a troop is in the camp.
  EXPECT_EQ(logic.troopSpaceUsed, 3);
  // The clock jumps without a frame, and the next second has to make up for it: of 45 s, two
  // troops take 40 and the third has had 5, which leaves 15.
  clock.advanceMs(44'000);
  passSeconds(1);
  EXPECT_EQ(troopsOf(camp()), (Troops{{kFighter, 2}}));
  EXPECT_EQ(building(30201).timeLeft, 15);
  const Person& recruit = *PlayerScene::getSingleton()->sideLists[kDefenders].back();
  EXPECT_EQ(recruit.housing, building(30101).record);
  EXPECT_EQ(recruit.homeCell.x + recruit.slotOffset.x, 54);

  passSeconds(16);
  EXPECT_TRUE(logic.canUpgradeBarrack(building(30201)));
  // All three troops go up together when the queue has run empty, with 3 x 25 = 75 elixir. An
  // empty queue still carries the full training time of its last troop.
  EXPECT_THAT(takeRequests(), ElementsAre("buildingctrl2 ctrl=11&troophousingid=0&maxnums=20&nums=1&pid0=10101&num0=3",
                                          HasSubstr("ctrl=10&barrackid=0&lasttime=20&nums=0"),
                                          "buildingctrl2 ctrl=12&m0=0&m1=0&m2=75"));
}

TEST_F(Barracks, HoldsAFinishedTroopWhileTheCampsAreFull) {
  // Room for one more of 20: the first troop fills the camp after 20 s, and the second is finished
  // after 40 s but has to stay, so the queue goes up with lasttime=0.
  camp().soldiers = {{kFighter, 19, 1}};
  train(kFighter, 3);
  passSeconds(100);
  EXPECT_TRUE(logic.isFullTroophousing());
  EXPECT_TRUE(queue().waitForSpace);
  EXPECT_EQ(building(30201).statusIconName, "ui_img_exc");
  EXPECT_THAT(takeRequests(),
              ElementsAre("buildingctrl2 ctrl=11&troophousingid=0&maxnums=20&nums=1&pid0=10101&num0=20",
                          HasSubstr("ctrl=10&barrackid=0&lasttime=0&nums=1"), "buildingctrl2 ctrl=12&m0=0&m1=0&m2=75"))
      << "the troop that filled the camps goes up before the queue that waits, and the payments after";

  // Two leave, which makes 18. The held troop moves in at once, and the last one has trained for 1
  // of its 20 s.
  logic.delSoldierFromTroophousing(kFighter);
  logic.delSoldierFromTroophousing(kFighter);
  passSeconds(1);
  EXPECT_EQ(troopsOf(queue()), (Troops{{kFighter, 1}}));
  EXPECT_EQ(queue().lastTime, 19) << "the wait is no training time";
}

/// The army's uploads in the order sent: C a camp, Q a queue, P a payment of the barracks form.
std::string armyUploads(const std::vector<std::string>& requests) {
  std::string order;
  for (const std::string& request : requests) {
    if (request.starts_with("buildingctrl2 ctrl=11&")) order += 'C';
    if (request.starts_with("buildingctrl2 ctrl=10&")) order += 'Q';
    // 12 takes resources and 15 gives them back. Gems and the price of a research go up under 12
    // too, so P is not always elixir.
    if (request.starts_with("buildingctrl2 ctrl=12&") || request.starts_with("buildingctrl2 ctrl=15&")) order += 'P';
  }
  return order;
}

// take receives the game and the first barracks, and order is what armyUploads must return
// afterwards.
struct UploadPath {
  const char* name;
  std::function<void(LogicInfo&, Building&)> take;
  const char* order;
};

// Without this, GoogleTest would print a failed parameter as raw bytes.
void PrintTo(const UploadPath& path, std::ostream* out) { *out << path.name; }

class ArmyUploads : public Barracks, public testing::WithParamInterface<UploadPath> {};

// The server trains the queues that it holds whenever a camp arrives, and then takes the camp as sent: a queue sent
// before the camps would lose it the troops that it trains into them.
TEST_P(ArmyUploads, SendTheCampsBeforeTheQueuesAndThePaymentsLast) {
  logic.onOpenBarrack();
  train(kFighter, 3);
  clock.advanceMs(20'000);
  passSeconds(1);
  ASSERT_EQ(troopsOf(camp()), (Troops{{kFighter, 1}}));
  // Drops whatever went up during the setup, so that only the uploads of the path under test are
  // compared.
  takeRequests();
  // No frame follows this jump: after 41 s the second troop, due at 40, is not yet in the camp
  // when the path begins.
  clock.advanceMs(20'000);
  GetParam().take(logic, building(30201));
  EXPECT_EQ(armyUploads(takeRequests()), GetParam().order);
}

INSTANTIATE_TEST_SUITE_P(
    OnEveryPath, ArmyUploads,
    testing::Values(UploadPath{"ClosingTheForm", [](LogicInfo& game, Building&) { game.onCloseBarrack(); }, "CQP"},
                    UploadPath{"LeavingTheBase", [](LogicInfo& game, Building&) { game.onChangeScene(); }, "CQP"},
                    UploadPath{"GoingToTheBackground",
                               [](LogicInfo& game, Building&) {
                                 // The pair must give one set of uploads between them, not one
                                 // each.
                                 game.onPause();
                                 game.onResume();
                               },
                               "CQP"},
                    UploadPath{"BookingTheBarracksAgain",
                               [](LogicInfo& game, Building& barracks) {
                                 game.onAddBarrack(*barracks.record,
                                                   *BuildingMgr::getSingleton()->getBuildingInfo(barracks.buildingId));
                               },
                               "CQP"},
                    // The gems for the finish are paid before anything trains, after what the form paid.
                    UploadPath{
                        "FinishingWithGems",
                        [](LogicInfo& game, Building& barracks) { game.fastBarrack(game.myBarracks.at(0), &barracks); },
                        "CQPPCQ"},
                    // The last troop comes out on one tick, and the next finds the queue empty.
                    UploadPath{"RunningEmpty",
                               [](LogicInfo& game, Building& barracks) {
                                 // Setting the time back by 20 s makes it 61 s of training, enough
                                 // for the third troop, due at 60, as well as the second.
                                 game.myBarracks.at(0).updateTime -= 20;
                                 game.onRefurbishBarrackMs(0, &barracks);
                                 ASSERT_TRUE(game.isEmptyBarrack(0));
                                 game.onRefurbishBarrackMs(0, &barracks);
                               },
                               "CQP"},
                    UploadPath{"EndingAResearch",
                               [](LogicInfo& game, Building&) {
                                 // A level that arrives with no time left counts as researched,
                                 // and the refresh after it sends the army.
                                 game.addSoldierUpgradeInfo(10202, 0);
                                 game.onMyRefurbishSoldierLevel();
                               },
                               "CQP"},
                    UploadPath{"WaitingForRoom",
                               [](LogicInfo& game, Building& barracks) {
                                 // The camp is full at 20 of 20, so the troop that is due cannot
                                 // move in and the queue starts to wait.
                                 game.myTroophousings.at(0).soldiers = {{kFighter, 20, 1}};
                                 game.onRefurbishBarrackMs(0, &barracks);
                               },
                               "CQP"}),
    [](const testing::TestParamInfo<UploadPath>& path) { return std::string(path.param.name); });

TEST_F(Barracks, SendsTheCampsThatTheLoginsCatchUpFilledBeforeItsQueue) {
  beginLogin();
  const int fiftySecondsAgo = static_cast<int>(getServerSeconds()) - 50;
  reply(formatString(R"({"cid": "barrackinfo", "barrackid": 0, "oldtime": %d, "lasttime": 5, "nums": 1,
                         "pid0": 10101, "num0": 5})",
                     fiftySecondsAgo));
  reply(R"({"cid": "initok"})");
  // The first troop needed 5 s more and the next two 20 s each, so three came out within the 50 s.
  // Nothing was paid in this session, hence no P.
  EXPECT_EQ(armyUploads(takeRequests()), "CQ");
}

// The server takes a queue sent under the time that it gave as caught up, once: sent again under that time, it would
// seem to have trained from then on. The first queue waits for room before the second has caught up.
TEST_F(Barracks, SendsTheArmyOnceEveryQueueHasCaughtUpAfterALogin) {
  beginLogin(starterBase({{30201, 70, 20}}));
  const int fiftySecondsAgo = static_cast<int>(getServerSeconds()) - 50;
  // With 17 of 20 places taken, the giant's five do not fit, though its training is over; two
  // fighters from the other queue do, which makes the 19 below.
  reply(R"({"cid": "troophousinginfo", "troophousingid": 0, "nums": 1, "pid0": 10101, "num0": 17})");
  reply(formatString(R"({"cid": "barrackinfo", "barrackid": 0, "oldtime": %d, "lasttime": 0, "nums": 1,
                         "pid0": 10401, "num0": 1})",
                     fiftySecondsAgo));
  reply(formatString(R"({"cid": "barrackinfo", "barrackid": 1, "oldtime": %d, "lasttime": 20, "nums": 1,
                         "pid0": 10101, "num0": 5})",
                     fiftySecondsAgo));
  reply(R"({"cid": "initok"})");
  const std::vector<std::string> requests = takeRequests();
  // One upload for each queue and no more, even though both changed the army during the same
  // login.
  EXPECT_EQ(armyUploads(requests), "CQQ");
  EXPECT_THAT(requests, Contains("buildingctrl2 ctrl=11&troophousingid=0&maxnums=20&nums=1&pid0=10101&num0=19"));
  EXPECT_THAT(requests,
              Contains(formatString("buildingctrl2 ctrl=10&barrackid=0&lasttime=0&nums=1&curtime=%d&pid0=10401"
                                    "&num0=1",
                                    fiftySecondsAgo)));
  // Of the 50 s, two fighters took 40 and the third has had 10, so three are left with 10 s to go.
  // The time sent is still the one that the server gave.
  EXPECT_THAT(requests,
              Contains(formatString("buildingctrl2 ctrl=10&barrackid=1&lasttime=10&nums=1&curtime=%d&pid0=10101"
                                    "&num0=3",
                                    fiftySecondsAgo)));
}

// Going to the background while a login is under way: the camps stand empty until their troops arrive.
TEST_F(Barracks, SendsNothingOfTheArmyBeforeALoginHasBroughtIt) {
  // These two belong to the state before the login. The upload at the end must show the three
  // troops of the server's reply instead.
  train(kFighter, 2);
  takeRequests();
  beginLogin();
  logic.onPause();
  logic.onResume();
  EXPECT_EQ(armyUploads(takeRequests()), "");
  reply(R"({"cid": "troophousinginfo", "troophousingid": 0, "nums": 1, "pid0": 10101, "num0": 3})");
  reply(R"({"cid": "initok"})");
  const std::vector<std::string> requests = takeRequests();
  EXPECT_EQ(armyUploads(requests), "CQ");
  EXPECT_THAT(requests, Contains(HasSubstr("ctrl=11&troophousingid=0&maxnums=20&nums=1&pid0=10101&num0=3")));
}

// The login that comes first while saved actions wait skips the army's replies, and the next one brings them.
TEST_F(Barracks, SendsNothingOfTheArmyAfterALoginThatSavedActionsKeptWaiting) {
  HttpClient& client = *HttpClient::getSingleton();
  // Pending saved actions make the login skip the army's replies, although they are fed in as
  // usual.
  client.loadState = HttpClient::LOAD_PENDING;
  beginLogin();
  reply(R"({"cid": "troophousinginfo", "troophousingid": 0, "nums": 1, "pid0": 10101, "num0": 3})");
  reply(R"({"cid": "initok"})");
  // The actions are done now, but the army that was skipped has still not been read. Sending it
  // from here would replace the server's army with one that no reply filled.
  client.loadState = HttpClient::LOAD_DONE;
  takeRequests();
  logic.onPause();
  logic.onResume();
  EXPECT_EQ(armyUploads(takeRequests()), "");
}

TEST_F(Barracks, ReportsTheFormsPaymentsInOneSumWhenItCloses) {
  logic.onOpenBarrack();
  train(kArcher, 1);
  train(kFighter, 3);
  passSeconds(5);
  logic.delSoldier2Barrack(0, kFighter);
  // Removing a troop from the back leaves the one in front its progress: 5 of 25 s are done.
  EXPECT_EQ(queue().lastTime, 20) << "the archer trains on";
  passSeconds(3);
  logic.delSoldier2Barrack(0, kArcher);
  // No archer is left for this second call, which therefore refunds nothing. Paid were 50 + 75 and
  // returned 25 + 50, so 50 remain, both in the balance and in the upload.
  logic.delSoldier2Barrack(0, kArcher);
  EXPECT_EQ(logic.myInfo.oil, 1950);

  logic.onCloseBarrack();
  // The archer's 8 s are lost with it, and the fighter behind it starts with its full 20 s.
  // curtime shows the same 8 s on the server's clock.
  EXPECT_THAT(takeRequests(),
              ElementsAre("buildingctrl2 ctrl=11&troophousingid=0&maxnums=20&nums=0",
                          "buildingctrl2 ctrl=10&barrackid=0&lasttime=20&nums=1&curtime=1800000008&pid0=10101&num0=2",
                          "buildingctrl2 ctrl=12&m0=0&m1=0&m2=50"));
}

TEST_F(Barracks, ReportsThePaymentsWithTheQueuesWhenTheAppGoesAwayAndNotAgainOnClosing) {
  logic.onOpenBarrack();
  train(kFighter, 2);
  logic.onPause();
  logic.onResume();
  EXPECT_THAT(takeRequests(), ElementsAre("buildingctrl2 ctrl=11&troophousingid=0&maxnums=20&nums=0",
                                          HasSubstr("ctrl=10&barrackid=0&lasttime=20&nums=1"),
                                          "buildingctrl2 ctrl=12&m0=0&m1=0&m2=50", StartsWith("keeplive")));

  logic.delSoldier2Barrack(0, kFighter);
  logic.onCloseBarrack();
  // The 50 went up with the pause, so closing reports just the change since then: 25 back, under
  // ctrl=15.
  EXPECT_THAT(takeRequests(), ElementsAre(HasSubstr("ctrl=11&troophousingid=0&"), HasSubstr("pid0=10101&num0=1"),
                                          "buildingctrl2 ctrl=15&m0=0&m1=0&m2=25&curtime=1800000000"));
}

// The server earns only into the room that the storages have, and pays only from what it holds: an action that the
// player takes while the form holds its payments back, here elixir bought with gems, goes up after them.
TEST_F(Barracks, SendsTheFormsPaymentsBeforeAnyOtherAction) {
  logic.onOpenBarrack();
  train(kFighter, 1);
  // Removes earlier requests only; the 25 elixir for the fighter are still held back by the open
  // form.
  takeRequests();
  ASSERT_TRUE(logic.getOilEx(1));
  EXPECT_THAT(takeRequests(),
              ElementsAre(HasSubstr("ctrl=11&"), HasSubstr("ctrl=10&"), "buildingctrl2 ctrl=12&m0=0&m1=0&m2=25",
                          "buildingctrl2 ctrl=14&gem=1&curtime=1800000000"));
  logic.onCloseBarrack();
  EXPECT_THAT(takeRequests(), Not(Contains(HasSubstr("ctrl=12&"))));
}

// Troops that reach the camps on the server must have been paid for there, even if the form never closes.
TEST_F(Barracks, SendsTheFormsPaymentsWithTheTroopsThatReachTheCamps) {
  logic.onOpenBarrack();
  train(kFighter, 1);
  passSeconds(21);
  EXPECT_THAT(takeRequests(), ElementsAre(HasSubstr("ctrl=11&troophousingid=0&maxnums=20&nums=1&pid0=10101&num0=1"),
                                          HasSubstr("ctrl=10&barrackid=0&lasttime=20&nums=0"),
                                          "buildingctrl2 ctrl=12&m0=0&m1=0&m2=25"));

  // The form has stayed open since the first upload, so its next sum must begin at zero again: 2 x
  // 25 = 50, without the 25 already reported.
  train(kFighter, 2);
  logic.myInfo.gem = 10;
  ASSERT_EQ(logic.fastBarrack(queue(), &building(30201)), 0);
  const std::vector<std::string> requests = takeRequests();
  EXPECT_THAT(requests, Contains(HasSubstr("pid0=10101&num0=3")));
  EXPECT_THAT(requests, Contains("buildingctrl2 ctrl=12&m0=0&m1=0&m2=50"));

  logic.onCloseBarrack();
  EXPECT_THAT(takeRequests(), Not(Contains(StartsWith("buildingctrl2 ctrl=12"))));
}

TEST_F(Barracks, SendsTheQueueThatRanEmptyThoughItsPaymentsNetToNothing) {
  train(kFighter, 2);
  logic.onCloseBarrack();
  takeRequests();
  logic.onOpenBarrack();
  // The archer's 50 and the refund of two fighters at 25 each cancel out, so no payment goes up.
  // The queue has changed all the same and must be sent, or the server would go on training two
  // fighters.
  train(kArcher, 1);
  logic.delSoldier2Barrack(0, kFighter);
  logic.delSoldier2Barrack(0, kFighter);
  passSeconds(27);
  // The archer moves to the front once both fighters are gone, and is out after 25 of the 27 s.
  EXPECT_THAT(takeRequests(), ElementsAre(HasSubstr("ctrl=11&troophousingid=0&maxnums=20&nums=1&pid0=10201&num0=1"),
                                          HasSubstr("ctrl=10&barrackid=0&lasttime=25&nums=0&")));
}

// The server, like the game, keeps no more than the storages hold: what it is sent is what the balance really did.
TEST_F(Barracks, ReportsNoRefundThatTheFullStoragesCouldNotKeep) {
  train(kFighter, 2);
  logic.onCloseBarrack();
  takeRequests();
  // Full storages swallow both refunds of 25. Adding up prices alone would give -50 + 50 = 0,
  // while the balance really fell by 50.
  logic.myInfo.oil = logic.myInfo.maxOil;
  logic.onOpenBarrack();
  logic.delSoldier2Barrack(0, kFighter);
  logic.delSoldier2Barrack(0, kFighter);
  EXPECT_EQ(logic.myInfo.oil, logic.myInfo.maxOil);
  train(kFighter, 2);
  EXPECT_EQ(logic.myInfo.oil, logic.myInfo.maxOil - 50);
  logic.onCloseBarrack();
  EXPECT_THAT(takeRequests(), Contains("buildingctrl2 ctrl=12&m0=0&m1=0&m2=50"));
}

TEST_F(Barracks, ForgetsThePaymentsOfQueuesThatANewLoginReplaces) {
  // The two fighters' 50 elixir are held by the form when the login replaces the queues, and must
  // be gone with them.
  logic.onOpenBarrack();
  train(kFighter, 2);
  beginLogin();
  reply(R"({"cid": "initok"})");
  EXPECT_THAT(takeRequests(), Not(Contains(StartsWith("buildingctrl2 ctrl=12"))));
}

TEST_F(Barracks, RefusesOnlyOnceTheQueueIsFullOrTheElixirShort) {
  train(kFighter, 18);
  // At 18 places the giant is still taken, though it brings the queue to 23. A queue refuses when
  // it is full beforehand, not when a troop would overfill it.
  train(kGiant, 1);
  EXPECT_EQ(logic.addSoldier2Barrack(0, kFighter), RESULT_FAIL);
  // Too little elixir is reported even while the queue is full. An unknown troop and a barracks
  // that does not exist simply fail.
  EXPECT_EQ(logic.addSoldier2Barrack(0, 10901), RESULT_NOOIL);
  EXPECT_EQ(logic.addSoldier2Barrack(0, 19901), RESULT_FAIL);
  EXPECT_EQ(logic.addSoldier2Barrack(5, kFighter), RESULT_FAIL);
  // 2000 - 450 - 500 = 1050: the refused calls took nothing.
  EXPECT_EQ(logic.myInfo.oil, 2000 - 18 * 25 - 500);
}

TEST_F(Barracks, GemsFinishTheWholeQueue) {
  support::amendTroops("ID,TrainingTime\n10101,180");
  train(kFighter, 4);
  passSeconds(1);
  logic.myInfo.gem = 1;
  // Four troops of 180 s make 720, less the second that has passed. A refusal gives a result other
  // than 0 and must leave the queue as it was, since the next call finishes it.
  EXPECT_EQ(logic.fastBarrack(queue(), &building(30201)), 1) << "719 seconds cost two gems";

  logic.myInfo.gem = 2;
  EXPECT_EQ(logic.fastBarrack(queue(), &building(30201)), 0);
  EXPECT_EQ(logic.myInfo.gem, 0);
  // What was queued is paid first, 4 x 25 = 100, and then the two gems. Only after that do the
  // camp with all four troops and the empty queue go up.
  EXPECT_THAT(takeRequests(),
              ElementsAre(HasSubstr("ctrl=11&troophousingid=0&maxnums=20&nums=0"),
                          HasSubstr("ctrl=10&barrackid=0&lasttime=179&nums=1&"),
                          "buildingctrl2 ctrl=12&m0=0&m1=0&m2=100", "buildingctrl2 ctrl=12&m0=2&m1=0&m2=0",
                          HasSubstr("ctrl=11&troophousingid=0&maxnums=20&nums=1&pid0=10101&num0=4"),
                          HasSubstr("ctrl=10&barrackid=0&lasttime=180&nums=0")));
}

TEST_F(Barracks, DoesNotCountItsUpgradeAsTrainingTime) {
  train(kFighter, 1);
  int missing = 0;
  ASSERT_EQ(logic.upLevel(building(30201), missing), RESULT_OK);
  EXPECT_FALSE(logic.canRecruitSoldier(kArcher, false));
  // The upgrade takes 600 s, so just the last 19 train the fighter, and 1 of its 20 s is left.
  passSeconds(600 + 19);
  EXPECT_EQ(queue().lastTime, 1);
  EXPECT_TRUE(logic.canRecruitSoldier(kArcher, false));
}

// The own barracks do not tick during a raid. The queue goes up as it stood when the base was left, and the server's
// clock trains it on from there, through the pause as well.
TEST_F(Barracks, GoesToTheBackgroundDuringARaidUnderTheSecondThatItWasTrainedTo) {
  train(kFighter, 3);
  passSeconds(5);
  // Noted before the raid begins: the upload must still carry this second 74 s later, paired with
  // the 15 s that were left then.
  const std::string trained = "lasttime=15&nums=1&curtime=" + std::to_string(queue().updateTime);
  logic.gameMode = GAMEMODE_REALATTACK;
  passSeconds(74);
  takeRequests();
  logic.onPause();
  logic.onResume();
  EXPECT_THAT(takeRequests(), Contains(HasSubstr(trained)));
}

// The barracks form is open, and holds no payments, when the player takes the device over to another account; a troop
// has reached the camps meanwhile. The game starts anew at once, and what it sent last goes up again after the login.
TEST_F(Barracks, GoesUpAheadOfTheRequestThatHandsTheDeviceToAnotherPlayer) {
  train(kFighter, 2);
  logic.onOpenBarrack();
  passSeconds(25);
  reply(R"({"cid": "gamecenterinfo", "uid": 9, "uname": "Other", "curbaselevel": 6})");
  takeRequests();
  logic.rebindGameCenter(true);
  // Only the first request goes out before the new start; the rest wait for the next login.
  EXPECT_THAT(takeRequests(),
              ElementsAre("buildingctrl2 ctrl=11&troophousingid=0&maxnums=20&nums=1&pid0=10101&num0=1"));
}

TEST_F(Barracks, AQueueReplyKeepsItsOrderAndStopsAtAnUnknownTroop) {
  Building& barracks = building(30201);
  reply(R"({"cid": "barrackinfo", "barrackid": 0, "lasttime": 7, "nums": 3,
            "pid0": 10201, "num0": 2, "pid1": 19901, "num1": 1, "pid2": 10101, "num2": 1})");
  // The archers before the unknown 19901 stay, and the fighter after it is not read.
  EXPECT_EQ(troopsOf(queue()), (Troops{{kArcher, 2}}));
  EXPECT_EQ(barracks.timeLeft, 0) << "the barracks is not told of a reply it abandoned";

  // No barracks has the number 9, so this reply must change nothing.
  reply(R"({"cid": "barrackinfo", "barrackid": 9, "nums": 1, "pid0": 10101, "num0": 1})");
  reply(R"({"cid": "barrackinfo", "barrackid": 0, "lasttime": 7, "nums": 3,
            "pid0": 10201, "num0": 2, "pid1": 10301, "num1": 0, "pid2": 10101, "num2": 1})");
  // An entry of count 0 is passed over and does not end the reply as an unknown troop does. The
  // times are those of the archer in front, 7 of 25 s.
  EXPECT_EQ(troopsOf(queue()), (Troops{{kArcher, 2}, {kFighter, 1}}));
  EXPECT_EQ(barracks.timeTotal, 25);
  EXPECT_EQ(barracks.timeLeft, 7);
}

using Army = GameTest;

TEST_F(Army, TrainedWhileAwayIsHousedAtLoginAndUnfitTroopsAreDismissed) {
  beginLogin();
  // nums promises two billion entries, but the reading has to stop where the reply has no more.
  // The first entry is empty; of the five fighters three come out at 5, 25 and 45 s.
  reply(R"({"cid": "barrackinfo", "barrackid": 0, "oldtime": 1799999950, "lasttime": 5, "nums": 2000000000,
            "pid0": 10102, "num0": 0, "pid1": 10101, "num1": 5})");
  reply(R"({"cid": "troophousinginfo", "troophousingid": 0, "nums": 1, "pid0": 10201, "num0": 4})");
  reply(R"({"cid": "initok"})");
  EXPECT_EQ(troopsOf(logic.myBarracks.at(0)), (Troops{{kFighter, 2}}));
  // The fourth fighter has had the last 5 of the 50 s. Three housed and two queued make the 5
  // places below.
  EXPECT_EQ(logic.myBarracks.at(0).lastTime, 15);
  EXPECT_EQ(logic.troopSpaceUsed, 5);
  // The four archers that the server sent for the camp are no longer in it after the login.
  EXPECT_THAT(takeRequests(), Contains("buildingctrl2 ctrl=11&troophousingid=0&maxnums=20&nums=1&pid0=10101&num0=3"));
}

TEST_F(Army, ACampsReplyIsCutToItsCapacityAndEndsAtAnUnknownTroop) {
  beginLogin();
  reply(R"({"cid": "troophousinginfo", "troophousingid": 0, "nums": 5, "pid0": 10101, "num0": 15,
            "pid1": 10201, "num1": 2147483647, "pid2": 10301, "num2": 1, "pid3": 19901, "num3": 1,
            "pid4": 10401, "num4": 1})");
  // 15 fighters leave 5 of the 20 places, so the huge number of archers is cut to 5 and the next
  // kind to 0. The giant after the unknown troop is not read.
  EXPECT_EQ(troopsOf(logic.myTroophousings.at(0)), (Troops{{kFighter, 15}, {kArcher, 5}, {10301, 0}}));
}

TEST_F(Army, TheLastCampTakesWhatOnlyFitsAllCampsTogether) {
  login(starterBase({{30101, 70, 20}}));
  auto& camps = logic.myTroophousings;
  camps.at(0).soldiers = {{kFighter, 17, 1}};
  camps.at(1).soldiers = {{kFighter, 17, 1}};
  // Each camp has 3 places left, too few for the giant's 5, but together they have 6. The last
  // camp takes it and stands at 22 of 20.
  EXPECT_TRUE(logic.addSoldier(kGiant, nullptr));
  // One place of 40 is left over both camps, and the first camp has the room. After that nothing
  // fits.
  EXPECT_TRUE(logic.addSoldier(kFighter, nullptr));
  EXPECT_FALSE(logic.addSoldier(kFighter, nullptr));
  EXPECT_EQ(camps.at(0).usedSpace(), 18);
  EXPECT_EQ(camps.at(1).usedSpace(), 22);
}

TEST(BattleTroops, AreOrderedHeroesFirst) {
  std::list<FightSoldierInfo> troops{{10201, 1}, {30101, 1}, {10105, 1}, {30100, 1}};
  troops.sort();
  std::vector<int> ids;
  for (const auto& entry : troops) ids.push_back(entry.soldierId);
  // The heroes, 30100 and 30101, come first although their ids are the highest; within each group
  // the lower id leads.
  EXPECT_THAT(ids, ElementsAre(30100, 30101, 10105, 10201));
}

TEST_F(Barracks, GemsThatFinishAQueueTellTheServerThatItIsEmpty) {
  train(kFighter, 3);
  logic.onCloseBarrack();
  takeRequests();
  logic.myInfo.gem = 10;
  ASSERT_EQ(logic.fastBarrack(queue(), &building(30201)), 0);
  // The server trains the queue that it holds whenever a camp arrives, so a queue not reported
  // empty would bring the same three troops out again.
  EXPECT_THAT(takeRequests(), Contains(AllOf(HasSubstr("ctrl=10&barrackid=0&"), HasSubstr("&nums=0&"))));
}

class TwoBarracks : public GameTest {
 protected:
  TwoBarracks() {
    // The extra building gives the base a second barracks, number 1 in the requests.
    login(starterBase({{30201, 70, 20}}));
    showBase();
  }
};

TEST_F(TwoBarracks, AQueueThatWaitsForRoomTakesTheOtherQueueWithThePayments) {
  logic.myTroophousings.at(0).soldiers = {{kFighter, 19, 1}};
  logic.onOpenBarrack();
  ASSERT_EQ(logic.addSoldier2Barrack(0, kFighter), RESULT_OK);
  ASSERT_EQ(logic.addSoldier2Barrack(0, kFighter), RESULT_OK);
  ASSERT_EQ(logic.addSoldier2Barrack(1, kFighter), RESULT_OK);
  // Both queues finish a fighter at 20 s with one place free. The first queue's goes in and its
  // next begins, while the second queue's has to wait at lasttime=0.
  passSeconds(21);
  const std::vector<std::string> requests = takeRequests();
  EXPECT_THAT(requests, Contains(HasSubstr("ctrl=10&barrackid=1&lasttime=0&nums=1")));
  EXPECT_THAT(requests, Contains(HasSubstr("ctrl=10&barrackid=0&lasttime=20&nums=1")))
      << "the troop paid for in the first barracks is in a queue that the server holds";
  // 3 x 25 covers both barracks, as the form holds a single sum for all queues.
  EXPECT_THAT(requests, Contains("buildingctrl2 ctrl=12&m0=0&m1=0&m2=75"));
}

class Laboratory : public GameTest {
 protected:
  Laboratory() {
    login(starterBase({{30301, 70, 20}}));
    showBase();
  }

  // Receives how much is lacking when a purchase is refused.
  int missing = 0;
};

// A queued troop is refunded at the price that it was paid for, also after a new login, and comes out raised.
TEST_F(Laboratory, RaisesTheHousedTroopsWhenItsResearchEndsAndTheQueuedOnesAsTheyComeOut) {
  logic.addSoldier(kFighter, nullptr);
  logic.addSoldier2Barrack(0, kFighter);
  logic.addSoldier2Barrack(0, kFighter);
  // The two fighters brought the balance to 1950, so a missing 50 means a price of 2000. The
  // refusal starts no research, and the next call succeeds.
  EXPECT_EQ(logic.addUpgradeSoldier(10202, missing), RESULT_NOOIL);
  EXPECT_EQ(missing, 50);
  ASSERT_EQ(logic.addUpgradeSoldier(10102, missing), RESULT_OK);
  EXPECT_THAT(takeRequests(),
              ElementsAre(HasSubstr("ctrl=11&"), HasSubstr("ctrl=10&barrackid=0&lasttime=20&nums=1&"),
                          "buildingctrl2 ctrl=12&m0=0&m1=0&m2=50", "buildingctrl2 ctrl=12&m0=0&m1=0&m2=1000",
                          HasSubstr("soldier0=10102&lasttime0=3600")))
      << "what the form paid goes up, with the army, before the research's price";

  Building& laboratory = building(30301);
  logic.onRefurbishLabMS(3'599'000, laboratory);
  // The 3600 s are now used up exactly, and that does not end the research yet: it takes a tick
  // beyond them, the 1 ms below.
  logic.onRefurbishLabMS(1000, laboratory);
  EXPECT_EQ(logic.getCurUpgradeSoldier(), 10102);
  EXPECT_EQ(logic.getSoldierlevel(0), 1);

  logic.onRefurbishLabMS(1, laboratory);
  EXPECT_TRUE(logic.canUpgradeLaboratry());
  EXPECT_EQ(logic.getMySoldierLevel(kFighter), 10102);
  EXPECT_EQ(troopsOf(logic.myTroophousings.at(0)), (Troops{{10102, 1}}));
  // Queued troops keep the id that they were paid for under, because a refund is worked out from
  // it.
  EXPECT_EQ(troopsOf(logic.myBarracks.at(0)), (Troops{{kFighter, 2}}));
  EXPECT_THAT(takeRequests(), ElementsAre(HasSubstr("soldier0=10102&lasttime0=0"), HasSubstr("ctrl=11&"),
                                          HasSubstr("ctrl=10&barrackid=0&lasttime=20&nums=1&")))
      << "the camp goes up with the queue that may train into it";

  const int oil = logic.myInfo.oil;
  logic.delSoldier2Barrack(0, kFighter);
  // The price of level 1, although the fighter is at level 2 by now.
  EXPECT_EQ(logic.myInfo.oil, oil + 25);
  passSeconds(21);
  EXPECT_EQ(troopsOf(logic.myTroophousings.at(0)), (Troops{{10102, 2}}));

  beginLogin(starterBase({{30301, 70, 20}}));
  reply(R"({"cid": "soldierupgrade", "nums": 1, "soldierid0": 10102, "lasttime0": 0})");
  // Two entries of one kind at different levels must stay apart through the login, or one of them
  // would be refunded at the wrong price.
  reply(formatString(R"({"cid": "barrackinfo", "barrackid": 0, "oldtime": %d, "lasttime": 20, "nums": 2,
                         "pid0": 10101, "num0": 1, "pid1": 10102, "num1": 1})",
                     static_cast<int>(getServerSeconds())));
  finishLogin();
  ASSERT_EQ(troopsOf(logic.myBarracks.at(0)), (Troops{{kFighter, 1}, {10102, 1}}));
  logic.myInfo.oil = 1000;
  logic.delSoldier2Barrack(0, kFighter);
  logic.delSoldier2Barrack(0, 10102);
  // 25 for the fighter of level 1 and 40 for the one of level 2.
  EXPECT_EQ(logic.myInfo.oil, 1000 + 25 + 40);
}

TEST_F(Laboratory, TakesItsLevelsFromTheServerAndFinishesForGems) {
  reply(R"({"cid": "soldierupgrade", "nums": 2, "soldierid0": 10202, "lasttime0": 0,
            "soldierid1": 10103, "lasttime1": 3599})");
  EXPECT_EQ(logic.getMySoldierLevel(kArcher), 10202);
  EXPECT_EQ(logic.getMySoldierLevel(kFighter), 10102) << "the level below the research";
  // A kind without research answers with its first level, whatever level is asked about.
  EXPECT_EQ(logic.getMySoldierLevel(10507), 10501);

  // The gems end the running research on 10103, which is the fighter's highest level.
  EXPECT_EQ(logic.fastSoldierUpgrade(), 0);
  EXPECT_EQ(logic.myInfo.gem, kGems - 14);
  EXPECT_EQ(logic.getSoldierlevel(0), logic.getSoldierMaxLevel(0));
}

TEST_F(Laboratory, HoldsOneEntryForEachOfTenKinds) {
  // Eleven kinds are offered, 101 to 111, and the last finds no entry free.
  for (int kind = 101; kind <= 111; ++kind) logic.addSoldierUpgradeInfo(makeId(kind, 2), 0);
  EXPECT_EQ(logic.soldierUpgrade.nums, 10);
  logic.addSoldierUpgradeInfo(10204, 60);
  EXPECT_EQ(logic.countSoldierUpgradeNums(), 0) << "a level was skipped";
  // 10203 follows 10202 and starts. 10204 must then not replace it while it is still running.
  logic.addSoldierUpgradeInfo(10203, 60);
  logic.addSoldierUpgradeInfo(10204, 60);
  EXPECT_EQ(logic.getCurUpgradeSoldier(), 10203);
}

class Hero : public GameTest {
 protected:
  Hero() {
    login();
    // 30 hit points short of 1000 at 10 s each make 300 s to full health. The tests below count
    // down from there.
    reply(R"({"cid": "heroinfo2", "heroid": 30101, "hp": 970, "skill0": 1000200, "skill1": 1001300, "skill2": -5,
              "bskill1": 3, "inbuilding_x": 11, "inbuilding_y": 13})");
  }

  HeroMgr& heroes = *HeroMgr::getSingleton();
};

TEST_F(Hero, RegainsAHitPointForEveryTenSecondsOfTheClock) {
  clock.advanceMs(9000);
  EXPECT_EQ(logic.getHeroLastTime(), 291);
  takeNotifications();
  clock.advanceMs(26'000);
  heroes.onProcHeroHP();
  // The second call at the same moment finds nothing to add, so there is one notification, not
  // two.
  heroes.onProcHeroHP();
  // 35 s have passed: three points for 30 s, and 5 s kept. The 27 points still missing take 270 s,
  // less those 5.
  EXPECT_EQ(heroes.myHero.hp, 973);
  EXPECT_THAT(takeNotifications(), ElementsAre(NOTIFY_HERO_HP));
  EXPECT_EQ(logic.getHeroLastTime(), 265) << "the 5 s beyond the last point count towards the next";

  // Time enough for 100 points, but the hero stops at its maximum of 1000.
  clock.advanceMs(1'000'000);
  EXPECT_EQ(heroes.onProcHeroHP(), 0);
  EXPECT_TRUE(heroes.isFullHP());
  EXPECT_EQ(heroes.myHero.hp, 1000);
}

TEST_F(Hero, HealsWhileTheGameIsInTheBackground) {
  showBase();
  EXPECT_EQ(heroes.getFillHeroHPGems(), 2);
  logic.onPause();
  clock.advanceMs(61'000);
  logic.onResume();
  passSeconds(1);
  // 62 s give six points, and 2 s are left over. The request below therefore names 24 x 10 - 2 =
  // 238 s.
  EXPECT_EQ(heroes.myHero.hp, 976);
  EXPECT_EQ(heroes.getFillHeroHPGems(), 1);
  takeRequests();
  EXPECT_TRUE(heroes.fastHeroHP());
  EXPECT_THAT(takeRequests(), ElementsAre("heroctrl2 ctrl=4&offtime=238"));
}

TEST_F(Hero, IsHealedForGemsRoundedUp) {
  logic.myInfo.gem = 1;
  EXPECT_FALSE(heroes.fastHeroHP());
  logic.myInfo.gem = 3;
  EXPECT_TRUE(heroes.fastHeroHP());
  // At full health the call succeeds without taking gems or sending anything: 3 - 2 = 1 remains,
  // and there is one request.
  EXPECT_TRUE(heroes.fastHeroHP());
  EXPECT_TRUE(heroes.isFullHP());
  EXPECT_EQ(logic.myInfo.gem, 1);
  EXPECT_THAT(takeRequests(), ElementsAre("heroctrl2 ctrl=4&offtime=300"));
}

TEST_F(Hero, BearsARowThatIsMissingOrNeverHeals) {
  support::amendTroops("ID,recoverhp\n30101,0");
  clock.advanceMs(60'000);
  // A recoverhp of 0 means no healing at all, so no time remains to count and the 60 s add
  // nothing.
  EXPECT_EQ(heroes.getHeroLastTime(), 0);
  // No troop row exists for 30150, so the present hero stays. The next line forces the id in, to
  // show that the time is 0 without a row too.
  heroes.createHero(30150);
  EXPECT_EQ(heroes.myHero.heroid, 30101);
  heroes.myHero.heroid = 30150;
  EXPECT_EQ(heroes.getHeroLastTime(), 0);
  EXPECT_EQ(heroes.myHero.hp, 970);
}

TEST_F(Hero, EarnsExperienceOnlyInBattlesItJoinsWhileItCanLevel) {
  heroes.heroDropped = true;
  EXPECT_EQ(heroes.countWarExp(3, 5, 5), 0) << "the next level needs town hall 3";
  logic.myTownhallLevel = 3;
  // With the first argument at 3, equal second and third give 30. A second argument three higher
  // gives 6, and one three lower gives 60.
  EXPECT_EQ(heroes.countWarExp(3, 5, 5), 30);
  EXPECT_EQ(heroes.countWarExp(3, 8, 5), 6);
  EXPECT_EQ(heroes.countWarExp(2, 4, 5), 26);
  EXPECT_EQ(heroes.countWarExp(3, 2, 5), 60);
  // Beginning an attack forgets that the hero was dropped, and without the hero in the battle
  // there is no experience.
  heroes.onBeginAttack();
  EXPECT_EQ(heroes.countWarExp(3, 5, 5), 0);
}

TEST_F(Hero, KnowsItsSkillsAndFollowsItsAltar) {
  EXPECT_EQ(heroes.getEquSkill(0), 1000203);
  // Slots 1 and 2 hold the 1001300 and the -5 of the login reply, while 3 and -1 lie outside the
  // three that were sent. None of them gives a skill.
  for (const int slot : {1, 2, 3, -1}) EXPECT_EQ(heroes.getEquSkill(slot), 0) << slot;
  EXPECT_EQ(heroes.myHero.bskill[3], 1);

  // A building that did not stand at the altar's place moves, and the hero at 11, 13 stays. The
  // altar's own move from 10, 12 to 20, 22 takes it along to 21, 23.
  heroes.onBuildingMove(10, 13, 30, 30);
  heroes.onBuildingMove(10, 12, 20, 22);
  EXPECT_THAT(takeRequests(), ElementsAre("heroctrl2 ctrl=16&bx=21&by=23"));
}

TEST_F(Hero, AFormerIdIsRenumberedAndOnlyTheOwnIsReported) {
  reply(R"({"cid": "otherheroinfo", "heroid": 30203, "maxhp": 77})");
  // Ids of the form 302xx become 301xx with the level kept. The other player's hero takes the
  // maxhp that was sent, while the own one stands at 1200 and not at 77.
  reply(R"({"cid": "heroinfo2", "heroid": 30202, "maxhp": 77})");
  EXPECT_EQ(heroes.otherHero.heroid, 30103);
  EXPECT_EQ(heroes.otherHero.maxhp, 77);
  EXPECT_EQ(heroes.myHero.maxhp, 1200);
  EXPECT_THAT(takeRequests(), ElementsAre("heroctrl2 ctrl=1&heroid=30102"));
}

}  // namespace
}  // namespace kesh
