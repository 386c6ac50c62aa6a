/*
 * Pins the byte form of the battle log and of the score record, and the repeatable numbers that
 * RandMgr hands out. A log is filled with addCtrl and addInit, written out with get and read back
 * with set, so both directions are held to the same bytes. The roll tests share one RandMgr
 * singleton and therefore reset or load it before they draw.
 */
#include "kesh/state/FightLog.h"

#include <gmock/gmock.h>

#include <climits>

#include "helpers/Json.h"
#include "kesh/state/RandMgr.h"

namespace kesh {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using enum FightCtrlKind;

// Lays each value out as four bytes, lowest first, whatever the byte order of the machine. The
// values pass through unsigned, so -1 becomes four 0xFF bytes.
std::string words(std::initializer_list<int> values) {
  std::string bytes;
  for (const unsigned value : values) {
    for (const unsigned byte : {value, value >> 8, value >> 16, value >> 24}) bytes += static_cast<char>(byte);
  }
  return bytes;
}

TEST(BattleLog, HasItsByteForm) {
  FightLog log;
  log.addInit({InitBuilding, 20103, 0, 40, 41, 2});
  log.addCtrl({EndFight, 0, 70000, 0, 0, -2});
  // The head is the init count, the control count and the capacity, 0x0400 being 1024. Two records
  // of six ints follow, which makes 12 + 2 * 24 = 60 bytes. The s suffix is needed because the
  // text holds zero bytes.
  const std::string bytes =
      "\x01\0\0\0"
      "\x01\0\0\0"
      "\0\x04\0\0"
      "\x01\0\0\0\x87\x4E\0\0\0\0\0\0\x28\0\0\0\x29\0\0\0\x02\0\0\0"
      "\x63\0\0\0\0\0\0\0\x70\x11\x01\0\0\0\0\0\0\0\0\0\xFE\xFF\xFF\xFF"s;
  EXPECT_EQ(log.get(), bytes);
  EXPECT_EQ(log.size(), 60);

  FightLog loaded;
  ASSERT_TRUE(loaded.set(bytes));
  EXPECT_THAT(loaded.initRecords(), ElementsAre(log.records[0]));
  EXPECT_THAT(loaded.ctrlRecords(), ElementsAre(log.records[1]));
}

TEST(BattleLog, GrowsInStepsAndNeverShrinks) {
  FightLog log;
  for (int i = 1; i <= 3000; ++i) {
    log.addCtrl({.kind = KillAtkSoldier, .id = i});
    ASSERT_EQ(log.capacity(), i <= 1024 ? 1024 : i <= 2048 ? 2048 : 3072);
  }
  FightLog loaded;
  ASSERT_TRUE(loaded.set(log.get()));
  EXPECT_EQ(loaded.records, log.records);
  // The incoming head asks for a capacity of 7, but the 3072 reached by the load before it stay.
  ASSERT_TRUE(loaded.set(words({0, 0, 7})));
  EXPECT_EQ(loaded.get(), words({0, 0, 3072}));
}

TEST(BattleLog, RefusesBytesWhoseLengthOrCountsDoNotFit) {
  const std::string record = words({5, 1, 2, 3, 4, 5});
  FightLog log;
  ASSERT_TRUE(log.set(words({0, 1, 1024}) + record));
  const std::string before = log.get();
  // One record is present in the longer cases. The counts -1 and 2 add up to exactly one, so
  // checking their sum alone would let them through, and INT_MAX twice would overflow an int sum.
  for (const std::string& bytes :
       {""s, std::string(11, '\0'), std::string(13, '\0'), words({1, 1, 0}) + record, words({-1, 2, 0}) + record,
        words({2, -1, 0}) + record, words({INT_MAX, INT_MAX, 0}) + record}) {
    EXPECT_FALSE(log.set(bytes)) << testing::PrintToString(bytes);
    EXPECT_EQ(log.get(), before);
  }
}

// An id packs a run of units as first * 1000 + last, so a lone unit 5 is written 5005. Units 5, 6,
// 7 and 4 grow into 4007, which keeps the time of the first turn. 9 starts a new run because 8 is
// missing, and a second 9 is not joined. Another kind, target class or target also starts a new
// run.
TEST(BattleLog, JoinsNeighboursThatTurnToTheSameTarget) {
  FightLog log;
  int time = 0;
  const auto turn = [&](FightCtrlKind kind, int unit, int targetClass, int target) {
    log.addCtrl({kind, unit * 1001, ++time, targetClass, target, 0});
  };
  for (const int unit : {5, 6, 7, 4, 9, 9}) turn(ChgAtkDest, unit, 1, 12);
  turn(ChgAtkDest, 10, 2, 12);
  turn(ChgAtkDest, 11, 2, 13);
  turn(ChgDefDest, 12, 2, 13);
  turn(ChgDefDest, 13, 2, 13);

  std::vector<std::pair<int, int>> runs;
  for (const FightCtrl& record : log.ctrlRecords()) runs.emplace_back(record.id, record.time);
  EXPECT_EQ(runs, (decltype(runs){{4007, 1}, {9009, 5}, {9009, 6}, {10010, 7}, {11011, 8}, {12013, 9}}));
}

// Seven ints take 28 bytes, two users of 4 + 32 + 20 bytes take 112, and the count with sixteen
// pairs takes 132, together 272.
TEST(ScoreRecord, HasIts272Bytes) {
  FightScoreInfo score{0.5f, 1, 2, 3, 4, -5, 0, {10, "Ann", 11, 12, 13, 14, 15}, {20, "Bo", 21, 22, 23, 24, 25}, 2, {}};
  score.soldiers[0] = {10101, 6};
  score.soldiers[15] = {30101, 1};
  const std::string bytes = "\0\0\0\x3F"s + words({1, 2, 3, 4, -5, 0}) +                                 //
                            words({10}) + "Ann" + std::string(29, '\0') + words({11, 12, 13, 14, 15}) +  //
                            words({20}) + "Bo" + std::string(30, '\0') + words({21, 22, 23, 24, 25}) +   //
                            words({2, 10101, 6}) + std::string(14 * 8, '\0') + words({30101, 1});
  ASSERT_EQ(bytes.size(), 272u);
  EXPECT_EQ(score.toBytes(), bytes);
  EXPECT_EQ(FightScoreInfo::fromBytes(bytes).toBytes(), bytes);
}

TEST(ScoreRecord, FromAnotherClientIsCutToItsLimits) {
  // Four 'z' bytes are far above either limit, both as a count and as a float. The name stops at
  // 31 so that its 32-byte field keeps a closing zero.
  const FightScoreInfo huge = FightScoreInfo::fromBytes(std::string(300, 'z'));
  EXPECT_EQ(huge.soldierNums, 16);
  EXPECT_EQ(huge.destroyRate, 1.0f);
  EXPECT_EQ(huge.defender.name, std::string(31, 'z'));

  // Four 0xFF bytes are -1 as an int but NaN as a float, and both must end at zero.
  const FightScoreInfo negative = FightScoreInfo::fromBytes(std::string(272, '\xFF'));
  EXPECT_EQ(negative.soldierNums, 0);
  EXPECT_EQ(negative.destroyRate, 0.0f);
  EXPECT_EQ(FightScoreInfo::fromBytes("").toBytes(), std::string(272, '\0'));
}

TEST(ScoreRecord, CutsALongNameBetweenCharacters) {
  FightUserInfo user;
  user.setName(std::string(40, 'a'));
  EXPECT_EQ(user.name, std::string(31, 'a'));
  // 29 letters and a three-byte character need 32 bytes. A cut at 31 would leave two bytes of that
  // character, so all of it goes.
  user.setName(std::string(29, 'a') + "\xE2\x82\xAC");
  EXPECT_EQ(user.name, std::string(29, 'a'));
}

// initRandWar restarts the sequence, so the second round gives the same five rolls.
TEST(BattleRolls, RepeatInEveryBattle) {
  RandMgr& rolls = *RandMgr::getSingleton();
  for (int battle = 0; battle < 2; ++battle) {
    rolls.initRandWar();
    for (const int expected : {4101, 4122, 4143, 4164, 4185}) EXPECT_EQ(rolls.randWar(10000), expected);
  }
}

TEST(BattleRolls, TheServersListWrapsAndIsNoLongerThanItsReply) {
  RandMgr& rolls = *RandMgr::getSingleton();
  // A cursor of -1 starts at the first entry. 17 and 25 give 7 and 5 for a range of 10, then the
  // list begins again; a number sent as text counts too.
  rolls.init(*parseJson(R"({"randcur": -1, "max": 2, "n0": 17, "n1": "25"})"));
  for (const int expected : {7, 5, 7}) EXPECT_EQ(rolls.rand(10), expected);

  // The reply has three members, so the list gets three entries, not two billion. A cursor at the
  // top of the int range still lands on entry 0.
  rolls.init(*parseJson(R"({"randcur": 2147483647, "max": 2000000000, "n0": 3})"));
  EXPECT_THAT(rolls.randList, ElementsAre(3, 0, 0));
  EXPECT_EQ(rolls.rand(10), 3);
}

}  // namespace
}  // namespace kesh
