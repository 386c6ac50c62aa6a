/*
 * Checks how rows and JSON become records, what a lookup gives when there is no such record, and
 * which copy of a table wins when both the app's folder and the writable one hold it. A test feeds
 * a manager in one of two ways: installTable puts text into a live one, while content.write and
 * writable.write place a file that the manager picks up on first use. Such files therefore have to
 * be written before that manager's first getSingleton. The tests of CSVMgr follow tables pushed by
 * the server, whose six versions are kept in main.dat and must not be claimed for a table that
 * cannot be loaded again.
 */
#include "support/Tables.h"

#include <gmock/gmock.h>

#include "Utils/codec/TableCipher.h"
#include "kesh/data/AchievementInfo.h"
#include "kesh/data/BuildingMgr.h"
#include "kesh/data/CSVMgr.h"
#include "kesh/data/ConfigValMgr.h"
#include "kesh/data/EnvMapMgr.h"
#include "kesh/data/ExperienceLevels.h"
#include "kesh/data/PersonMgr.h"
#include "kesh/data/ResConfig.h"
#include "kesh/data/TownhallLevelInfo.h"
#include "kesh/state/Arithmetic.h"
#include "kesh/state/LogicInfo.h"
#include "support/EngineTest.h"

namespace kesh {
namespace {

using namespace std::string_literals;
using support::installTable;
using testing::ElementsAre;

class Tables : public support::EngineTest {
 protected:
  // The entries land inside a single outer dict, so a caller passes bare key and value pairs and
  // opens a dict of its own only for a nested one. The file goes to the app's folder, not to the
  // writable one.
  void writePropertyList(const std::string& name, const std::string& entries) {
    content.write(name, "<plist><dict>" + entries + "</dict></plist>");
  }
};

// The second row of 20501 repeats an id and must change nothing: the first row of an id holds.
TEST_F(Tables, BuildingRowsConvertWidthCurrencyAndCapacity) {
  BuildingMgr& table = *BuildingMgr::getSingleton();
  installTable(table, R"(
    ID,    BuildingWidth, BuildResource, ProducesResource, MaxStoredGold, ResourceMax, BuildTimeD, BuildTimeM, soldierY3
    20501, 2,             Diamonds,      Gold,             0,             500,         1,          2,          -9
    20501, 9,             Gold,          ,                 0,             0,           0,          0,          0
    20502, 2,             Elixir,        Elixir,           7,             600,         0,          0,          0
    20504, 2,             Gems,          Gems,             7,             700,         0,          0,          0)");
  const BuildingInfo& mine = *table.getBuildingInfo(20501);
  // A width in the table counts double in the record, so 2 becomes 4.
  EXPECT_EQ(mine.width, 4);
  // One day and two minutes: 86400 + 120 = 86520 seconds.
  EXPECT_EQ(mine.buildSeconds(), 86520);
  // The columns soldierY1 to soldierY3 count from one, so the value of soldierY3 sits at index 2,
  // and columns the table does not have read as 0.
  EXPECT_THAT(mine.soldierY, ElementsAre(0, 0, -9));

  const auto economyOf = [&](int id) {
    const BuildingInfo& row = *table.getBuildingInfo(id);
    return std::array<int, 4>{row.BuildResource, row.ProducesResource, row.MaxStoredGold, row.MaxStoredElixir};
  };
  // ResourceMax goes to the store of whatever the building produces. For 20501 that is gold, so
  // its 500 replaces the 0 of MaxStoredGold; for 20502 it is elixir, so 600 lands in
  // MaxStoredElixir and the 7 for gold stays.
  EXPECT_THAT(economyOf(20501), ElementsAre(MONEY_GEM, MONEY_GOLD, 500, 0));
  EXPECT_THAT(economyOf(20502), ElementsAre(MONEY_OIL, MONEY_OIL, 7, 600));
  // "Gems" is not a word the table knows, "Diamonds" is. An unknown currency falls back to gold as
  // the price and to -1 as the product, and with no product the 700 of ResourceMax goes nowhere.
  EXPECT_THAT(economyOf(20504), ElementsAre(MONEY_GOLD, -1, 7, 0));
  // The top level is the last one in an unbroken run: 20503 has no row, so 20504 does not count. A
  // kind without rows gives null.
  EXPECT_EQ(table.getBuildingMaxInfo(BUILDING_GOLDMINE)->ID, 20502);
  EXPECT_EQ(table.getBuildingMaxInfo(BUILDING_CANNON), nullptr);
}

// Values out of range are pulled to the nearest limit and the row is kept, so arithmetic on them
// later stays far from overflow. Hitpoints stop at 0 from below, but Damage may be negative, down
// to -100000.
TEST_F(Tables, AbsurdNumbersAreHeldToWhatTheRulesCanWorkWith) {
  installTable(*BuildingMgr::getSingleton(), "ID,BuildingWidth,AttackRange,Hitpoints\n10101,30000000,2147483647,-5");
  const BuildingInfo& cannon = *BuildingMgr::getSingleton()->getBuildingInfo(10101);
  EXPECT_THAT((std::vector{cannon.width, cannon.AttackRange, cannon.Hitpoints}), ElementsAre(200, 10'000, 0));

  installTable(*PersonMgr::getSingleton(), "ID,Damage\n10801,-2147483647");
  EXPECT_EQ(PersonMgr::getSingleton()->getSoldierInfo(10801)->Damage, -100'000);
}

// Callers hold plain pointers to rows, so replacing a table must leave the old rows alive and
// unchanged. Only new lookups see the new table, and there an id that was dropped gives null.
TEST_F(Tables, ARowOutlivesTheReplacementOfItsTable) {
  BuildingMgr& table = *BuildingMgr::getSingleton();
  installTable(table, "ID,Name\n10101,Old\n10102,Gone");
  const BuildingInfo* held = table.getBuildingInfo(10101);
  installTable(table, "ID,Name\n10101,New");
  EXPECT_EQ(held->Name, "Old");
  EXPECT_EQ(table.getBuildingInfo(10101)->Name, "New");
  EXPECT_EQ(table.getBuildingInfo(10102), nullptr);
}

TEST_F(Tables, TroopRowsKnowTheirTopLevelAndPayInElixirOrGems) {
  PersonMgr& table = *PersonMgr::getSingleton();
  installTable(table, "ID,TrainingResource,frames4,frames1Time,res003\n10101,Elixir,6,90,spark\n10102,Gold\n10104,");
  const SoldierInfo& first = *table.getSoldierInfo(10101);
  EXPECT_EQ(first.TrainingResource, MONEY_OIL);
  // The numbered columns do not share one base: frames and framesTime count from 0, so frames4 is
  // index 4, while res counts from 1, so res003 is index 2.
  EXPECT_THAT(first.frames, ElementsAre(0, 0, 0, 0, 6));
  EXPECT_THAT(first.framesTime, ElementsAre(0, 90, 0, 0, 0));
  EXPECT_THAT(first.res, ElementsAre("", "", "spark"));
  // Only "Elixir" means elixir for a troop; "Gold" ends up as gems like any other word would.
  EXPECT_EQ(table.getSoldierInfo(10102)->TrainingResource, MONEY_GEM);
  // Any id of the kind leads to its top level, even 10103, which has no row. The gap there also
  // keeps 10104 from being the top.
  for (const int id : {10101, 10102, 10103}) EXPECT_EQ(table.getSoldierMaxInfo(id)->ID, 10102) << id;
  EXPECT_EQ(table.getSoldierMaxInfo(10201), nullptr);
}

// The row is picked by the level in LogicInfo, the column by the kind of building. Decorations
// have no column and get their limit from their number instead.
TEST_F(Tables, TheTownHallLimitsKindsByColumnAndDecorationsByRule) {
  content.write("townhall.cfg", encryptData("Name,Troop-Housing,flybomb,spring,bigbomb\n4,2,5,6,7\n"));
  const TownhallLevelInfo& table = *TownhallLevelInfo::getSingleton();
  Townhall_BuildingNums& own = LogicInfo::getSingleton()->buildingNums;
  own.level = 4;
  own.add(BUILDING_SPRING);
  // For decorations the numbers tested are the edges of each band at level 4: 601 to 604 allow
  // one, 605 to 607 four, 608 to 647 three, and 648 is past the last. 201 and 305 have no column
  // in this table, which counts as a limit of 0.
  for (const auto& [kind, limit] : {std::pair{301, 2},
                                    {503, 5},
                                    {502, 6},
                                    {504, 7},
                                    {601, 1},
                                    {604, 1},
                                    {605, 4},
                                    {607, 4},
                                    {608, 3},
                                    {647, 3},
                                    {648, 0},
                                    {201, 0},
                                    {305, 0}}) {
    EXPECT_EQ(table.getBuildingMaxNums(kind), limit) << kind;
  }
  EXPECT_EQ(table.getBuildingCurNums(BUILDING_SPRING), 1);
  // Level 5 has no row, and then even the decorations that go by rule are limited to 0.
  own.level = 5;
  EXPECT_EQ(table.getBuildingMaxNums(601), 0);
}

// The copy in the writable folder is preferred to the one that came with the app, so 25 wins over
// 10.
TEST_F(Tables, APushedTownHallTableServesLaterStarts) {
  content.write("townhall.cfg", encryptData("Name,Wall\n1,10\n"));
  writable.write("townhall.cfg", encryptData("Name,Wall\n1,25"));
  EXPECT_EQ(TownhallLevelInfo::getSingleton()->getInfo(1)->count(BUILDING_WALL), 25);
}

TEST_F(Tables, AKeptTownHallTableWhoseRowsDoNotMatchItsHeaderGivesWayToTheAppsOwn) {
  content.write("townhall.cfg", encryptData("Name,Wall\n1,10\n"));
  // The semicolon makes the header a single cell while its row has two, so the kept copy is
  // refused as a whole and the app's 10 is used.
  writable.write("townhall.cfg", encryptData("Name;Wall\n1,25"));
  EXPECT_EQ(TownhallLevelInfo::getSingleton()->getInfo(1)->count(BUILDING_WALL), 10);
}

// Stages are reached by position in the file or by id. Position 1 is the second row, 1001, though
// its id is the highest.
TEST_F(Tables, StagesKeepTheirOrderAndStartAfreshWhenReplaced) {
  writePropertyList("strings.plist", "<key>env_stage_names</key><dict><key>stage_2</key><string>Ford</string></dict>");
  writable.write("pve.cfg", encryptData("stageid,gold,oil\n2,50,60\n1001,7,8\n1,0,0"));
  EnvMapMgr& table = *EnvMapMgr::getSingleton();
  EXPECT_EQ(table.getEnvStageNums(), 3);
  EXPECT_EQ(table.getEnvStageId(1), 1001);
  // The name is not in the table: it comes from strings.plist under "stage_" and the id, and is
  // empty for a stage that has none there.
  EXPECT_THAT(*table.getEnvStageInfo(2), testing::FieldsAre(2, 0, 50, 60, 50, 60, "Ford"));
  EXPECT_EQ(table.getEnvStageInfo(1)->name, "");

  // Stars live in the stage's record, so installing a new table drops them along with the old
  // stages. Position 1 is then past the end and gives -1.
  table.getEnvStageInfo(2)->star = 3;
  installTable(table, "stageid\n2");
  EXPECT_EQ(table.getEnvStageInfo(2)->star, 0);
  EXPECT_EQ(table.getEnvStageId(1), -1);
}

TEST_F(Tables, AchievementsLevelsAndDescriptionsComeWithTheApp) {
  // The reader cuts at every comma and knows no quoting, so a text writes its commas as backquotes
  // and they are turned back on loading.
  content.write("achievement.cfg", encryptData("ID,LEVEL,NAME,INFO,EXP,GEM,VAL\n401,2,Tidy,a` b` c,10,5,50\n"));
  content.write("experience_levels.cfg", encryptData("Name,ExpPoints\n1,30\n1,99\n"));
  content.write("building_info.cfg", encryptData("buildingid,info\n10101,Boom\n"));
  EXPECT_THAT(*AchievementInfo::getSingleton()->getNode(achievementNodeId(ACHIEVEMENT_OBSTACLES, 1)),
              testing::FieldsAre(401, 2, "Tidy", "a, b, c", 10, 5, 50));
  // Level 1 is listed twice and the first row holds; a level without a row asks for 0 points.
  EXPECT_EQ(ExperienceLevels::getSingleton()->getCurExp(1), 30);
  EXPECT_EQ(ExperienceLevels::getSingleton()->getCurExp(2), 0);
  EXPECT_EQ(*BuildingInfoMgr::getSingleton()->getBuildingInfo(10101), "Boom");
}

TEST_F(Tables, ConfigValuesSurviveABadReplacement) {
  writable.write("configval.cfg", encryptData(R"({"signin": [{"type": "gem", "val": "15"}, 3], "limit": 7.9,
                                                  "spin": [{"type": "gem_per", "val": 1.5}]})"));
  ConfigValMgr& config = *ConfigValMgr::getSingleton();
  // A text cut short, a root that is not an object and an empty text are each refused before
  // anything is replaced, so the lookups below still see the first values.
  for (const char* text : {R"({"limit": 1, )", "[]", ""}) EXPECT_FALSE(config.reloadFromMem(text, false)) << text;
  // The flag says that the text is enciphered. Plain "{}" does not decipher, so it fails although
  // it would be valid JSON.
  EXPECT_FALSE(config.reloadFromMem("{}", true));

  // A number written as a string is converted. Day 1 holds a bare 3 and not an object, so it reads
  // as an empty award, just like a day outside the list.
  EXPECT_THAT(config.getSigninAward(0), testing::FieldsAre("gem", 15));
  for (const int day : {-1, 1, 2}) EXPECT_THAT(config.getSigninAward(day), testing::FieldsAre("", 0));
  EXPECT_THAT(config.getSpinItemInfo(0), testing::FieldsAre("gem_per", 1.5F));
  // A fraction is cut, not rounded: 7.9 gives 7. An array asked for as a number gives 0.
  EXPECT_EQ(config.getIntValForKey("limit"), 7);
  EXPECT_EQ(config.getIntValForKey("spin"), 0);
  // Counts entries of any kind, including the bare 3 that yields no award.
  EXPECT_EQ(config.getArrayNumsForKey("signin"), 2);
}

// Offer 0 is listed throughout and 1 and 7 at no point, whatever the state here. Offer 2 depends
// on appOffersOn, offer 3 on the gift offer still running.
TEST_F(Tables, OnlyOffersThatAreOpenAreListed) {
  ConfigValMgr& config = *ConfigValMgr::getSingleton();
  config.reloadFromMem(R"({"bonus": [{"bonusId": 0}, {"bonusId": 1}, {"bonusId": 2, "type": "gem", "val": 5, "nums": 9},
                                     {"bonusId": 3}, {"bonusId": 7}]})",
                       false);
  const auto listed = [&] {
    std::vector<int> ids;
    for (const BonusItemInfo& offer : config.filterBonusInfo("bonus")) ids.push_back(offer.bonusId);
    return ids;
  };
  EXPECT_THAT(listed(), ElementsAre(0));

  LogicInfo& state = *LogicInfo::getSingleton();
  state.flurryAdOn = 1;
  state.iapGift = {.corFlag = IapGiftInfo::kOfferOpen, .lastTime = 60, .lastTimeClock = clockSecond(), .gifts = {}};
  EXPECT_THAT(listed(), ElementsAre(0, 2, 3));
  EXPECT_THAT(config.getBonusItemInfo(2), testing::FieldsAre(2, "gem", 5, 9));
  state.appOffersOn = 0;
  EXPECT_THAT(listed(), ElementsAre(0, 3));
  // Moving the starting clock back by 60 seconds uses up the whole lastTime of 60. The list must
  // work the remaining time out from the clock itself.
  state.iapGift.lastTimeClock -= 60;
  EXPECT_THAT(listed(), ElementsAre(0)) << "the offer's time is up, though no form counted it down";
}

// The bytes 1, 2, 0, 0 make 1 + 2 * 256 = 513 and four times 0xFF make -1. The lone byte 7 is no
// whole number, so its version and the ones after it are 0.
TEST_F(Tables, VersionsAreSixLittleEndianNumbers) {
  // The copies have to exist, or the first two versions would be forgotten on loading.
  for (const char* copy : {"player.cfg", "build.cfg"}) writable.write(copy, encryptData("ID\n1"));
  writable.write("main.dat", "\1\2\0\0\xFF\xFF\xFF\xFF\7"s);
  CSVMgr& tables = *CSVMgr::getSingleton();
  EXPECT_THAT(tables.versions, ElementsAre(513, -1, 0, 0, 0, 0));
  tables.versions[CSVMgr::kPve] = 3;
  EXPECT_TRUE(tables.saveAll());
  // Saving writes 24 bytes whatever was read: the two old numbers, three zeros, and kPve as the
  // last. The s suffix keeps the zero bytes that a plain literal would end at.
  EXPECT_EQ(writable.read("main.dat"), "\1\2\0\0\xFF\xFF\xFF\xFF"s + std::string(12, '\0') + "\3\0\0\0"s);
}

TEST_F(Tables, APushedTableTakesItsVersionOnlyOnceItIsOnDisk) {
  CSVMgr& tables = *CSVMgr::getSingleton();
  const std::string stored = encryptData("ID,Hitpoints\n10101,5");
  // The enciphered text ends at its first zero byte. What follows is neither read nor stored, as
  // the comparison with the file below shows.
  EXPECT_TRUE(tables.applyPushedTable("building", 4, stored + "\0ignored"s));
  // None of these refusals may touch the file, the table in use or version 4. The last one shows
  // that a name must be one of the known tables and is not used as a path.
  EXPECT_FALSE(tables.applyPushedTable("building", 5, "garbage"));
  EXPECT_FALSE(tables.applyPushedTable("building", 8, encryptData("ID,Hitpoints\n10101,9,9\n")));
  EXPECT_TRUE(logged("the server's table build.cfg is broken"));
  EXPECT_FALSE(tables.applyPushedTable("../building", 6, stored));
  EXPECT_EQ(writable.read("build.cfg"), stored);
  EXPECT_EQ(BuildingMgr::getSingleton()->getBuildingInfo(10101)->Hitpoints, 5);

  // Putting a file beneath player.cfg makes that name a folder, so the table itself cannot be
  // written. It still serves in memory, but its version stays 0.
  writable.write("player.cfg/in-the-way", "");
  EXPECT_FALSE(tables.applyPushedTable("person", 7, stored));
  EXPECT_NE(PersonMgr::getSingleton()->getSoldierInfo(10101), nullptr);
  EXPECT_THAT(tables.versions, ElementsAre(0, 4, 0, 0, 0, 0));
}

TEST_F(Tables, ACopyThatCannotBeUsedIsForgottenWithItsVersionSoThatTheNextLoginAsksForIt) {
  // Each table in the order of its version; the copies of the skills and the stages serve, the others are damaged.
  const std::string good = encryptData("ID,Hitpoints\n10101,5");
  writable.write("build.cfg", "garbage");
  writable.write("heroskill.cfg", good);
  writable.write("townhall.cfg", encryptData("Name;Wall\n1,25"));
  writable.write("configval.cfg", encryptData("[1, 2]"));
  writable.write("pve.cfg", good);
  std::string claimed;
  // Version n is given to the nth table, so the result shows which ones survived. The braces build
  // a string of four characters, the low byte first.
  for (int version = 1; version <= CSVMgr::kTableCount; ++version) claimed += std::string{char(version), 0, 0, 0};
  writable.write("main.dat", claimed);

  // There is no player.cfg at all, and an absent copy loses its version like a damaged one. The
  // text under heroskill.cfg and pve.cfg has columns made for another table, but it reads as a
  // table and that is enough.
  EXPECT_THAT(CSVMgr::getSingleton()->versions, ElementsAre(0, 0, 3, 0, 0, 6));
  EXPECT_EQ(writable.read("main.dat"), std::string(8, '\0') + "\3\0\0\0"s + std::string(8, '\0') + "\6\0\0\0"s);
  for (const char* file : {"player.cfg", "build.cfg", "townhall.cfg", "configval.cfg"}) {
    EXPECT_TRUE(logged("the table "s + file + " kept from the server cannot be used")) << file;
  }
}

// The parameter is the art set noted by the last run: nothing noted, another set, or the same one.
class ArtSetOfLastRun : public Tables, public testing::WithParamInterface<std::optional<int>> {};

TEST_P(ArtSetOfLastRun, ClearsTheVersionsOnlyWhenItWasAnother) {
  writePropertyList("ResConfig.plist", "<key>RES_TYPE</key><string>1</string>");
  writable.write("main.dat", std::string(24, '\1'));
  if (GetParam()) engine::preferences().setInt("res_type", *GetParam());
  EXPECT_TRUE(isArtSetOne());
  // An empty optional does not equal 0, so zeros are expected only where another set was noted. A
  // first run has nothing to compare with and keeps its versions.
  EXPECT_EQ(writable.read("main.dat"), std::string(24, GetParam() == 0 ? '\0' : '\1'));
  EXPECT_EQ(engine::preferences().getInt("res_type"), 1);
}
INSTANTIATE_TEST_SUITE_P(Tables, ArtSetOfLastRun, testing::Values(std::nullopt, 0, 1));

// Each part is kept to a byte, so 300 becomes 300 - 256 = 44. When the parts run out, reading
// starts again at the first: "1,2" gives 1, 2, 1.
TEST_F(Tables, ColoursWrapAroundMissingCommas) {
  writePropertyList("ResConfig.plist", R"(<key>full</key><string>300,128,0</string><key>grey</key><string>7</string>
                                          <key>two</key><string>1,2</string>)");
  const ResConfig& config = *ResConfig::getSingleton();
  EXPECT_EQ(config.getColorValue("full"), (engine::Color3{44, 128, 0}));
  EXPECT_EQ(config.getColorValue("grey"), (engine::Color3{7, 7, 7}));
  EXPECT_EQ(config.getColorValue("two"), (engine::Color3{1, 2, 1}));
  EXPECT_EQ(config.getColorValue("absent"), (engine::Color3{0, 0, 0}));
}

}  // namespace
}  // namespace kesh
