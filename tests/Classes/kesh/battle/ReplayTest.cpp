#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Utils/codec/MD5.h"
#include "kesh/battle/Projectile2.h"
#include "kesh/battle/SkillMgr.h"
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

/// How the app runs a battle or a replay: the length of its frames, and once, at a moment of the battle's clock, an
/// absence in the background.
struct Pace {
  float frame = support::EngineRig::kFrame;
  int awaySeconds = 0;
  int awayAtMs = 0;
  int speed = 1;

  friend void PrintTo(const Pace& pace, std::ostream* out) {
    *out << "frames of 1/" << std::lround(1 / pace.frame) << " s at x" << pace.speed;
    if (pace.awaySeconds > 0) *out << ", away for " << pace.awaySeconds << " s at " << pace.awayAtMs << " ms";
  }
};

/// A battle or a replay as it was when it ended: a hero's cast that was still on its way lands after the end, in
/// however many steps the frame still holds.
struct AtEnd {
  Result result;
  /// Of every building, those that fell at 0: a replay also repeats the blows on those that stand.
  std::vector<int> points;
  /// Whether it ended in the step in which its time ran out.
  bool timeUp = false;
  bool allDestroyed = false;
};

/// How a seeded battle ends: the player gives up while shots are in the air or a cast is on its way, its time runs out
/// on an army dropped in its last half minute, or it goes on until nothing is left to destroy or nobody to fight.
enum class Ending { GiveUp, TimeUp, ItsOwn };

/// What was going on when a battle ended, as the test suite counts it.
enum class Seen { ShotInTheAir, CastOnItsWay, TimeUp, AllDestroyed, ArmyLost, kCount };

/// Seeded battles fought and replayed at every pace, with drops by taps and by a held finger, and every way to end.
/// TOVRA_REPLAY_SEEDS says how many.
class BattleAtAnyPace : public SeededBattle {
 protected:
  static constexpr float kFrames[] = {1.0f / 30, 1.0f / 50, 1.0f / 60, 1.0f / 144};
  /// The game goes on after an absence of up to 29 s in a battle and 59 s in a replay.
  static constexpr int kBattleAbsences[] = {0, 5, 25};
  static constexpr int kReplayAbsences[] = {0, 5, 25, 59};
  /// A held finger drops its first troop after 450 ms and then one every 160 ms.
  static constexpr int kHeldMs = 450 + 3 * 160 + 80;
  static constexpr int kHeldTroops = 4;
  /// The army of a battle that runs out of time comes this long after its first troop.
  static constexpr int kLateFrames = 150 * kFramesPerSecond;
  /// The troops of a raid that most bases outlast.
  static constexpr int kSmallRaid = 2;

  /// Plays frames of the pace until the battle's clock reaches that time, or the condition holds, or the battle ends,
  /// and goes away once.
  void playAt(const Pace& pace, int untilMs, bool& away, const std::function<void()>& beforeFrame = {},
              const std::function<bool()>& done = {}) {
    constexpr double kStepMs = 1000.0 / kFramesPerSecond;
    constexpr double kShareMs = PlayerScene::kMostBattleStepsPerUpdate * kStepMs;
    // Where the battle's clock is due once it has caught up on the absence; below 0 when it has.
    double dueMs = -1;
    for (int frames = 0; !logic.fightStopped && world.battleClock < untilMs && frames < 200000; ++frames) {
      if (done && done()) return;
      if (beforeFrame) beforeFrame();
      if (!away && pace.awaySeconds > 0 && world.battleClock >= pace.awayAtMs) {
        away = true;
        dueMs = world.battleClock + pace.awaySeconds * 1000.0;
        stayAway(pace.awaySeconds);
      }
      const int before = world.battleClock;
      frame(pace.frame);
      if (dueMs < 0 || logic.fightStopped) continue;
      // Back from the absence, every frame runs its share of steps, and no more, until the battle is at its time again.
      // A frame shorter than a step may run none, and the game learns of the absence in its first step.
      dueMs += pace.frame * 1000.0 * pace.speed;
      const int ran = world.battleClock - before;
      ASSERT_LE(ran, kShareMs + 1) << "at " << world.battleClock << " ms";
      if (logic.awayTime != 0) continue;
      if (world.battleClock < dueMs - kStepMs - 1) {
        ASSERT_GE(ran, kShareMs - 1) << "at " << world.battleClock << " ms, due at " << dueMs;
      } else {
        EXPECT_NEAR(world.battleClock, dueMs, kStepMs + 1) << "caught up";
        dueMs = -1;
      }
    }
  }

  bool hasShotsInTheAir() const {
    return std::ranges::any_of(world.projectiles, [](const auto& shot) { return !shot->isEndState(); });
  }

  /// The plan's orders come between frames once the battle's clock has reached their time; in half the battles a
  /// finger is held at the first drop's cell from the start.
  AtEnd fightAt(uint32_t seed, const Pace& pace, Ending ending) {
    support::BattlePlan plan = planSkirmish(seed);
    if (ending == Ending::TimeUp && plan.orders.size() > 1) {
      // The first troop after the hero begins the battle, and the rest, the hero with them, come in its last half
      // minute.
      for (support::Order& order : plan.orders) order.frame += kLateFrames;
      plan.orders[1].frame = 0;
      std::ranges::stable_sort(plan.orders, {}, &support::Order::frame);
    }
    if (ending == Ending::ItsOwn && seed % 2 == 1) {
      // A raid of a few troops and no hero, which most bases outlast.
      int drops = 0;
      std::erase_if(plan.orders, [&](const support::Order& order) {
        return order.troopId == 0 || isHeroId(order.troopId) || ++drops > kSmallRaid;
      });
    }
    const bool holds = seed % 2 == 0 && !plan.orders.empty() && plan.orders.front().troopId != 0;
    const auto drops = std::ranges::count_if(plan.orders, [](const support::Order& order) { return order.troopId; });
    beginAttack(plan.base, static_cast<int>(drops) + (holds ? kHeldTroops : 0));
    offerLoot(seed);
    if (holds) holdFinger(plan.orders.front().troopId, plan.orders.front().cell, kHeldTroops);

    std::size_t next = 0;
    const auto giveOrders = [&] {
      if (holds && world.battleClock >= kHeldMs) liftFinger();
      for (; next < plan.orders.size() && plan.orders[next].frame * 1000 / kFramesPerSecond <= world.battleClock;
           ++next) {
        const support::Order& order = plan.orders[next];
        if (order.troopId == 0) {
          world.useHeroSkill(order.skillId);
        } else {
          tapDrop(order.troopId, order.cell);
        }
      }
    };
    EndWatch watch(logic, kesh::NOTIFY_ATTACK_END, [this] { return atEnd(); });
    bool away = false;
    if (ending == Ending::GiveUp) {
      // The player gives up at a moment of the battle, or soon after once a shot, or in half the battles a hero's
      // cast, is on its way.
      playAt(pace, support::SeededRandom(~seed).between(5, 40) * 1000, away, giveOrders);
      const int latest = world.battleClock + 5000;
      const bool waitsForACast = seed / 3 % 2 == 0;
      playAt(pace, latest, away, giveOrders, [&] { return waitsForACast ? isCasting() : hasShotsInTheAir(); });
      if (!logic.fightStopped && hasShotsInTheAir()) count(Seen::ShotInTheAir);
      if (!logic.fightStopped && isCasting()) count(Seen::CastOnItsWay);
    } else {
      playAt(pace, std::numeric_limits<int>::max(), away, giveOrders);
    }
    liftFinger();
    if (!logic.fightStopped) logic.onStopAttack(false);
    AtEnd fought = watch.seen.value_or(atEnd());
    ++battlesFought;
    if (ending != Ending::GiveUp) {
      count(fought.timeUp ? Seen::TimeUp : fought.allDestroyed ? Seen::AllDestroyed : Seen::ArmyLost);
    }
    return fought;
  }

  static bool isCasting() { return SkillMgr::getSingleton()->hasPending(); }

  /// A tap of the player's, from the troops that the attack brought.
  void tapDrop(int troopId, Cell cell) {
    const auto stock = std::ranges::find(logic.fightSoldiers, troopId, &FightSoldierInfo::soldierId);
    if (stock == logic.fightSoldiers.end()) {
      logic.fightSoldiers.push_back({troopId, 1});
    } else {
      stock->nums += 1;
    }
    logic.dropSoldier2Fight(troopId, cell.x, cell.y);
  }

  AtEnd replayAt(const std::string& wire, const Pace& pace) {
    EndWatch watch(logic, kesh::NOTIFY_REPLAY_END, [this] { return atEnd(); });
    // A replay may follow a battle of any kind, a campaign battle too, which has no time limit of its own.
    logic.pvpFight =
        std::array{LogicInfo::kNoFight, LogicInfo::kCampaignFight, LogicInfo::kPlayerFight}[pace.speed / 2];
    beginReplay(wire, pace.speed);
    bool away = false;
    playAt(pace, std::numeric_limits<int>::max(), away);
    return watch.seen.value_or(atEnd());
  }

  /// The battle's clock at the end of the step that uses up the battle's time.
  static constexpr int kTimeUpMs = 176483;
  AtEnd atEnd() const {
    return {result(), hitPoints(), world.battleClock == kTimeUpMs, world.countBuildingNums() == 0};
  }

  std::vector<int> hitPoints() const {
    std::vector<int> points;
    for (const auto& building : world.buildings) points.push_back(std::max(building->getHP(), 0));
    return points;
  }

  /// Of the battles whose army comes late, most must run out of time: the others ended on their own, with all destroyed
  /// or the army dead. And of enough battles, some end in each way.
  static void TearDownTestSuite() {
    if (timeUpBattles >= 10) {
      EXPECT_GE(2 * endedByTheTime, timeUpBattles) << "of " << timeUpBattles << " battles";
    }
    if (battlesFought >= 40) {
      constexpr const char* kNames[] = {"a shot in the air", "a cast on its way", "the time up", "all destroyed",
                                        "the army lost"};
      for (int way = 0; way < static_cast<int>(Seen::kCount); ++way) {
        EXPECT_GT(seenEndings[way], 0) << "no battle ended with " << kNames[way];
      }
    }
    timeUpBattles = endedByTheTime = battlesFought = 0;
    seenEndings = {};
  }
  static void count(Seen way) { ++seenEndings[static_cast<int>(way)]; }
  static inline int timeUpBattles = 0;
  static inline int endedByTheTime = 0;
  static inline int battlesFought = 0;
  static inline std::array<int, static_cast<int>(Seen::kCount)> seenEndings{};

 private:
  /// Reads the battle or the replay as it was when it ended.
  struct EndWatch : ::kesh::NotifyListener {
    EndWatch(LogicInfo& state, int end, std::function<AtEnd()> read) : state(state), end(end), read(std::move(read)) {
      state.addListener(this);
    }
    ~EndWatch() override { state.removeListener(this); }
    bool onNotify(int id, const void*) override {
      if (id == end && !seen) seen = read();
      return true;
    }
    LogicInfo& state;
    int end;
    std::function<AtEnd()> read;
    std::optional<AtEnd> seen;
  };
};

TEST_P(BattleAtAnyPace, EndsItsReplaysAtOtherPacesOnItsOwnResult) {
  const uint32_t seed = GetParam();
  support::SeededRandom random(seed * 7919);
  const auto paceOf = [&](int frameChoice, int speed, const auto& absences) {
    const int away = random.oneOf(absences);
    const int awayAt = random.between(0, 12) * 1000 + random.between(0, 999);
    return Pace{kFrames[frameChoice % std::size(kFrames)], away, awayAt, speed};
  };
  const int battleFrames = random.between(0, 3);
  const Pace battle = paceOf(battleFrames, 1, kBattleAbsences);
  const Ending ending = std::array{Ending::GiveUp, Ending::TimeUp, Ending::ItsOwn}[seed % 3];
  const AtEnd fought = fightAt(seed, battle, ending);
  if (ending == Ending::TimeUp) {
    ++timeUpBattles;
    if (fought.timeUp) ++endedByTheTime;
  }
  // Also in the steps that the frame of the end still held.
  const auto events = logic.fightLog.ctrlRecords();
  EXPECT_EQ(std::ranges::count(events, EndFight, &FightCtrl::kind), 1);
  EXPECT_EQ(events.back().kind, EndFight) << "written after the end";
  const std::string wire = wireLog();
  // Nothing counts once the battle is over, though a hero's cast may still land.
  for (int number = 0; number < kFramesPerSecond; ++number) frame();
  EXPECT_EQ(logic.fightStars, fought.result.outcome.stars);
  EXPECT_EQ(logic.fightScore.destroyRate, fought.result.outcome.destruction);
  EXPECT_EQ(logic.fightScore.gold, fought.result.gold);
  EXPECT_EQ(logic.fightScore.oil, fought.result.elixir);
  EXPECT_EQ(wireLog(), wire) << "written after the end";
  for (const int speed : {1, 2, 4}) {
    const Pace pace = paceOf(battleFrames + speed, speed, kReplayAbsences);
    const AtEnd replayed = replayAt(wire, pace);
    EXPECT_EQ(replayed.result, fought.result)
        << "battle at " << testing::PrintToString(battle) << ", replay at " << testing::PrintToString(pace);
    EXPECT_TRUE(logic.fightStopped);
    EXPECT_EQ(replayed.points, fought.points) << "the buildings that stand, at x" << speed;
    EXPECT_EQ(replayed.timeUp, fought.timeUp) << "at x" << speed;
  }
  EXPECT_EQ(wireLog(), wire) << "a replay writes nothing, however it is caught up";
}

int seedsToTry() {
  const char* wanted = std::getenv("TOVRA_REPLAY_SEEDS");
  return wanted ? std::max(1, std::atoi(wanted)) : 40;
}

/// TOVRA_REPLAY_FIRST_SEED moves them on, to seeds that no earlier run has tried.
uint32_t firstSeed() {
  const char* wanted = std::getenv("TOVRA_REPLAY_FIRST_SEED");
  return wanted ? static_cast<uint32_t>(std::clamp(std::atoll(wanted), 1LL, 1LL << 30)) : 1u;
}

INSTANTIATE_TEST_SUITE_P(Seeds, BattleAtAnyPace, ::testing::Range(firstSeed(), firstSeed() + seedsToTry()));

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
// the clock that stamps the records, the default tables or the plans.
TEST_F(Replays, SeededBattlesWriteTheSameLogsEverywhere) {
  constexpr int kHeaderBytes = 12;  // Holds the capacity, which depends on earlier battles.
  MD5 digest;
  for (uint32_t seed = 101; seed <= 106; ++seed) {
    fight(planSkirmish(seed));
    digest.update(logic.fightLog.get().substr(kHeaderBytes));
  }
  EXPECT_EQ(digest.toString(), "e262fc2d8b2107128f4e27d310799e82");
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

// A replay ends in the step that holds its end record's moment, once the records before the end have played: those of
// a hero's cast that felled the last building in the step's middle, just before its end test; and the last ones of a
// log stamped by the wall clock, whose time ran out later than the steps', by as much as the app had been away.
TEST_F(Replays, EndsInTheStepOfItsEndRecordOnceTheRecordsBeforeItHavePlayed) {
  const struct {
    int fallsAt;  ///< The hut's; 0 for never.
    int endsAt;
  } cases[] = {{992, 992}, {0, 992}, {176000, 176483}, {178000, 178600}, {195000, 196000}};
  logic.pvpFight = LogicInfo::kPlayerFight;
  for (const auto& [fallsAt, endsAt] : cases) {
    std::vector<FightCtrl> records{{DropSoldier, 10101, 0, 3, 3}};
    if (fallsAt) records.push_back({DestroyBuidling, 1, fallsAt});
    records.push_back({EndFight, 0, endsAt});
    beginReplayOf(records);
    ASSERT_TRUE(playUntil([this] { return logic.fightStopped; }, 200)) << endsAt;
    // The first step whose end is at least the moment, give or take the wall clock's millisecond.
    EXPECT_GE(world.battleClock, endsAt - 1) << fallsAt << ", " << endsAt;
    EXPECT_LE(world.battleClock, endsAt + 16) << fallsAt << ", " << endsAt;
    EXPECT_EQ(buildingAt({41, 41}).isEmptyHP(), fallsAt != 0) << fallsAt << ", " << endsAt;
  }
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
