/*
 * Drives the buildings of an opened base through time, taps and blows, and compares timers, icons,
 * pictures, hit points and loot with fixed values. A test opens the player's own base or shows
 * another one in battle or replay, then changes records or lets time pass, and reads the outcome
 * from the building and from the game logic it shares with the scene. Buildings are looked up
 * after a base is shown, and again once another replaces it.
 */
#include <limits>

#include "WorldTest.h"
#include "engine/scene/Label.h"
#include "kesh/data/BuildingInfo.h"
#include "kesh/effects/CProgress.h"
#include "kesh/world/buildings/Building_Clan.h"
#include "kesh/world/buildings/Building_Normal.h"
#include "kesh/world/buildings/Building_Resource.h"
#include "kesh/world/buildings/Building_Storage.h"

namespace kesh {
namespace {

using Timers = WorldTest;

// The first tick takes two whole seconds off the 10 and has to carry the other 500 ms. With 7499
// more that makes 9999 ms, so the label still reads 1s and one further millisecond finishes the
// work.
TEST_F(Timers, CarryTheirMillisecondsAndFinishTheWork) {
  open(starterBase({{10101, 71, 71, BUILDSTATE_BUILDING, 10}}));
  Building& cannon = building(10101);
  base.onIdle(2500);
  EXPECT_EQ(cannon.timeLeft, 8);
  base.onIdle(7499);
  EXPECT_EQ(cannon.timeLabel->getString(), "1s");
  base.onIdle(1);
  EXPECT_TRUE(cannon.isComplete());
  EXPECT_FALSE(cannon.isFenceVisible());
  EXPECT_FALSE(cannon.timeBar->isVisible());
}

// The obstacle goes away while time is being handed out, and that removal must not cost the
// building behind it its turn: 10 - 2 = 8. It is selected first so that the cleared selection can
// be checked too.
TEST_F(Timers, AClearedObstacleLeavesWithItsRecordAndTheNextBuildingStillGetsItsTick) {
  open(starterBase({{90001, 71, 71, BUILDSTATE_UPGRADING, 2}, {10101, 71, 51, BUILDSTATE_BUILDING, 10}}));
  base.selectBuilding(building(90001));
  passSeconds(2);
  EXPECT_EQ(base.getBuilding(71, 71), nullptr);
  EXPECT_EQ(logic.findBuilding(71, 71), nullptr);
  EXPECT_EQ(base.curBuilding, nullptr);
  EXPECT_EQ(building(10101).timeLeft, 8);
}

using Production = WorldTest;

TEST_F(Production, CountsWhatCanBeCollected) {
  // Output is perHour * seconds / 3600 rounded down, so 100 an hour gives 0 after 35 s and 1 after
  // 36 s. The product 3000 * 9 * 86400 is 2332800000, more than a 32-bit int holds. Twenty days
  // would make 1440000, but the store ends at 1000000. With room for 5 at 2 a second the answer is
  // 6, since whole seconds yield 4 or 6.
  const struct {
    int perHour, seconds, space;
    bool ready;
    int produced, collectable;
  } cases[] = {
      {3600, 29, 1000, false, 29, 29},
      {3600, 30, 1000, true, 30, 30},
      {100, 35, 1000, false, 0, 0},
      {100, 36, 1000, true, 1, 1},
      {7, 300000, 120, true, 583, 120},
      {7200, 100, 5, true, 200, 6},
      {3600, 100, 0, true, 100, 0},
      {3000, 9 * 86400, 2000000, true, 648000, 648000},
      {3000, 20 * 86400, 700000, true, 1000000, 700000},
  };
  open();
  Building& mine = building(20501);
  auto& row = const_cast<BuildingInfo&>(mine.info);
  row.MaxStoredGold = 1000000;
  logic.myInfo.gold = 0;
  for (const auto& [perHour, seconds, space, ready, produced, collectable] : cases) {
    SCOPED_TRACE(::testing::Message() << perHour << " an hour for " << seconds << " s");
    row.ResourcePerHour = perHour;
    mine.resSeconds = seconds;
    logic.myInfo.maxGold = space;
    EXPECT_EQ(mine.hasNewRes(), ready);
    EXPECT_EQ(mine.countRes(), produced);
    EXPECT_EQ(mine.countRes_Sub(), collectable);
  }
}

// The counter starts one below the top and gets three more seconds, so it has to stop at the
// maximum. A wrap to a negative number would also make the mine look empty.
TEST_F(Production, ACountThatTheServerSentAtItsTopStaysThere) {
  open();
  Building& mine = building(20501);
  mine.resSeconds = std::numeric_limits<int>::max() - 1;
  passSeconds(3);
  EXPECT_EQ(mine.resSeconds, std::numeric_limits<int>::max());
  EXPECT_TRUE(mine.hasNewRes());
}

TEST_F(Production, TheCollectIconFollowsTheStoragesAndRestsForAMinuteAfterACollection) {
  open();
  Building& mine = building(20501);
  passSeconds(29);
  EXPECT_EQ(shownImage(mine.statusIcon), "");
  passSeconds(1);
  EXPECT_EQ(shownImage(mine.statusIcon), "ui_img_gold");
  logic.chgGold(5000);
  passSeconds(1);
  EXPECT_EQ(shownImage(mine.statusIcon), "ui_img_gold_f");

  // Taking 500 out makes room again, so that the tap really collects. From then on the icon needs
  // 60 s to return, not the 30 s it took at first.
  logic.chgGold(-500);
  tapCell(mine.getCell());
  passSeconds(59);
  EXPECT_EQ(shownImage(mine.statusIcon), "");
  passSeconds(1);
  EXPECT_EQ(shownImage(mine.statusIcon), "ui_img_gold");
}

TEST_F(Production, AStorageShowsHowFullItIs) {
  open();
  auto& treasury = dynamic_cast<Building_Storage&>(building(20601));
  // The picture changes every 500 gold, and 2000 would be step 4 but stays at 3. Starting full and
  // then dropping to 0 shows that the level also goes down.
  const std::pair<int, int> levels[] = {{2000, 3}, {0, 0},    {499, 0},  {500, 1},
                                        {999, 1},  {1000, 2}, {1499, 2}, {1500, 3}};
  for (const auto& [gold, level] : levels) {
    treasury.record->storeGold = gold;
    treasury.onChgStoreRes();
    EXPECT_EQ(shownImage(treasury.fillSprite), "treasury1_2_" + std::to_string(level)) << gold;
  }
}

TEST_F(Production, ACollectorStirsNowAndThenButNeverInBattle) {
  const auto countPlays = [this] {
    auto& mine = dynamic_cast<Building_Resource&>(building(20501));
    int plays = 0;
    // These steps cover 30 s. With the shortest waits plays start at 3, 7.2, 11.4 and so on to
    // 28.2 s, which makes seven; with the longest they start at 8, 17.2 and 26.4 s, which makes
    // three.
    for (int tenth = 0; tenth < 300; ++tenth) {
      const bool wasPlaying = mine.idleSprite->isVisible();
      mine.onProc(100);
      frame(0.1f);
      plays += !wasPlaying && mine.idleSprite->isVisible();
    }
    return plays;
  };
  open();
  // Each play of 1.2 s follows a wait of 3 to 8 s.
  EXPECT_THAT(countPlays(), ::testing::AllOf(::testing::Ge(3), ::testing::Le(7)));
  showOther(GAMEMODE_REALATTACK, starterBase());
  EXPECT_EQ(countPlays(), 0);
}

using Icons = WorldTest;

TEST_F(Icons, TellWhatTheBarracksAndTheCampAreDoing) {
  // Housing space of 1 leaves no room for the second of the two soldiers queued below, which is
  // what brings up the barracks' last icon and the camp's full sign.
  support::amendBuildings("ID,HousingSpace\n30101,1");
  open();
  Building& barracks = building(30201);
  passSeconds(1);
  EXPECT_EQ(shownImage(barracks.statusIcon), "ui_img_train");

  for (int i = 0; i < 2; ++i) logic.addSoldier2Barrack(barracks.record->barrackIndex, 10101);
  passSeconds(2);
  EXPECT_EQ(shownImage(barracks.statusIcon), "");
  EXPECT_EQ(shownImage(barracks.trainIcon), "player2_101");

  passSeconds(45);
  EXPECT_EQ(shownImage(barracks.statusIcon), "ui_img_exc");
  EXPECT_EQ(shownImage(building(30101).statusIcon), "ui_img_full");
}

TEST_F(Icons, TheCastleFliesTheClansFlagUnderItsName) {
  open(starterBase({{30502, 71, 71}}));
  auto& castle = at<Building_Clan>({71, 71});
  base.updateClan(1, 5, "Mill Folk");
  EXPECT_EQ(shownImage(castle.flagSprite), "icon_clan_5");
  EXPECT_EQ(castle.nameLabel->getString(), "Mill Folk");
  EXPECT_EQ(castle.nameLabel->getPosition(), castle.bodySprite->getPosition() + engine::Point(0, 160));
  base.selectBuilding(castle);
  EXPECT_EQ(castle.levelLabel->getString(), "Level 1");

  base.updateClan(0, 0, nullptr);
  EXPECT_EQ(castle.flagSprite, nullptr);
  EXPECT_EQ(castle.nameLabel, nullptr);
}

using Damage = WorldTest;

TEST_F(Damage, LeavesRubbleOfTheRightKind) {
  showOther(GAMEMODE_REALATTACK, starterBase({{90001, 71, 71}, {60101, 71, 51}}));
  const std::pair<int, std::string> cases[] = {
      {20401, "destroy_3_0"}, {20601, "destroy_3_1"}, {20201, "destroy_2"}, {90001, ""}, {60101, ""}};
  for (const auto& [id, rubble] : cases) {
    auto& target = dynamic_cast<LayeredBuilding&>(building(id));
    target.chgHP(-500, false, false);
    EXPECT_EQ(shownImage(target.rubble), rubble) << id;
    EXPECT_EQ(target.isEmptyHP(), !rubble.empty()) << id;
    EXPECT_EQ(target.bodySprite->isVisible(), rubble.empty()) << id;
  }
  // The hit points stood at 400, and the blow of 500 is subtracted in full, so in a real attack
  // they may end below zero.
  EXPECT_EQ(building(20401).getHP(), -100);
}

TEST_F(Damage, AnyBuildingThatFallsOpensTheGroundItStoodOn) {
  showOther(GAMEMODE_REALATTACK, starterBase());
  const Cell insideTheHall{37, 37};
  const Cell openGround{70, 10};
  // Without this check the test could pass on a map where both cells belonged to one area from the
  // start.
  ASSERT_NE(base.getAreaIndex(insideTheHall.x, insideTheHall.y), base.getAreaIndex(openGround.x, openGround.y));
  building(20101).chgHP(-5000, false, false);
  EXPECT_EQ(base.getAreaIndex(insideTheHall.x, insideTheHall.y), base.getAreaIndex(openGround.x, openGround.y));
}

TEST_F(Damage, AReplayTakesTheLootAtOnceButWaitsForTheLogToDestroy) {
  showOther(GAMEMODE_REPLAY, starterBase());
  Building& treasury = building(20601);
  treasury.record->storeGold = treasury.record->lootGoldNums = 800;
  treasury.record->lootGold = 800;
  logic.otherInfo.gold = logic.otherInfo.maxGold = 800;

  // A blow of 100 takes 200 of the 800, in proportion to the hit points lost. The next would
  // destroy the building, yet it takes the rest of the loot and leaves one hit point; the call
  // with true as its last argument brings it down.
  treasury.chgHP(-100, false, false);
  EXPECT_EQ(treasury.record->lootGoldNums, 600);
  EXPECT_TRUE(treasury.hpBar->isVisible());
  treasury.chgHP(-500, false, false);
  EXPECT_EQ(treasury.record->lootGoldNums, 0);
  EXPECT_EQ(treasury.getHP(), 1);
  treasury.chgHP(-500, false, true);
  EXPECT_EQ(treasury.getHP(), 0);
  EXPECT_FALSE(treasury.hpBar->isVisible());
}

// A blow pays for the hit points that were left, however hard it strikes; a building that a replay holds up on its
// last hit point for the log has paid all it had.
TEST_F(Damage, NoBuildingPaysMoreThanItHolds) {
  for (const GameMode mode : {GAMEMODE_REALATTACK, GAMEMODE_REPLAY}) {
    showOther(mode, starterBase());
    Building& treasury = building(20601);
    treasury.record->storeGold = treasury.record->lootGoldNums = 800;
    treasury.record->lootGold = 800;
    logic.otherInfo.gold = logic.otherInfo.maxGold = 10000;
    logic.fightScore.gold = 0;
    logic.fightStopped = false;

    // Brings the building to exactly 10 hit points, so each blow of 60 exceeds what is left.
    // Whatever the mode, the payments must add up to 800 and not grow with the later blows.
    treasury.chgHP(10 - treasury.getHP(), false, false);
    treasury.chgHP(-60, false, false);
    treasury.chgHP(-60, false, false);
    treasury.chgHP(-60, false, true);
    EXPECT_TRUE(treasury.isEmptyHP()) << mode;
    EXPECT_EQ(logic.fightScore.gold, 800) << mode;
  }
}

// The hits come every 50 ms, faster than the picture settles. If one took an already shifted
// picture as its resting place, the error would add up over 20 hits.
TEST_F(Damage, ARainOfHitsLeavesThePictureWhereItWas) {
  showOther(GAMEMODE_REALATTACK, starterBase());
  auto& hall = dynamic_cast<Building_Normal&>(building(20101));
  const engine::Point rest = hall.bodySprite->getPosition();
  for (int hit = 0; hit < 20; ++hit) {
    hall.chgHP(-1, false, false);
    frame(0.05f);
    hall.onProc(50);
  }
  play(1);
  EXPECT_EQ(hall.bodySprite->getPosition(), rest);
  EXPECT_EQ(hall.bodySprite->getScale(), 1);
}

}  // namespace
}  // namespace kesh
