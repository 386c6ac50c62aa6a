/*
 * Checks single units outside a fight or just as one begins: the frames they show, the ways they
 * take, and what research, release and chat change. The fixture empties the own base, and add puts
 * units on it with a long idle timer, so that they stay put until a test moves them. Tests that
 * need other troop data call support::amendTroops before they add the unit, because its frames are
 * chosen as it is set up.
 */
#include "kesh/battle/Person.h"

#include <gmock/gmock.h>

#include <set>

#include "kesh/data/PersonMgr.h"
#include "kesh/effects/AniObjMgr.h"
#include "support/BattleRig.h"
#include "support/Tables.h"

namespace kesh {
namespace {

using ::testing::AnyOf;
using ::testing::ElementsAre;

/// Units in the own base, which is empty.
class Units : public support::BattleTest {
 protected:
  Units() {
    world.clearScene();
    world.onRefurbishLogicMap(false);
  }

  Person& add(int troopId, Cell cell, int side = kDefenders) {
    Person& unit = *world.addPerson(troopId, cell.x, cell.y, PersonState::Normal, side);
    // Long enough that no unit strolls off by itself during a test; the camp test sets it back to
    // 0 to get the strolling.
    unit.idleTimer = 1'000'000;
    return unit;
  }

  static std::string shownFrame(const Person& unit) { return unit.sprite->getFrame()->getName(); }
};

TEST_F(Units, FramesAreNumberedThroughRowsAndKindsAndMirroredToTheLeft) {
  // A row has 4 frames of attack, 6 of walking, 4 of standing and 4 of cheering.
  Person& unit = add(10101, {40, 40});
  // A row has 4 + 6 + 4 + 4 = 18 frames and standing starts after 4 + 6, at 11. The next rows
  // stand at 18 + 11 = 29 and 36 + 11 = 47, and walking in the third starts at 36 + 5 = 41.
  EXPECT_EQ(shownFrame(unit), "person001_011.png");
  unit.chgDir(kLeft);
  EXPECT_EQ(shownFrame(unit), "person001_029.png");
  EXPECT_TRUE(unit.sprite->isFlipX());
  unit.chgDir(kDown);
  EXPECT_EQ(shownFrame(unit), "person001_047.png");
  EXPECT_TRUE(unit.sprite->isFlipX()) << "straight down keeps the mirroring";
  unit.chgState(PersonState::Walk);
  EXPECT_EQ(shownFrame(unit), "person001_041.png");

  // With one attack frame and no standing ones, the first walking frame is number 2.
  support::amendTroops("ID,dir,frames0,frames3\n10201,1,1,0");
  EXPECT_EQ(shownFrame(add(10201, {40, 40})), "person002_002.png") << "stands on its first walking frame";
}

TEST_F(Units, TheSceneTakesTheIdsFrom30000To39999ForItsHero) {
  support::amendTroops(R"(ID,    ResID,     Hitpoints, frames0, frames1, frames3, frames4
                          29999, person011, 100,       4,       6,       4,       4
                          30000, person011, 100,       4,       6,       4,       4
                          30099, person011, 100,       4,       6,       4,       4
                          39999, person011, 100,       4,       6,       4,       4
                          40000, person011, 100,       4,       6,       4,       4)");
  for (const auto& [troopId, isHero] :
       {std::pair{29999, false}, {30000, true}, {30099, true}, {30101, true}, {39999, true}, {40000, false}}) {
    const Person* unit = &add(troopId, {40, 40});
    // Compares pointers, as world.hero still holds the hero of an earlier round when a unit that
    // is none is added.
    EXPECT_EQ(world.hero == unit, isHero) << troopId;
  }
}

TEST_F(Units, AMissingFrameIsReportedAndLeftOut) {
  // A fifth cheering frame makes a row 19 long, so the numbering asks for a frame that the sheet
  // lacks.
  support::amendTroops("ID,frames4\n10101,5");
  EXPECT_TRUE(add(10101, {40, 40}).isAlive());
  EXPECT_TRUE(logged("person no frame"));
}

TEST_F(Units, TheBarFloatsAboveTheWholeFrameHoweverLittleOfItIsStored) {
  content.write("tall.plist",
                "<plist><dict><key>frames</key><dict><key>tall_001.png</key><dict>"
                "<key>rect</key><string>0,0,20,30</string><key>offset</key><string>10,60</string>"
                "<key>size</key><string>40,90</string></dict></dict></dict></plist>");
  // Only the sizes in the sheet matter here, so it borrows the texture of a blank frame. Of the 40
  // by 90 frame just 20 by 30 are stored, and the bar must go by the 90.
  engine::frameCache().addSheet(content.path() / "tall.plist", addFrames({"blank.png"})->getTexture());
  support::amendTroops("ID,ResID,dir,frames0,frames1,frames3,frames4\n30101,tall,1,1,0,0,0");

  const Person& hero = add(30101, {40, 40});
  EXPECT_EQ(hero.hpBar->getPositionY() - hero.sprite->getPositionY(), 90 + 10);
}

TEST_F(Units, HeadingsOnTheScreenFallIntoSixDirections) {
  const Person& unit = add(10101, {40, 40});
  const struct {
    engine::Point way;
    int direction;
  } cases[] = {{{0, 9}, kUpRight},       {{100, 42}, kUpRight}, {{100, 41}, kRight}, {{100, -41}, kRight},
               {{100, -42}, kDownRight}, {{-1, 9}, kUpLeft},    {{-9, 0}, kLeft},    {{-1, -9}, kDownLeft},
               {{0, -9}, unit.dir},      {{0, 0}, unit.dir}};
  for (const auto& [way, direction] : cases) {
    EXPECT_EQ(unit.countDirWithScreenPos({}, way), direction) << way.x << ", " << way.y;
  }
}

TEST_F(Units, AFlightIsDiagonalAndThenStraight) {
  Person& dragon = add(10901, {10, 10});
  dragon.setPersonPath(13, 11);
  // One diagonal step uses up the single row of difference, and two straight ones cover the
  // remaining columns. The starting cell is not part of the path.
  EXPECT_THAT(dragon.path, ElementsAre(Cell{11, 11}, Cell{12, 11}, Cell{13, 11}));
  EXPECT_EQ(dragon.sprite->getPosition(), dragon.countSceneTilePt(10, 10) + engine::Point(0, 150));
}

TEST_F(Units, ACampTroopStrollsWithinTwoCellsOfItsSlot) {
  Person& unit = add(10101, {40, 40});
  unit.place = PersonPlace::ArmyCamp;
  unit.homeCell = {40, 40};
  unit.idleTimer = 0;
  std::set<std::pair<int, int>> visited;
  // The condition is false each time, so this runs for the full 120 s and notes the unit's cell at
  // every check.
  playUntil([&] { return visited.insert({unit.getLogicX(), unit.getLogicY()}), false; }, 120);

  EXPECT_GT(visited.size(), 3u);
  // The stroll goes from the slot towards lower coordinates only: 38 to 40 on both axes, not 42.
  for (const auto& [x, y] : visited) EXPECT_TRUE(x >= 38 && x <= 40 && y >= 38 && y <= 40) << x << ", " << y;
}

TEST_F(Units, ADonatedTroopWalksOffAndLeavesNothingBehind) {
  const auto nodesBefore = world.worldNode->getChildren().size();
  Person& unit = add(30101, {75, 80});
  // Holds the effect node beyond the unit's release, so that the animation manager can still be
  // asked about it.
  const engine::RefPtr<engine::Node> holder = unit.effectNode;
  AniObjMgr::getSingleton()->playLooped(holder, "aura", -1);
  unit.setPersonPath(83, 83);
  unit.addStatus(PersonStatus::Leaving);
  ASSERT_TRUE(playUntil([&] { return unit.isReleased(); }));
  EXPECT_EQ(unit.getCell(), (Cell{83, 83}));

  frame();
  // The unit is already released here; a second call must leave the scene as it is.
  unit.releaseFromScene();
  EXPECT_EQ(world.worldNode->getChildren().size(), nodesBefore);
  EXPECT_EQ(AniObjMgr::getSingleton()->findAniObj(holder, "aura"), nullptr);
  // The cell that the unit had claimed as its destination is given back too.
  EXPECT_THAT(world.astar.destMap.cells(), ::testing::Each(0));
}

TEST_F(Units, AVillagerRunsIntoTheTownHallAtTheFirstDrop) {
  beginAttack({{{20101, {41, 41}}}});
  const Person& villager = add(20201, {20, 41}, kVillagers);
  play(1);
  EXPECT_EQ(villager.getCell(), (Cell{20, 41}));

  drop(10101, {80, 3});
  // Covers the 17 columns from 20 to 37 within 2 s, then vanishes.
  EXPECT_TRUE(playUntil([&] { return !villager.isVisible(); }, 2));
  EXPECT_EQ(villager.getCell(), (Cell{37, 41}));
}

TEST_F(Units, ANewUnitHasNoStateUntilItIsSetUpOnItsCell) {
  const std::unique_ptr<Person> unit = PersonMgr::getSingleton()->newPerson(10101, world, kAttackers);
  EXPECT_EQ(unit->state, PersonState::None);
  unit->init(10101, 40, 42, PersonState::DropDown, 0);
  EXPECT_EQ(unit->getCell(), (Cell{40, 42}));
  EXPECT_EQ(unit->state, PersonState::DropDown);
  // The test owns this unit itself, so it takes it off the scene before the pointer deletes it.
  unit->releaseFromScene();
}

TEST_F(Units, ResearchChangesOnlyUnitsOfItsKind) {
  Person& unit = add(10101, {40, 40});
  unit.upgrade(10202);
  unit.upgrade(10199);
  EXPECT_EQ(unit.typeId, 10101);
  unit.upgrade(10103);
  // The maximum rises from 40 to 60, but the unit is not healed along with it.
  EXPECT_EQ(unit.getMaxHP(), 60);
  EXPECT_EQ(unit.getHP(), 40);
}

TEST_F(Units, ASpeechBubbleShowsFromTheSecondCallForTenSeconds) {
  Person& giant = add(10401, {40, 40});
  giant.setChat();
  EXPECT_FALSE(giant.chatLabel->isVisible());
  giant.setChat();
  EXPECT_EQ(giant.chatLabel->getString(), "Hi, the opposite beauty, what are you doing?");

  giant.onProcChat(9);
  EXPECT_TRUE(giant.chatLabel->isVisible());
  // 9 + 2 = 11 s exceed the ten, so the bubble goes and the timer is set to at least 30 again.
  giant.onProcChat(2);
  EXPECT_FALSE(giant.chatLabel->isVisible());
  EXPECT_GE(giant.chatTimer, 30);

  EXPECT_EQ(add(10201, {40, 40}).setCharStr(), "");
  logic.gameMode = GAMEMODE_REPLAY;
  EXPECT_THAT(add(10701, {40, 40}).setCharStr(), AnyOf("I am so proud of myself.", "Look at my walk style!"));
}

}  // namespace
}  // namespace kesh
