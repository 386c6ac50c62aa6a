/*
 * Checks the arithmetic of gold, oil and gems: prices, limits, the spread over the storages, the
 * yield of collectors and the loot of another base. The price functions are static and need no
 * login; the other tests log in first and show the base where the scene's buildings are needed.
 * Several cases pass the range of an int, where a total must stop at the top and not wrap round.
 */
#include <limits>

#include "StateTest.h"

namespace kesh {
namespace {

using Money = GameTest;

// Buying and pricing are two separate curves and not inverses: 2 gems buy 503, yet 401 is priced
// at 3 gems. Prices round up, so 200 costs one gem and 201 two. A negative number of gems buys
// nothing, and a huge one stops at the largest int.
TEST(GemPrices, FollowTheServersCurve) {
  const std::pair<int, int> bought[] = {{0, 0},     {1, 200},    {2, 503},     {3, 865},        {8, 3200},
                                        {10, 4308}, {27, 16200}, {100, 92831}, {1000, 2000000}, {-1, 0}};
  for (const auto& [gems, amount] : bought) EXPECT_EQ(LogicInfo::countGem2Other(gems), amount) << gems;
  EXPECT_EQ(LogicInfo::countGem2Other(1'000'000), std::numeric_limits<int>::max());

  const std::pair<int, int> asked[] = {{0, 0},    {1, 1},      {200, 1},      {201, 2},      {401, 3},
                                       {1000, 4}, {10000, 19}, {100000, 106}, {1000000, 595}};
  for (const auto& [amount, gems] : asked) EXPECT_EQ(LogicInfo::countOther2Gem(amount), gems) << amount;

  // One gem pays for each full 240 seconds, with a minimum of one: 479 seconds cost 1 and 480 cost
  // 2.
  const std::pair<int, int> skipped[] = {{0, 1}, {479, 1}, {480, 2}, {3599, 14}};
  for (const auto& [seconds, gems] : skipped) EXPECT_EQ(LogicInfo::countTime2Gem(seconds), gems) << seconds;
}

TEST(RemainingTime, ShowsAtMostThreeUnits) {
  // 90061 seconds are a day, an hour, a minute and a second, and the second is dropped as the
  // fourth unit. A smaller unit of zero is still shown after a larger one.
  const std::pair<int, const char*> cases[] = {{90061, "1d 1h 1m"}, {3725, "1h 2m 5s"}, {120, "2m 0s"}, {0, "0s"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(LogicInfo::countLastTimeString(seconds), text);
}

TEST_F(Money, GoldStaysBetweenNothingAndTheCapacity) {
  login();
  logic.chgGold(0);
  EXPECT_THAT(takeNotifications(), IsEmpty());
  // The starter base holds 2000 of 3000, so a plain int addition would overflow here before the
  // limit could apply.
  logic.chgGold(std::numeric_limits<int>::max());
  EXPECT_EQ(logic.myInfo.gold, 3000);
  EXPECT_TRUE(logic.isGoldFull());
  logic.chgMoney(MONEY_OIL, -2001);
  EXPECT_EQ(logic.myInfo.oil, 0);
}

// Taking 501 from 500 gems is refused as a whole and not cut to zero. A gift of 50 opens a box and
// leaves the total at 500 for now.
TEST_F(Money, GemsAreNeverOverdrawnAndAGiftWaitsForThePlayer) {
  login();
  logic.chgGem(-501);
  logic.addGem(-501);
  logic.chgGem(50);
  EXPECT_EQ(logic.myInfo.gem, 500);
  EXPECT_EQ(takeBox(), MESSAGE_GET_GEM);
  logic.chgGem(-500);
  EXPECT_EQ(logic.myInfo.gem, 0);
}

TEST_F(Money, GemsBuyGoldAndElixir) {
  login();
  EXPECT_TRUE(logic.getGoldEx(2));
  // Eight gems are worth 3200, but only 1000 fit. The full price is paid all the same, which
  // leaves 490 gems and makes 491 too many.
  EXPECT_TRUE(logic.getOilEx(8));
  EXPECT_FALSE(logic.getOilEx(491));
  EXPECT_EQ(takeBox(), MESSAGE_NO_GEM);
  EXPECT_EQ(logic.myInfo.gem, 490);
  EXPECT_EQ(logic.myInfo.gold, 2503);
  EXPECT_EQ(logic.myInfo.oil, 3000);
  EXPECT_THAT(takeRequests(), ElementsAre("buildingctrl2 ctrl=13&gem=2&curtime=1800000000",
                                          "buildingctrl2 ctrl=14&gem=8&curtime=1800000000"));

  logic.myInfo.gold = 3400;  // as a lost storage leaves it
  // Buying for 0 gems adds nothing, yet it brings the amount back down to the capacity.
  EXPECT_TRUE(logic.getGoldEx(0));
  EXPECT_EQ(logic.myInfo.gold, 3000);
}

// Of 10001 the hall takes its 1000, and 9001 remain for three storages. An even share is above
// 3000, so the small storage fills up at 2000 and the other two split 7001 into 3501 and 3500. Odd
// pieces go to the earlier records, as with 1005, where 5 become 2, 2 and 1.
TEST_F(Money, FillsTheTownHallFirstAndThenTheStoragesEvenly) {
  login({{20602, 20, 20}, {20601, 30, 30}, {20101, 40, 40}, {20602, 50, 50}});
  showBase();
  const std::pair<int, std::vector<int>> cases[] = {
      {10001, {3501, 2000, 1000, 3500}},
      {1005, {2, 2, 1000, 1}},
      {23000, {10000, 2000, 1000, 10000}},
      {700, {0, 0, 700, 0}},
  };
  for (const auto& [total, expected] : cases) {
    logic.chgGold(total - logic.myInfo.gold);
    std::vector<int> stored;
    for (const auto& record : logic.myBuildings) stored.push_back(record.storeGold);
    EXPECT_EQ(stored, expected) << total;
  }
}

TEST_F(Money, SpreadsNothingWithoutATownHallWhileTheTotalIsNotAboveNothing) {
  login({{20602, 20, 20}, {20601, 30, 30}});
  showBase();
  const auto storedGold = [&] {
    std::vector<int> stored;
    for (const auto& record : logic.myBuildings) stored.push_back(record.storeGold);
    return stored;
  };
  logic.chgGold(1501 - logic.myInfo.gold);
  ASSERT_EQ(storedGold(), std::vector<int>({751, 750}));

  // With a total of zero and no hall the records keep their last figures. A negative reserve
  // changes nothing either.
  logic.chgGold(-logic.myInfo.gold);
  EXPECT_EQ(storedGold(), std::vector<int>({751, 750}));
  logic.setOtherStorageReserve(-5, 0);
  EXPECT_EQ(storedGold(), std::vector<int>({751, 750}));
}

TEST_F(Money, StoragesThatReportMoreThan32BitsHoldAddUpToTheTopOfTheRange) {
  constexpr int kMost = std::numeric_limits<int>::max();
  beginLogin({{.bid = 20101, .x = 40, .y = 40}});
  // Twice 1.5 billion is 3 billion, above the 2147483647 that an int holds. The sum must stop at
  // the top while the replies come in and again when finishLogin counts the records. Spending then
  // starts from the capped total.
  for (const int x : {21, 31}) {
    reply(formatString(R"({"cid": "building", "bid": 20601, "x": %d, "y": 21, "state": %d, "maxstoregold": 1500000000,
                           "storegold": 1500000000})",
                       x, BUILDSTATE_NORMAL));
  }
  EXPECT_EQ(logic.myInfo.gold, kMost);
  EXPECT_EQ(logic.myInfo.maxGold, kMost);
  finishLogin();
  EXPECT_EQ(logic.myInfo.gold, kMost);
  EXPECT_EQ(logic.myInfo.maxGold, kMost) << "counted again from the records";
  logic.chgGold(-1);
  EXPECT_EQ(logic.myInfo.gold, kMost - 1);
}

class Harvest : public GameTest {
 protected:
  /// A well that makes 720 an hour and holds 1000, in a base with room for 1000 more.
  Building& wellAfter(int seconds) {
    login(starterBase({{.bid = 20302, .x = 70, .y = 20, .producedSeconds = seconds}}));
    showBase();
    return building(20302);
  }
};

TEST_F(Harvest, TakesWhatFitsAndLeavesTheRest) {
  // 3500 seconds make 700. With 2700 in stock only 300 fit, which is 1500 seconds of work, so 2000
  // seconds stay in the well. A second harvest finds no room and sends nothing.
  Building& well = wellAfter(3500);
  logic.chgOil(700);
  logic.harvest(well);
  EXPECT_EQ(logic.myInfo.oil, 3000);
  EXPECT_EQ(well.resSeconds, 2000);
  EXPECT_THAT(takeRequests(), ElementsAre("buildingctrl5 ctrl=4&x=71&y=21&restime=1500"));

  logic.harvest(well);
  EXPECT_EQ(well.resSeconds, 2000);
  EXPECT_THAT(takeRequests(), IsEmpty());
}

TEST_F(Harvest, AfterMonthsAwayGivesAFullCollector) {
  // 4000000 * 720 is about 2.9 billion and does not fit an int. The yield must still end at the
  // 1000 the well holds.
  Building& well = wellAfter(4'000'000);
  logic.chgOil(-2000);
  logic.harvest(well);
  EXPECT_EQ(logic.myInfo.oil, 1000);
  EXPECT_EQ(well.resSeconds, 0);
}

using Loot = GameTest;

TEST_F(Loot, ShrinksWithTheAttackersLeadButNotInTheTownHall) {
  login();
  // The mine offers half of its 360 gold and the treasury a quarter of its 10001.
  const struct {
    int lead, mine, treasury;
  } cases[] = {{5, 9, 125},     {4, 9, 125},     {3, 45, 625},   {0, 180, 2500},
               {-1, 225, 3125}, {-3, 315, 4375}, {-4, 360, 5000}};
  for (const auto& [lead, mine, treasury] : cases) {
    // The other hall is level 2, so the lead is measured from there.
    logic.myTownhallLevel = 2 + lead;
    sendOtherBase({{.bid = 20102, .x = 40, .y = 40, .gold = 1000},
                   {.bid = 20501, .x = 20, .y = 20, .producedSeconds = 3600},
                   {.bid = 20602, .x = 30, .y = 30, .gold = 10001},
                   {.bid = 10101, .x = 50, .y = 50, .gold = 77}});
    std::vector<int> loot;
    for (const auto& record : logic.otherBuildings) loot.push_back(record.lootGoldNums);
    EXPECT_THAT(loot, ElementsAre(1000, mine, treasury, 0)) << lead;
    EXPECT_EQ(logic.otherInfo.maxGold, 1000 + mine + treasury);
  }
}

TEST_F(Loot, ThatAddsUpPast32BitsIsAllThatTheyHold) {
  login();
  logic.myTownhallLevel = 1;
  // The hall offers all of its 2 billion and the storage a quarter, 500 million. Their sum is too
  // large for an int and stops at its top.
  sendOtherBase({{.bid = 20101, .x = 40, .y = 40, .gold = 2'000'000'000},
                 {.bid = 20601, .x = 30, .y = 30, .gold = 2'000'000'000}});
  EXPECT_EQ(logic.otherInfo.maxGold, std::numeric_limits<int>::max());
}

TEST_F(Loot, OfALongNeglectedCollectorIsHalfItsCapacity) {
  login();
  // 720 times these seconds is just past 2 to the 32nd.
  sendOtherBase({{20101, 40, 40}, {.bid = 20302, .x = 20, .y = 20, .producedSeconds = 5'965'300}});
  EXPECT_EQ(logic.otherInfo.maxOil, 500);
}

TEST_F(Loot, IsShownWithTheBaseUnlessThePlayerWentHome) {
  login();
  showBase();
  sendOtherBase({{.bid = 20101, .x = 40, .y = 40, .gold = 600}});
  // The player has turned back before the answer came, so the base that was received is not shown
  // and nobody is notified.
  logic.otherCancelled = true;
  reply(R"({"cid": "visitotherok"})");
  EXPECT_TRUE(logic.isNormalMode());
  EXPECT_THAT(takeNotifications(), IsEmpty());

  logic.otherCancelled = false;
  logic.fightStopped = true;
  logic.pvpFight = LogicInfo::kPlayerFight;
  reply(R"({"cid": "otheruserok"})");
  EXPECT_TRUE(logic.isRealAttackMode());
  EXPECT_FALSE(logic.fightStopped);
  EXPECT_EQ(logic.otherInfo.gold, 600);
  // The scene's building points at the entry in otherBuildings itself and not at a copy.
  EXPECT_EQ(building(20101).record, &logic.otherBuildings.front());
  EXPECT_THAT(takeNotifications(), ElementsAre(NOTIFY_OTHER_READY));
}

}  // namespace
}  // namespace kesh
