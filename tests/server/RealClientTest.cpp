// The game's own state and scene against the server. Whatever the game works out locally, a new login must bring back.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>

#include "ServiceTest.h"
#include "form/Prize.h"
#include "helpers/Json.h"
#include "kesh/battle/SkillMgr.h"
#include "kesh/data/AchievementInfo.h"
#include "kesh/data/BuildingMgr.h"
#include "kesh/data/ConfigValMgr.h"
#include "kesh/data/EnvMapMgr.h"
#include "kesh/net/ClanMgr.h"
#include "kesh/net/HttpClient.h"
#include "kesh/shell/GuideMgr.h"
#include "kesh/shell/ImgMgr.h"
#include "kesh/shell/Listeners.h"
#include "kesh/state/HeroMgr.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/buildings/Building.h"
#include "support/EngineTest.h"
#include "support/SeededRandom.h"

namespace server {
namespace {

using kesh::RESULT_OK;

class RealClient : public ServiceTest, public support::EngineRig {
 protected:
  explicit RealClient(Preset preset = Preset::Veteran) : ServiceTest(preset) {
    engine::files().setContentPath(TOVRA_CONTENT_DIR);
    platform.results["getDeviceId"] = std::string("device");
    clock.setMs(now * 1000);
    kesh::ImgMgr::getSingleton()->load("imgmgr.csv");
    logic = kesh::LogicInfo::getSingleton();
    kesh::GuideMgr::getSingleton()->step = Player::kTutorialFinished;
    http->reg();
    exchange();
    base->init(960, 640);
    scene->addChild(base->worldNode);
    exchange();
  }

  std::string serveNext(Link link = Link::Kept) {
    const engine::HttpCall call = transport.calls[transport.calls.size() - transport.unanswered()];
    std::string body = service->serve(call.url.substr(call.url.find("/q5serv")), call.body, link).value();
    if (!expectsRefusal) {
      EXPECT_EQ(Replies(body).refusal(), std::nullopt) << call.url << ' ' << call.body << Replies(body)["err"];
    }
    return body;
  }

  /// Serves the queued requests, and those that their replies cause.
  void exchange() {
    for (frame(0); transport.unanswered() > 0; http->onIdle()) {
      transport.respond(serveNext());
      frame(0);
    }
  }

  /// The next request is carried out, but only its retry is answered.
  void loseOneAnswer() {
    serveNext();
    transport.fail();
    frame(0);
    transport.respond(serveNext(Link::New));
    frame(0);
    http->onIdle();
    exchange();
  }

  /// The next start, after the network had failed: the saved actions are sent again, and one that reached the server
  /// with its answer lost is refused as done.
  void startAnew(bool answerLost) {
    expectsRefusal = answerLost;
    EXPECT_TRUE(http->load()) << "nothing was kept to be sent again";
    exchange();
    http->onProcLoad();
    exchange();
    expectsRefusal = false;
  }

  /// Plays on, a second at a time.
  void pass(Seconds seconds) {
    for (exchange(); seconds > 0; --seconds, exchange()) {
      clock.setMs(++now * 1000);
      base->onIdle(1000);
    }
  }

  void goHome(bool report = false) {
    logic->onChangeScene();
    logic->goHome(false, report);
    exchange();
  }

  void expectServerAgrees() {
    const std::vector<std::string> local = describe();
    goHome();
    const std::vector<std::string> remote = describe();
    EXPECT_THAT(without(remote, local), testing::IsEmpty())
        << "the game had " << testing::PrintToString(without(local, remote));
    EXPECT_EQ(remote.size(), local.size());
  }

  static std::vector<std::string> without(std::vector<std::string> lines, const std::vector<std::string>& others) {
    std::erase_if(lines, [&](const std::string& line) { return std::ranges::count(others, line) > 0; });
    return lines;
  }

  std::vector<std::string> describe() const {
    const kesh::UserInfo& me = logic->myInfo;
    std::vector<std::string> lines = {
        text("gems ", int{me.gem}, " gold ", int{me.gold}, "/", int{me.maxGold}, " elixir ", int{me.oil}, "/",
             int{me.maxOil}),
        text(me.name, " level ", me.level, "+", me.exp, " flags ", me.mask1, " shield ", me.protectLeft),
        text("builders ", int{me.busyWorkers}, "/", int{me.workerNums}, " step ", logic->guideValue),
        text("hero ", hero.heroid, " skills ", hero.skill0, " ", hero.skill1, " ", hero.skill2, " ", hero.skill3,
             testing::PrintToString(hero.bskill), testing::PrintToString(hero.bskillexp)),
        text("achievements ", testing::PrintToString(logic->achievementVals),
             testing::PrintToString(logic->achievementStars)),
    };
    for (const auto& building : base->buildings) {
      const int left = building->isComplete() ? 0 : building->timeLeft;
      lines.push_back(text(building->buildingId, " at ", building->logicX, ",", building->logicY, " state ",
                           building->record->state, " left ", left, " numbered ", building->record->barrackIndex, " ",
                           building->record->troophousingIndex));
    }
    for (const auto& [id, queue] : logic->myBarracks) {
      for (const auto& troops : queue.soldiers) {
        lines.push_back(
            text("queue ", id, " next in ", queue.lastTime, ": ", int{troops.nums}, " of ", troops.soldierId));
      }
    }
    for (const auto& [id, camp] : logic->myTroophousings) {
      for (const auto& troops : camp.soldiers)
        lines.push_back(text("camp ", id, ": ", troops.nums, " of ", troops.soldierId));
    }
    for (int i = 0; i < logic->soldierUpgrade.nums; ++i) {
      lines.push_back(text("research ", logic->soldierUpgrade.soldierIds[i],
                           logic->soldierUpgrade.lastTimes[i] > 0 ? " runs" : ""));
    }
    return lines;
  }

  /// The building of that kind with the lowest level.
  kesh::Building& lowest(int kind) {
    kesh::Building* found = nullptr;
    for (const auto& building : base->buildings) {
      if (building->kind() == kind && (!found || building->buildingId < found->buildingId)) found = building.get();
    }
    if (!found) throw std::out_of_range(text("the base has no building of kind ", kind));
    return *found;
  }

  kesh::Building& numbered(int barrackId) {
    for (const auto& building : base->buildings) {
      if (building->kind() == kBarracks && building->record->barrackIndex == barrackId) return *building;
    }
    throw std::out_of_range(text("the base has no barracks ", barrackId));
  }

  kesh::Cell freeSpot(int size) const {
    for (int x = 81; x > 0; x -= 2) {
      for (int y = 81; y > 0; y -= 2) {
        if (base->canBuilding(x, y, size, nullptr)) return {x, y};
      }
    }
    throw std::out_of_range("the base is full");
  }

  kesh::Building& buy(int kind) {
    const int id = kind * 100 + 1;
    const kesh::Cell spot = freeSpot(kesh::BuildingMgr::getSingleton()->getBuildingInfo(id)->width);
    logic->addBuilding(id, spot.x, spot.y);
    kesh::Building& building = *base->curBuilding;
    EXPECT_EQ(logic->buildBuilding(building, missing), RESULT_OK) << kind;
    base->unselectCurBuilding();
    return building;
  }

  kesh::Building& upgrade(kesh::Building& building) {
    base->selectBuilding(building);
    EXPECT_EQ(logic->upLevel(building, missing), RESULT_OK);
    kesh::Building& upgraded = *base->curBuilding;
    base->unselectCurBuilding();
    return upgraded;
  }

  void train(int barracks, int kind, int count) {
    logic->onOpenBarrack();
    for (; count > 0; --count)
      EXPECT_EQ(logic->addSoldier2Barrack(barracks, logic->getMySoldierLevel(kind * 100)), RESULT_OK);
    logic->onCloseBarrack();
  }

  /// Fills the elixir storages, queues troops of the first kind in the lowest barracks and starts its upgrade a second
  /// later. Returns the barracks' number.
  int queueAndUpgrade(int troops) {
    const int barracks = lowest(kBarracks).record->barrackIndex;
    const int toTheBrim = logic->myInfo.maxOil - logic->myInfo.oil;
    logic->chgOil(toTheBrim);
    http->addMoney(0, 0, toTheBrim);
    train(barracks, kFirstTroop, troops);
    pass(1);
    upgrade(lowest(kBarracks));
    EXPECT_TRUE(logic->myBarracks.at(barracks).upgrading);
    return barracks;
  }

  /// Housing space in the camps and troops in the queues.
  int trainedOrQueued() const {
    int troops = logic->countSoldierNums();
    for (const auto& [id, queue] : logic->myBarracks) {
      for (const auto& entry : queue.soldiers) troops += entry.nums;
    }
    return troops;
  }

  /// Drops the whole army in one corner and fights for that long.
  void fight(Seconds seconds) {
    ASSERT_TRUE(logic->isRealAttackMode());
    for (const kesh::FightSoldierInfo& troops : std::list(logic->fightSoldiers)) {
      for (int i = 0; i < troops.nums; ++i) logic->dropSoldier2Fight(troops.soldierId, 1, 30 + i);
    }
    for (; seconds > 0; --seconds, ++now) {
      for (int i = 0; i < 20; ++i) {
        frame(0.05f);
        base->onIdle(50);
      }
    }
    logic->onStopAttack(false);
  }

  kesh::LogicInfo* logic = nullptr;
  kesh::HttpClient* const http = kesh::HttpClient::getSingleton();
  kesh::PlayerScene* const base = kesh::PlayerScene::getSingleton();
  kesh::HeroInfo& hero = kesh::HeroMgr::getSingleton()->myHero;
  int missing = 0;
  bool expectsRefusal = false;
};

class RealNewcomer : public RealClient {
 protected:
  RealNewcomer() : RealClient(Preset::New) {}
};

TEST_F(RealNewcomer, GrowsABaseFromNothing) {
  buy(kBuilderHut);
  EXPECT_TRUE(logic->fastBuilding(buy(kCannon)));
  buy(kElixirPump);
  buy(kBarracks);
  pass(25);
  expectServerAgrees();
  pass(40);
  EXPECT_TRUE(logic->fastBuilding(buy(kGoldStorage)));
  train(0, kFirstTroop, 20);
  EXPECT_EQ(logic->fastBarrack(logic->myBarracks.at(0), &lowest(kBarracks)), 0);
  logic->updateUserName("Zoë & Co");
  logic->chgZYVal(11);
  EXPECT_TRUE(logic->getGoldEx(3));
  upgrade(lowest(kTownHall));
  expectServerAgrees();
  pass(70);
  expectServerAgrees();
  EXPECT_EQ(logic->myTownhallLevel, 2);
  EXPECT_EQ(logic->countSoldierNums(), 20);
}

TEST_F(RealNewcomer, WinsTheFirstTwoStagesWithTheTutorialsTroops) {
  for (const auto& [stage, troop, count] : {std::tuple(0, 10701, 5), std::tuple(1, 10101, 20)}) {
    logic->refurbishFightSoldierInfo();
    logic->fightSoldiers.emplace_back(troop, logic->fightSoldierTotal = count);
    logic->attackEnv(logic->envStageId = stage);
    exchange();
    fight(90);
    goHome(true);
    EXPECT_EQ(kesh::EnvMapMgr::getSingleton()->getEnvStageInfo(stage)->star, 3) << stage;
  }
}

TEST_F(RealClient, BuildsUpgradesCancelsAndClears) {
  buy(kBuilderHut);
  logic->cancelBuild(buy(kArcherTower));
  logic->cancelBuild(upgrade(lowest(kGoldStorage)));
  EXPECT_TRUE(logic->fastBuilding(upgrade(lowest(kElixirStorage))));
  upgrade(lowest(kArmyCamp));
  upgrade(lowest(kWall));
  buy(kFirstDecoration + 20);
  for (const int id : {90001, 90008}) EXPECT_EQ(logic->removeBuilding(*base->findBuilding(id), missing), RESULT_OK);
  EXPECT_TRUE(logic->fastBuilding(*base->findBuilding(90008)));
  pass(30);
  expectServerAgrees();
  pass(40);
  expectServerAgrees();
}

TEST_F(RealClient, MovesTheAltarAndHarvestsUpToTheBrim) {
  kesh::Building& altar = lowest(kHeroAltar);
  const kesh::Cell spot = freeSpot(altar.logicWidth);
  base->selectBuilding(altar);
  altar.setLogicPos(spot.x, spot.y);
  base->unselectCurBuilding();

  pass(45);
  logic->harvest(lowest(kGoldMine));
  constexpr int kRoom = 1234;
  const int toTheBrim = logic->myInfo.maxOil - logic->myInfo.oil - kRoom;
  logic->chgOil(toTheBrim);
  http->addMoney(0, 0, toTheBrim);
  logic->harvest(lowest(kElixirPump));
  const int leftInPump = lowest(kElixirPump).countRes();
  expectServerAgrees();
  EXPECT_TRUE(logic->isOilFull());
  EXPECT_EQ(lowest(kElixirPump).countRes(), leftInPump);
  EXPECT_LT(lowest(kGoldMine).countRes(), 5);
  EXPECT_EQ(hero.inbuilding_x, spot.x);
}

TEST_F(RealClient, SlidesARowOfWallsAlongItself) {
  for (const int x : {75, 77, 79}) {
    logic->addBuilding(idOf(kWall, 1), x, 81);
    ASSERT_EQ(logic->buildBuilding(*base->curBuilding, missing), RESULT_OK);
    if (base->curBuilding) logic->cancelFirstBuinding(*base->curBuilding);
  }
  upgrade(*base->getBuilding(77, 81));
  base->selectBuilding(*base->getBuilding(75, 81));
  base->selectWall_line();
  base->moveSelectWall_line({77, 81});
  base->downSelectWall_line();
  expectServerAgrees();
  EXPECT_EQ(base->getBuilding(79, 81)->buildingId, idOf(kWall, 2));
}

TEST_F(RealClient, TrainsInSeveralBarracksUntilTheCampsAreFull) {
  train(0, kFirstTroop, 40);
  train(1, kFirstTroop + 1, 30);
  train(2, kFirstTroop + 3, 4);
  logic->onOpenBarrack();
  logic->delSoldier2Barrack(0, logic->getMySoldierLevel(idOf(kFirstTroop, 1)));
  logic->onCloseBarrack();
  pass(33);
  expectServerAgrees();
  pass(200);
  EXPECT_TRUE(logic->isFullTroophousing());
  expectServerAgrees();
}

TEST_F(RealClient, HoldsAQueueWhileItsBarracksIsUpgraded) {
  const int barracks = queueAndUpgrade(5);
  // Troops of another barracks reach the camps meanwhile, and the server hears of them.
  train(barracks == 0 ? 1 : 0, kFirstTroop, 2);
  pass(120);
  expectServerAgrees();
  EXPECT_EQ(logic->myBarracks.at(barracks).soldiers.front().nums, 5) << "nothing trains during the upgrade";

  // The queue trains on from the moment at which the game sees the upgrade end.
  pass(numbered(barracks).timeLeft + 1);
  ASSERT_FALSE(logic->myBarracks.at(barracks).upgrading);
  train(barracks == 0 ? 1 : 0, kFirstTroop, 2);
  pass(60);
  expectServerAgrees();
}

TEST_F(RealClient, StartsAnUpgradedQueueAgainOnTheReturnWhenTheUpgradeEndedDuringAShortAbsence) {
  const int barracks = queueAndUpgrade(10);
  pass(numbered(barracks).timeLeft - 5);
  const int army = trainedOrQueued();
  const int headLeft = logic->myBarracks.at(barracks).lastTime;

  // The upgrade ends 5 s into the absence; the queue and camps uploaded on pausing reach the server on the return.
  logic->onPause();
  clock.setMs((now += 50) * 1000);
  logic->onResume();
  base->onIdle(50 * 1000);
  ASSERT_FALSE(logic->myBarracks.at(barracks).upgrading);
  pass(3);
  EXPECT_EQ(logic->myBarracks.at(barracks).lastTime, headLeft - 3) << "the 45 s after the end are not counted";
  EXPECT_EQ(trainedOrQueued(), army);
  expectServerAgrees();
  EXPECT_EQ(trainedOrQueued(), army);
}

TEST_F(RealClient, TrainsAnUpgradedQueueFromTheUpgradesEndWhenItEndedWhileThePlayerWasAway) {
  const int barracks = queueAndUpgrade(10);
  const kesh::BarrackInfo& queue = logic->myBarracks.at(barracks);
  const int headLeft = queue.lastTime;
  const int each = queue.soldiers.front().trainTime;
  pass(30);
  const int army = trainedOrQueued();

  // Gone without a word; the next login finds the upgrade ended two troops and 1 s ago.
  clock.setMs((now += numbered(barracks).timeLeft + headLeft + each + 1) * 1000);
  goHome();
  ASSERT_FALSE(logic->myBarracks.at(barracks).upgrading);
  EXPECT_EQ(logic->myBarracks.at(barracks).soldiers.front().nums, 8);
  EXPECT_EQ(logic->myBarracks.at(barracks).lastTime, each - 1);
  EXPECT_EQ(trainedOrQueued(), army);
  expectServerAgrees();
  pass(2 * each);
  expectServerAgrees();
  EXPECT_EQ(trainedOrQueued(), army);
}

TEST_F(RealClient, TrainsEachQueueOnceThroughALongPauseWhileAnotherWaitsForRoom) {
  int used = 0;
  int capacity = 0;
  kesh::LogicInfo::countTroopSpace(logic->myTroophousings, used, capacity);
  constexpr int kRoomLeft = 3;
  train(0, kFirstTroop, capacity - used - kRoomLeft);
  EXPECT_EQ(logic->fastBarrack(logic->myBarracks.at(0), &numbered(0)), 0);
  // A troop of five places waits in three places of room, which another barracks fills.
  train(0, kFirstTroop + 3, 1);
  EXPECT_EQ(logic->fastBarrack(logic->myBarracks.at(0), &numbered(0)), 0);
  train(1, kFirstTroop, kRoomLeft);
  pass(2);
  ASSERT_TRUE(logic->myBarracks.at(0).waitForSpace);
  const int army = trainedOrQueued();

  // The queues are uploaded on pausing and sent on the return, and a return this late starts the game anew.
  logic->onPause();
  clock.setMs((now += 70) * 1000);
  logic->onResume();
  exchange();
  goHome();
  EXPECT_EQ(trainedOrQueued(), army);
  EXPECT_TRUE(logic->isFullTroophousing());
  expectServerAgrees();
}

TEST_F(RealClient, CatchesUpOnTrainingAndResearchAfterAnAbsence) {
  const int next = logic->getMySoldierLevel(idOf(kFirstTroop, 1)) + 1;
  ASSERT_EQ(logic->addUpgradeSoldier(next, missing), RESULT_OK);
  train(0, kFirstTroop, 10);
  const int before = logic->countSoldierNums();
  pass(12);
  expectServerAgrees();

  now += 7 * kDay;
  clock.setMs(now * 1000);
  goHome();
  EXPECT_EQ(logic->countSoldierNums(), before + 10);
  EXPECT_EQ(logic->getMySoldierLevel(next), next);
  expectServerAgrees();

  ASSERT_EQ(logic->addUpgradeSoldier(logic->getMySoldierLevel(idOf(kFirstTroop + 1, 1)) + 1, missing), RESULT_OK);
  EXPECT_EQ(logic->fastSoldierUpgrade(), 0);
  expectServerAgrees();
}

TEST_F(RealClient, SpendsAndEarnsGems) {
  auto* const skills = kesh::SkillMgr::getSingleton();
  EXPECT_GT(skills->upgradeSkill(missing, idOf(kFirstSkill, hero.bskill[0]), 1), 0);
  EXPECT_GT(skills->upgradeSkill(missing, idOf(kFirstSkill, hero.bskill[0]), 2), 0);
  skills->chgSkill3(idOf(kFirstGlyph + 4, 1));
  http->selectSkill(idOf(kFirstSkill + 3, 0), 1);
  EXPECT_TRUE(logic->payProtectTime(2));
  EXPECT_TRUE(logic->getOilEx(37));

  // A gift of gems is credited by its message box.
  logic->addGem(logic->getCurAchievementNode(kTownHallLevel)->gem);
  logic->requireAchievementAward(kTownHallLevel);
  logic->addGem(10);
  logic->requestGradeGem();
  const kesh::MailInfo mail = logic->mails.at(0);
  logic->chgGold(mail.gold);
  logic->chgOil(mail.oil);
  logic->addGem(mail.gem);
  http->getMailAward(mail.id);

  ASSERT_TRUE(logic->InPurchase(2));
  logic->onPurchaseResult(logic->getIAPInfoFromProductID(2)->productId, true);
  expectServerAgrees();
  EXPECT_TRUE(logic->hasMask1_Pay());
  EXPECT_EQ(logic->mails.at(0).state, 1);
}

TEST_F(RealClient, PaysOnceForARequestWhoseAnswerWasLost) {
  EXPECT_TRUE(logic->getOilEx(5));
  loseOneAnswer();
  EXPECT_TRUE(logic->getOilEx(5));
  exchange();
  EXPECT_TRUE(logic->payProtectTime(1));
  loseOneAnswer();
  expectServerAgrees();

  logic->refurbishFightSoldierInfo();
  logic->attackEnv(logic->envStageId = 2);
  loseOneAnswer();
  EXPECT_TRUE(logic->isRealAttackMode());
  goHome();
  EXPECT_EQ(logic->pveLife, logic->pveMaxLife - 1);
}

TEST_F(RealClient, SendsItsSavedActionsAgainAndTheOneInFlightCountsOnce) {
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(logic->getGoldEx(5));
  buy(kBuilderHut);
  upgrade(lowest(kWall));
  train(0, kFirstTroop, 3);
  const std::vector<std::string> beforeTheLoss = describe();
  transport.respond(serveNext());
  http->clearRequestList();

  expectsRefusal = true;
  ASSERT_TRUE(http->load());
  exchange();
  http->onProcLoad();
  exchange();
  EXPECT_THAT(describe(), testing::UnorderedElementsAreArray(beforeTheLoss));
}

// Gems buy a collector the production from the tap on. A finish that the network kept back until the next start counts
// from its tap just the same, whether the server's clock had ended the works by then or not, and after a move too.
TEST_F(RealClient, AFinishForGemsCountsFromItsTapHoweverLateItArrives) {
  struct Way {
    const char* how;
    int kind;
    bool offline;
    bool moved;
    Seconds away;
  };
  const Way ways[] = {
      {"online", kGoldMine, false, false, 9 * kHour},
      {"offline, back before the works would have ended", kElixirPump, true, false, 2 * kHour},
      {"offline, back after they would have", kGoldMine, true, false, 9 * kHour},
      {"offline and moved first, back after they would have", kElixirPump, true, true, 9 * kHour},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.how);
    logic->harvest(lowest(way.kind));
    const Seconds unharvested = lowest(way.kind).resSeconds;
    kesh::Building* mine = &upgrade(lowest(way.kind));
    const kesh::BuildingInfo row = mine->info;
    pass(200);
    const int gems = logic->myInfo.gem;
    if (way.moved) {
      const kesh::Cell spot = freeSpot(mine->logicWidth);
      base->selectBuilding(*mine);
      mine->setLogicPos(spot.x, spot.y);
      base->unselectCurBuilding();
    }
    ASSERT_TRUE(logic->fastBuilding(*mine));
    const int paid = gems - logic->myInfo.gem;
    const kesh::Cell cell{mine->logicX, mine->logicY};
    const Seconds tap = now;
    // The network is down: every attempt fails before it reaches the server, and the game gives up.
    while (way.offline && transport.unanswered() > 0) {
      transport.fail();
      frame(0);
    }

    now += way.away;
    clock.setMs(now * 1000);
    if (way.offline) {
      startAnew(false);
    } else {
      goHome();
    }
    mine = base->getBuilding(cell.x, cell.y);
    ASSERT_NE(mine, nullptr);
    const Seconds capacity = way.kind == kGoldMine ? row.MaxStoredGold : row.MaxStoredElixir;
    const Seconds fill = (capacity * kHour + row.ResourcePerHour - 1) / row.ResourcePerHour;
    EXPECT_EQ(mine->resSeconds, std::min(unharvested + now - tap, fill));
    EXPECT_EQ(logic->myInfo.gem, gems - paid) << "paid once";
  }
}

// The server takes an action that comes first after a login, and that is the same as the last one it took, for that
// one sent again: the same purchase, bought again and lost on the way, must still arrive as a new one, and count once
// when it is the first that arrived with its answer lost. A question lost in between, which the server answers without
// taking it for an action, keeps nothing apart.
TEST_F(RealClient, TakesAPurchaseLikeTheOneBeforeItThatNeverArrived) {
  struct Case {
    int days;
    bool asksInBetween;
    bool firstAnswerLost;
  };
  for (const Case& lost : {Case{1, false, false}, Case{7, false, false}, Case{1, true, false}, Case{7, false, true}}) {
    EXPECT_TRUE(logic->payProtectTime(lost.days));
    if (!lost.firstAnswerLost) exchange();
    if (lost.asksInBetween) http->getClanRanking();
    EXPECT_TRUE(logic->payProtectTime(lost.days));
    const std::vector<std::string> beforeTheLoss = describe();
    if (lost.firstAnswerLost) serveNext();
    // The network is down: every attempt fails before it reaches the server, and the game gives up.
    while (transport.unanswered() > 0) {
      transport.fail();
      frame(0);
    }
    ASSERT_FALSE(http->hasRequests());

    startAnew(lost.firstAnswerLost);
    EXPECT_THAT(describe(), testing::UnorderedElementsAreArray(beforeTheLoss))
        << lost.days << ' ' << lost.asksInBetween << ' ' << lost.firstAnswerLost;
  }
}

/// The seeds to try are TOVRA_LOSS_SEEDS of them (12), from TOVRA_LOSS_FIRST_SEED on (1).
uint32_t lossSeed(const char* variable, int fallback) {
  const char* wanted = std::getenv(variable);
  return static_cast<uint32_t>(wanted ? std::max(1, std::atoi(wanted)) : fallback);
}

class LossyNetwork : public RealClient, public testing::WithParamInterface<uint32_t> {};

// However each attempt of a purchase ends (through, its answer lost after the server has acted, slow to fail, failing
// at once), with a pause of up to 59 seconds or a kill between attempts, the server charges what the game charged,
// once: it knows each later attempt for the same request, and the like purchase that follows for one of its own.
TEST_P(LossyNetwork, ChargesEachPurchaseOnceHoweverItsAttemptsEnd) {
  enum Ending { Through, Lost, Slow, Failed };
  struct Purchase {
    const char* name;
    std::function<bool()> make;
  };
  const Purchase purchases[] = {
      {"a One Day shield", [&] { return logic->payProtectTime(1); }},
      {"a Two Days shield", [&] { return logic->payProtectTime(2); }},
      {"a One Week shield", [&] { return logic->payProtectTime(7); }},
      {"gold for gems", [&] { return logic->getGoldEx(3); }},
      {"elixir for gems", [&] { return logic->getOilEx(4); }},
      {"gems spent",
       [&] {
         logic->chgGem(-2);
         http->subMoney(2, 0, 0);
         return true;
       }},
  };
  const auto held = [&] {
    const auto fact = [&](const char* name) { return service->fact(logic->myInfo.uid, name).value(); };
    return std::array{fact("gems"), fact("gold"), fact("elixir")};
  };
  const auto shown = [&] {
    const kesh::UserInfo& me = logic->myInfo;
    return std::array<int64_t, 3>{me.gem, me.gold, me.oil};
  };

  support::SeededRandom random(GetParam());
  std::string story;
  // The veteran's 5,000 gems pay for twelve of the dearest.
  for (int round = 0; round < 12; ++round) {
    const Purchase& purchase = random.oneOf(purchases);
    story += std::string(" / ") + purchase.name + ":";
    const auto serverBefore = held();
    const auto gameBefore = shown();
    ASSERT_TRUE(purchase.make()) << story;
    const auto gameAfter = shown();

    // Each attempt of whatever is in front of the queue: the purchase, and what keeps it apart from the one before.
    Link link = Link::Kept;
    bool answerLost = false;
    bool killed = false;
    bool failedLast = false;
    while (transport.unanswered() > 0 && !killed) {
      const Ending ending = random.oneOf(std::array{Through, Lost, Slow, Failed});
      const Seconds delay = ending == Lost || ending == Slow ? random.between(0, 30) : 0;
      story += text(" ", "TLSF"[ending], delay);
      failedLast = ending != Through;
      if (ending == Through) {
        transport.respond(serveNext(link));
        link = Link::Kept;
        frame(0);
        http->onIdle();
        continue;
      }
      if (ending == Lost) {
        serveNext(link);
        answerLost = true;
      }
      // A failed exchange ends its connection.
      link = Link::New;
      clock.setMs((now += delay) * 1000);
      transport.fail();
      frame(0);
      if (random.chance(30)) {
        const Seconds pause = random.between(1, 59);
        story += text(" pause", pause);
        clock.setMs((now += pause) * 1000);
      }
      if (http->hasRequests() && random.chance(15)) {
        story += " kill";
        http->clearRequestList();
        killed = true;
      }
    }
    // The attempt that a kill cut off never leaves the phone.
    while (transport.unanswered() > 0) {
      transport.fail();
      frame(0);
    }
    // After three failures in a row the game has given up, and it goes on at the next start.
    if (killed || failedLast) {
      story += " start";
      startAnew(answerLost);
    }

    const auto serverAfter = held();
    for (std::size_t money = 0; money < serverAfter.size(); ++money) {
      EXPECT_EQ(serverBefore[money] - serverAfter[money], gameBefore[money] - gameAfter[money])
          << "money " << money << " of seed " << GetParam() << ":" << story;
    }
    ASSERT_EQ(shown(), serverAfter) << "seed " << GetParam() << ":" << story;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, LossyNetwork,
                         testing::Range(lossSeed("TOVRA_LOSS_FIRST_SEED", 1),
                                        lossSeed("TOVRA_LOSS_FIRST_SEED", 1) + lossSeed("TOVRA_LOSS_SEEDS", 12)));

// Once the game has given up on the network, the server has not seen the answers that it missed, and takes a
// question for a sign that they arrived: a keep-alive then, or an action sent before the ones given up, would let one
// that had reached the server count twice after the next start. Until that start's login the game sends nothing, and
// what it does meanwhile goes up after what it gave up.
TEST_F(RealClient, SendsNothingBetweenGivingUpOnTheNetworkAndTheNextStart) {
  for (const bool actsMeanwhile : {false, true}) {
    SCOPED_TRACE(actsMeanwhile ? "an action meanwhile" : "a keep-alive meanwhile");
    EXPECT_TRUE(logic->getOilEx(5));
    // It reaches the server, and its answer is lost; the attempts after it fail before they get there.
    serveNext();
    while (transport.unanswered() > 0) {
      transport.fail();
      frame(0);
    }
    ASSERT_FALSE(http->hasRequests());
    const std::size_t sent = transport.calls.size();
    logic->keepAliveOn = true;
    http->keeplive(false);
    // Twice the same purchase, which the server must not take for one sent again.
    for (int times = actsMeanwhile ? 2 : 0; times > 0; --times) EXPECT_TRUE(logic->getGoldEx(5));
    const std::vector<std::string> beforeTheStart = describe();
    EXPECT_EQ(transport.calls.size(), sent) << "sent after the game gave up";
    exchange();

    startAnew(true);
    EXPECT_THAT(describe(), testing::UnorderedElementsAreArray(beforeTheStart));
  }
}

// The wheel and the day's sign-in pay and reward at once, and settle with the server afterwards: a settling that the
// network dropped arrives after the next start, once, also when it had reached the server and only its answer was lost.
TEST_F(RealClient, SettlesTheWheelAndTheSignInThatTheNetworkDropped) {
  struct Announcements : kesh::NotifyListener {
    bool onNotify(int id, const void* data) override {
      if (id == kesh::NOTIFY_SPIN_AWARD) last = *static_cast<const Json::Value*>(data);
      return true;
    }
    Json::Value last;
  } wheel;
  logic->addListener(&wheel);
  // What the wheel's form does: charges the announced cost, grants the announced prize and settles.
  const auto spin = [&] {
    const kesh::SpinItemInfo prize =
        kesh::ConfigValMgr::getSingleton()->getSpinItemInfo((kesh::getInt(wheel.last, "index") - 1) % 9);
    const float share = prize.type == "gem_per" ? static_cast<float>(kesh::getInt(wheel.last, "pool")) : 1;
    logic->chgGem(-kesh::getInt(wheel.last, "cost"));
    // A gift of gems is credited by its message box.
    prize.type == "gem" || prize.type == "gem_per" ? logic->addGem(static_cast<int>(prize.val * share))
                                                   : grantPrize(prize.type, static_cast<int>(prize.val));
    http->getSpinAward();
  };
  const auto signIn = [&] {
    const kesh::SigninAwardInfo award = kesh::ConfigValMgr::getSingleton()->getSigninAward(logic->signinDays);
    award.type == "gem" ? logic->addGem(award.val) : grantPrize(award.type, award.val);
    http->signin();
  };

  struct Case {
    bool signsIn;
    int spinsBefore;  ///< Answered before the one that the network drops.
    bool answerLost;
  };
  for (const Case& lost : {Case{false, 0, false}, Case{false, 2, false}, Case{false, 1, true}, Case{true, 0, false},
                           Case{true, 0, true}}) {
    SCOPED_TRACE(testing::Message() << lost.signsIn << ' ' << lost.spinsBefore << ' ' << lost.answerLost);
    http->requestSpinAward();
    exchange();
    for (int i = 0; i < lost.spinsBefore; ++i) {
      spin();
      exchange();
    }
    lost.signsIn ? signIn() : spin();
    const std::vector<std::string> beforeTheLoss = describe();
    // The settling is the one whose answer goes missing; what keeps it apart from the spin before it is answered.
    const char* const settling = lost.signsIn ? "signinctrl" : "spinctrl";
    while (lost.answerLost && transport.calls.back().url.find(settling) == std::string::npos) {
      transport.respond(serveNext());
      frame(0);
      http->onIdle();
    }
    if (lost.answerLost) serveNext();
    while (transport.unanswered() > 0) {
      transport.fail();
      frame(0);
    }
    ASSERT_FALSE(http->hasRequests());

    startAnew(lost.answerLost);
    EXPECT_THAT(describe(), testing::UnorderedElementsAreArray(beforeTheLoss));
    clock.setMs((now += kDay) * 1000);
    goHome();
  }
  logic->removeListener(&wheel);
}

TEST_F(RealClient, SignsInForMoreThanAWeek) {
  for (int day = 0; day < 8; ++day) {
    ASSERT_EQ(logic->signinDays, day);
    const kesh::SigninAwardInfo award = kesh::ConfigValMgr::getSingleton()->getSigninAward(std::min(day, 6));
    // A gift of gems is credited by its message box.
    award.type == "gem" ? logic->addGem(award.val) : grantPrize(award.type, award.val);
    http->signin();
    expectServerAgrees();
    EXPECT_EQ(logic->signinDays, -1);
    clock.setMs((now += kDay) * 1000);
    goHome();
  }
}

TEST_F(RealClient, KeepsTheTroopsThatWereTrainedWhileTheBarracksWasOpen) {
  const int before = logic->countSoldierNums();
  logic->onOpenBarrack();
  for (int i = 0; i < 20; ++i) logic->addSoldier2Barrack(0, logic->getMySoldierLevel(idOf(kFirstTroop, 1)));
  pass(3 * tables.troops(idOf(kFirstTroop, 1)).trainingTime + 1);
  logic->onCloseBarrack();
  ASSERT_GT(logic->countSoldierNums(), before);
  expectServerAgrees();
}

TEST_F(RealClient, ComesHomeWhenTheOpponentHasJustComeOnline) {
  const Device rival = registered("rival");
  const std::vector<std::string> atHome = describe();
  logic->attackUserEx(rival.uid);
  exchange();
  EXPECT_TRUE(logic->isNormalMode());
  EXPECT_THAT(describe(), testing::UnorderedElementsAreArray(atHome));
}

// The search for an opponent is paid for, and then the network goes down: the game comes home to what the server
// holds, without the payment. A later start must not pay for that search after all.
TEST_F(RealClient, ForgetsWhatALostConnectionDroppedOnceALoginHasShownTheServersBase) {
  registered("rival");
  pass(100);
  logic->refurbishFightSoldierInfo();
  const int gold = logic->myInfo.gold;
  logic->findAttackUser();
  ASSERT_LT(logic->myInfo.gold, gold);
  while (transport.unanswered() > 0) {
    transport.fail();
    frame(0);
  }
  ASSERT_FALSE(http->hasRequests());
  goHome();
  ASSERT_EQ(logic->myInfo.gold, gold);
  const std::vector<std::string> atHome = describe();

  if (http->load()) {
    exchange();
    http->onProcLoad();
  }
  exchange();
  EXPECT_THAT(describe(), testing::UnorderedElementsAreArray(atHome));
}

TEST_F(RealClient, RaidsAnotherPlayerAndWatchesTheReplay) {
  const Device victim = registered("victim");
  pass(100);
  logic->refurbishFightSoldierInfo();
  logic->findAttackUser();
  exchange();
  ASSERT_EQ(logic->otherInfo.uid, victim.uid);
  const int gold = logic->myInfo.gold;
  const int trophies = logic->myInfo.cup;
  fight(40);
  const kesh::FightScoreInfo score = logic->fightScore;
  const int records = logic->fightLog.size();
  const int wounds = kesh::HeroMgr::getSingleton()->herohpoff;
  ASSERT_GT(score.gold, 0);

  goHome(true);
  EXPECT_EQ(logic->myInfo.gold, gold + score.gold);
  EXPECT_EQ(logic->myInfo.cup, trophies + score.cup);
  EXPECT_EQ(logic->countSoldierNums(), 0);
  EXPECT_EQ(hero.hp, hero.maxhp - wounds);
  EXPECT_EQ(fact(victim, "trophies"), trophies - score.cup);

  // Half a minute in the background, which the next frame catches up on: the hero heals as far as the server says.
  ASSERT_GT(wounds, 30);
  logic->onPause();
  clock.setMs((now += 30) * 1000);
  logic->onResume();
  base->onIdle(30 * 1000);
  const int healed = hero.hp;
  goHome();
  EXPECT_EQ(hero.hp, healed);
  EXPECT_GT(healed, hero.maxhp - wounds);
  pass(5);
  EXPECT_TRUE(kesh::HeroMgr::getSingleton()->fastHeroHP());
  expectServerAgrees();
  EXPECT_EQ(hero.hp, hero.maxhp);

  http->requestAttackLog(0);
  exchange();
  EXPECT_EQ(logic->attackLogs.at(0).score.gold, score.gold);
  logic->chg2Replay(logic->attackLogs.at(0));
  exchange();
  EXPECT_TRUE(logic->replaying);
  EXPECT_EQ(logic->fightLog.size(), records);
}

TEST_F(RealClient, TakesTheWholeLootOfAStage) {
  const int gold = logic->myInfo.gold;
  logic->refurbishFightSoldierInfo();
  logic->attackEnv(logic->envStageId = 2);
  exchange();
  fight(45);
  goHome(true);
  const kesh::EnvStageInfo& stage = *kesh::EnvMapMgr::getSingleton()->getEnvStageInfo(2);
  EXPECT_EQ(stage.star, 3);
  EXPECT_NEAR(stage.gold, 0, 2);
  EXPECT_EQ(logic->myInfo.gold, gold + stage.stageGold - stage.gold);
  EXPECT_EQ(logic->pveLife, logic->pveMaxLife - 1);
}

TEST_F(RealClient, FoundsAClanLeavesItAndVisitsAnothersLeader) {
  auto* const clans = kesh::ClanMgr::getSingleton();
  ASSERT_EQ(clans->createClan(missing, "Owls & Co", "", "Hoot", 0, 0, 3), RESULT_OK);
  expectServerAgrees();
  EXPECT_EQ(clans->myClan.name, "Owls & Co");
  EXPECT_EQ(clans->getMyJob(), kLeader);
  clans->leave();
  http->requestAllianceData(1);
  exchange();
  EXPECT_EQ(clans->myClanId, 0);

  logic->viewUserEx(clans->viewedClan.leaderUid);
  exchange();
  EXPECT_TRUE(logic->isVisitMode());
  EXPECT_EQ(base->buildings.size(), logic->otherBuildings.size());
  EXPECT_FALSE(logic->otherTroophousings.at(0).soldiers.empty());
}

}  // namespace
}  // namespace server
