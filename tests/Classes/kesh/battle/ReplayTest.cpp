#include <gmock/gmock.h>

#include <limits>

#include "Utils/codec/MD5.h"
#include "kesh/data/BuildingMgr.h"
#include "kesh/state/HeroMgr.h"
#include "support/BattleRig.h"
#include "support/SeededRandom.h"

namespace kesh {
namespace {

using support::BattleOutcome;
using support::planSkirmish;
using enum FightCtrlKind;

/// What a replay must repeat of a battle on a base that holds loot.
struct Result {
  BattleOutcome outcome;
  int gold = 0;
  int elixir = 0;

  friend bool operator==(const Result&, const Result&) = default;
  friend void PrintTo(const Result& result, std::ostream* out) {
    PrintTo(result.outcome, out);
    *out << ", " << result.gold << " gold, " << result.elixir << " elixir";
  }
};

class SeededBattle : public support::BattleTest, public ::testing::WithParamInterface<uint32_t> {
 protected:
  /// Books the base again as a server's base would come: storages and the town hall full to a part, collectors
  /// with some hours of production, and the defender's gold and elixir the sum of what the buildings offer.
  void offerLoot(uint32_t seed) {
    support::SeededRandom random(seed);
    logic.otherInfo.maxGold = 0;
    logic.otherInfo.maxOil = 0;
    for (UserBuildingInfo& record : logic.otherBuildings) {
      const BuildingInfo* row = BuildingMgr::getSingleton()->getBuildingInfo(record.bid);
      record.maxStoreGold = row->MaxStoredGold;
      record.maxStoreOil = row->MaxStoredElixir;
      record.storeGold = record.maxStoreGold * random.between(10, 100) / 100;
      record.storeOil = record.maxStoreOil * random.between(10, 100) / 100;
      record.maxRes = std::max(row->MaxStoredGold, row->MaxStoredElixir);
      record.curResTime = random.between(0, 20) * 3600;
      logic.onAddOtherBuilding(record);
    }
    logic.otherInfo.gold = logic.otherInfo.maxGold;
    logic.otherInfo.oil = logic.otherInfo.maxOil;
    logic.fixStorageReserve(false);
    logic.beginFight();
  }

  Result fightForLoot(uint32_t seed) {
    const support::BattlePlan plan = planSkirmish(seed);
    beginBattle(plan);
    // The player scouts before the first drop begins the battle: in half the battles for a moment, in the others
    // for 10 to 60 seconds, while the defenders regenerate and look around.
    support::SeededRandom scouting(seed + 1);
    const int scoutingFrames = seed % 2 == 0 ? scouting.between(0, 90) : scouting.between(10, 60) * kFramesPerSecond;
    for (int number = 0; number < scoutingFrames; ++number) frame();
    offerLoot(seed);
    // The player ends most battles early, while the buildings that pay for their hits still stand.
    const int lastFrame = support::SeededRandom(~seed).between(5, 40) * kFramesPerSecond;
    for (int number = 0; number < lastFrame && !logic.fightStopped; ++number) playOrders(plan, number);
    logic.onStopAttack(false);
    return result();
  }

  Result result() const { return {outcome(), logic.fightScore.gold, logic.fightScore.oil}; }
};

TEST_P(SeededBattle, IsRepeatedByItsReplayAtEverySpeed) {
  const Result fought = fightForLoot(GetParam());
  const std::string wire = wireLog();
  for (const int speed : {1, 2, 4}) {
    replay(wire, speed);
    EXPECT_EQ(result(), fought) << "at speed " << speed;
    EXPECT_TRUE(logic.fightStopped);
  }
  EXPECT_EQ(wireLog(), wire) << "a replay writes nothing";
}

INSTANTIATE_TEST_SUITE_P(Seeds, SeededBattle, ::testing::Range(1u, 41u));

class Replays : public support::BattleTest {
 protected:
  /// Starts the replay of a made-up log on a base of one hut and an altar, with the battle indexes 1 and 2.
  void beginReplayOf(const std::vector<FightCtrl>& records, int heroHP = 0) {
    FightLog made;
    made.addInit({InitBuilding, 20201, 0, 41, 41, BUILDSTATE_NORMAL});
    made.addInit({InitBuilding, 30601, 0, 71, 71, BUILDSTATE_NORMAL});
    made.addInit({.kind = InitHero, .id = 30101, .param3 = heroHP});
    for (const FightCtrl& record : records) made.addCtrl(record);
    made.addCtrl({EndFight, 0, 60000});
    beginReplay(toWire(made.get()));
  }

  Person& unit(int side, int index) const { return *world.sideLists[side].at(index - 1); }
};

// Every platform and every optimisation must come to the same digest. It may change only with the rules of battle,
// the default tables or the plans.
TEST_F(Replays, SeededBattlesWriteTheSameLogsEverywhere) {
  constexpr int kHeaderBytes = 12;  // Holds the capacity, which depends on earlier battles.
  MD5 digest;
  for (uint32_t seed = 101; seed <= 106; ++seed) {
    fight(planSkirmish(seed));
    digest.update(logic.fightLog.get().substr(kHeaderBytes));
  }
  EXPECT_EQ(digest.toString(), "d88acba5a7fed3759e0851d09b1504a6");
}

TEST_F(Replays, OnlyTheLogKillsAndNoShieldStopsIt) {
  beginReplayOf({{SoldierOutBuilding, 2, 0, 30101, 2000301},
                 {DropSoldier, 10101, 0, 3, 3},
                 {KillAtkSoldier, 1, 500},
                 {KillDefSoldier, 1, 500}});
  frame();
  unit(kAttackers, 1).chgHP(-1000, false, false);
  EXPECT_EQ(unit(kAttackers, 1).getHP(), 1);
  unit(kAttackers, 1).addBuff(BUFF_INVULNERABLE, 1, 5000);

  play(1);
  EXPECT_TRUE(unit(kAttackers, 1).isReleased());
  EXPECT_TRUE(unit(kDefenders, 1).isReleased());
}

TEST_F(Replays, TheDefendingHeroComesOutOnceAndOnlyIfItWasUnhurt) {
  const struct {
    int heroHP;
    std::vector<FightCtrl> records;
    size_t heroes;
  } cases[] = {{1000, {}, 1},
               {999, {}, 0},
               {1000, {{SoldierOutBuilding, 2, 0, 30101}}, 1},
               {1000, {{SoldierOutBuilding, 2, 100, 30101}}, 1}};
  for (const int lastOpponentsMaximum : {0, 1200}) {
    for (const auto& [heroHP, records, heroes] : cases) {
      HeroMgr::getSingleton()->otherHero.maxhp = lastOpponentsMaximum;
      beginReplayOf(records, heroHP);
      play(0.5f);
      EXPECT_EQ(world.sideLists[kDefenders].size(), heroes) << heroHP << " hit points, " << records.size();
    }
  }
}

// A target change binds a run of units once the next record has come and a second has passed, as the last of them
// may have turned only just before that record.
TEST_F(Replays, UnitsThatChoseOtherwiseFollowTheLogLaterUnlessThrownOrDead) {
  const int all = FightCtrl::packRun(1, 3);
  constexpr int kNobody = 99;
  beginReplayOf({{DropSoldier, 10101, 0, 3, 3},
                 {DropSoldier, 10101, 0, 3, 20},
                 {DropSoldier, 10101, 0, 20, 3},
                 {SoldierOutBuilding, 2, 0, 10401},
                 {KillAtkSoldier, 2, 100},
                 {ChgAtkDest, all, 200, FIGHT_TARGET_BUILDING, 2},
                 {KillDefSoldier, kNobody, 900},
                 {ChgAtkDest, all, 1500, FIGHT_TARGET_PERSON, 1},
                 {KillDefSoldier, kNobody, 1600}});
  frame();
  unit(kAttackers, 3).flip(0, 0);
  play(0.4f);
  EXPECT_EQ(unit(kAttackers, 1).target, &buildingAt({41, 41}));
  play(0.9f);
  EXPECT_EQ(unit(kAttackers, 1).target, &buildingAt({71, 71}));
  play(1.3f);
  EXPECT_EQ(unit(kAttackers, 1).target, &unit(kDefenders, 1));
  EXPECT_EQ(unit(kAttackers, 2).target, &buildingAt({41, 41}));
  EXPECT_EQ(unit(kAttackers, 3).state, PersonState::Flip);
}

TEST_F(Replays, ALogFullOfNonsenseStillPlaysToItsEnd) {
  constexpr int kLeast = std::numeric_limits<int>::min();
  constexpr int kMost = std::numeric_limits<int>::max();
  constexpr int kValues[] = {kLeast, kMost, -1000, -1,    0,     1,     2,     3,     4,     5,       83,     84,
                             1001,   1999,  10201, 10301, 10501, 10601, 10801, 20201, 30101, 1000701, 2000101};
  support::BattlePlan plan = planSkirmish(7);
  beginBattle(plan);
  for (int number = 0; number < 10 * kFramesPerSecond; ++number) playOrders(plan, number);
  logic.onStopAttack(false);
  const FightLog honest = logic.fightLog;

  for (uint32_t seed = 1; seed <= 40; ++seed) {
    support::SeededRandom random(seed);
    FightLog forged = honest;
    for (int i = 0; i < forged.initNums + forged.ctrlNums; ++i) {
      FightCtrl& record = forged.records[i];
      if (random.chance(20)) record.kind = static_cast<FightCtrlKind>(random.between(-1, 12));
      for (int* field : {&record.id, &record.param1, &record.param2, &record.param3}) {
        if (random.chance(20)) *field = random.oneOf(kValues);
      }
      if (random.chance(5)) record.time = random.chance(50) ? kLeast : 0;
    }
    replay(toWire(forged.get()), 4);
    ASSERT_TRUE(logic.fightStopped) << "seed " << seed;
  }
}

}  // namespace
}  // namespace kesh
