/*
 * Checks the built tables against each other: that what a town hall unlocks can be paid for from
 * its storages, that troops can be trained and researched, and that the rows which the tutorial
 * and the forms rely on exist. The fixture hands the tables to CSVMgr, and its helpers then look
 * up rows through the game's managers by kind and level. A level that does not exist gives null,
 * which is how the loops over levels end.
 */
#include <gmock/gmock.h>

#include "kesh/battle/SkillMgr.h"
#include "kesh/data/BuildingMgr.h"
#include "kesh/data/CSVMgr.h"
#include "kesh/data/EnvMapMgr.h"
#include "kesh/data/PersonMgr.h"
#include "kesh/data/TownhallLevelInfo.h"
#include "support/EngineTest.h"

namespace kesh {
namespace {

constexpr int kTopTownHall = 10;

/// The built tables, read by the game's own managers.
class SampleTables : public support::EngineTest {
 protected:
  SampleTables() {
    engine::files().setContentPath(TOVRA_CONTENT_DIR);
    for (const char* name : {"build.cfg", "player.cfg", "heroskill.cfg", "pve.cfg"}) {
      CSVMgr::save(name, engine::files().read(name).value());
    }
  }

  static const BuildingInfo* building(int kind, int level = 1) {
    return BuildingMgr::getSingleton()->getBuildingInfo(makeId(kind, level));
  }
  static const SoldierInfo* troop(int kind, int level = 1) {
    return PersonMgr::getSingleton()->getSoldierInfo(makeId(kind, level));
  }
  // The town hall must be one that the table has, as its row is used unchecked.
  static int limit(int kind, int townHall) { return TownhallLevelInfo::getSingleton()->getInfo(townHall)->count(kind); }

  /// The most gold or elixir that a village with this town hall can hold.
  static int capacity(MoneyType money, int townHall) {
    // Anything but MONEY_GOLD is counted in the elixir storages, which is how MONEY_OIL is
    // measured in the troop test.
    const int kind = money == MONEY_GOLD ? BUILDING_GOLDSTORAGE : BUILDING_ELIXIRSTORAGE;
    const auto stored = money == MONEY_GOLD ? &BuildingInfo::MaxStoredGold : &BuildingInfo::MaxStoredElixir;
    int best = 0;
    // Keeps the last level this town hall allows, so levels are taken to rise in both demand and
    // room.
    for (int level = 1; building(kind, level) && building(kind, level)->TownHallLevel <= townHall; ++level) {
      best = building(kind, level)->*stored;
    }
    // The town hall's own store comes on top: 500 there and two storages of 1000 make 2500.
    return building(BUILDING_TOWNHALL, townHall)->*stored + best * limit(kind, townHall);
  }
};

TEST_F(SampleTables, WhateverATownHallUnlocksFitsItsStorages) {
  std::vector<int> kinds = TownhallLevelInfo::getLevelBuildings();
  for (const int kind : kinds) {
    const int unlockedAt = building(kind)->TownHallLevel;
    EXPECT_GT(limit(kind, unlockedAt), 0) << kind;
    // The first town hall has none below it to ask about.
    EXPECT_TRUE(unlockedAt == 1 || limit(kind, unlockedAt - 1) == 0) << kind;
  }

  // Added only now, because these two are left out of the unlocking check above.
  kinds.insert(kinds.end(), {BUILDING_TOWNHALL, BUILDING_CLANCASTLE});
  for (const int kind : kinds) {
    for (int level = 1; const BuildingInfo* row = building(kind, level); ++level) {
      // Ends the test before capacity() is asked about a town hall beyond the last.
      ASSERT_LE(row->TownHallLevel, kTopTownHall) << row->ID;
      // A row may name town hall 0, as needing none; it is then measured against the first.
      EXPECT_LE(row->BuildCost, capacity(row->BuildResource, std::max(row->TownHallLevel, 1))) << row->ID;
    }
  }
  EXPECT_THAT(complaints, testing::IsEmpty());
}

TEST_F(SampleTables, EveryTroopCanBeTrainedAndResearchedToTheTop) {
  for (int kind = kFirstTroopKind; kind < kFirstTroopKind + kTroopKindCount; ++kind) {
    // The barracks of the level that first offers the troop, whose room must hold at least one of
    // it at every level.
    const BuildingInfo* barracks = building(BUILDING_BARRACK, troop(kind)->BarrackLevel);
    ASSERT_NE(barracks, nullptr) << kind;
    for (int level = 1; const SoldierInfo* row = troop(kind, level); ++level) {
      EXPECT_LE(row->HousingSpace, barracks->HousingSpace) << row->ID;
      EXPECT_EQ(row->TrainingResource, MONEY_OIL) << row->ID;
      EXPECT_LT(row->shootTime, row->AttackSpeed) << row->ID;
      // Healing is stored as negative damage, so the healer alone may go below zero, and must.
      EXPECT_EQ(row->Damage < 0, kind == TROOP_HEALER) << row->ID;
      // Level 1 comes from training and needs no laboratory.
      EXPECT_TRUE(level == 1 || building(BUILDING_LABORATORY, row->LaboratoryLevel)) << row->ID;
      EXPECT_LE(row->UpgradeCost, capacity(MONEY_OIL, kTopTownHall)) << row->ID;
    }
  }
}

TEST_F(SampleTables, HoldWhatTheTutorialAndTheFormsTakeForGranted) {
  for (const int kind : {BUILDING_CANNON, BUILDING_ELIXIRPUMP, BUILDING_GOLDSTORAGE, BUILDING_BARRACK}) {
    EXPECT_GE(building(kind)->buildSeconds(), 60) << kind;
  }
  EXPECT_EQ(building(BUILDING_WORKER)->buildSeconds(), 0);
  // A first camp holds exactly 20 fighters, so changing either row alone breaks this.
  EXPECT_EQ(building(BUILDING_TROOPHOUSING)->HousingSpace, 20 * troop(TROOP_FIGHTER)->HousingSpace);
  EXPECT_GE(building(BUILDING_BARRACK)->HousingSpace, 20);
  for (int kind = BUILDING_FIRST_DECORATION; kind <= BUILDING_LAST_DECORATION; ++kind)
    EXPECT_TRUE(building(kind)) << kind;

  EXPECT_TRUE(troop(TROOP_VILLAGER));
  for (int level = 1; const SoldierInfo* hero = troop(TROOP_HERO, level); ++level) {
    EXPECT_THAT(hero->recoverhp, testing::AllOf(testing::Ge(1), testing::Le(60))) << level;
  }
  for (const int skill : {1000101, 1001210, 2000101, 2000801})
    EXPECT_TRUE(SkillMgr::getSingleton()->getNode(skill)) << skill;

  EnvMapMgr& campaign = *EnvMapMgr::getSingleton();
  // The campaign has to open with stage 0.
  EXPECT_EQ(campaign.getEnvStageId(0), 0);
  for (int index = 0; index < campaign.getEnvStageNums(); ++index) {
    EXPECT_NE(campaign.getEnvStageInfo(campaign.getEnvStageId(index))->name, "") << index;
  }
}

}  // namespace
}  // namespace kesh
