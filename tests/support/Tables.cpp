/*
 * Holds default game tables as text and loads them into the kesh singletons. The building, troop
 * and town-hall texts are merged cell by cell in three file-wide LayeredTable objects, which the
 * amend functions change and then install whole, so amendments pile up until the defaults are
 * restored. Experience levels and achievements have no such copy and go through installTable(),
 * which passes on a single text. Both ways use parse() to split text into trimmed cells and
 * joined() to write the plain lines that reloadFromMem() gets.
 */
#include "support/Tables.h"

#include <algorithm>
#include <map>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kesh/data/AchievementInfo.h"
#include "kesh/data/BuildingMgr.h"
#include "kesh/data/ExperienceLevels.h"
#include "kesh/data/PersonMgr.h"
#include "kesh/data/TownhallLevelInfo.h"

namespace support {
namespace {

// clang-format off
constexpr std::string_view kBuildings[] = {
R"(
  ID,    Name,       ResName,     BuildingType, BuildingWidth, BuildTimeM, BuildResource, BuildCost, TownHallLevel, Hitpoints, Exp
  10101, Cannon,     cannon1,     3,            3,             1,          Gold,          200,       1,             400,       5
  10102, Cannon,     cannon2,     3,            3,             10,         Gold,          1000,      2,             500,       10
  10201, Tower,      watchtower1, 6,            3,             5,          Gold,          500,       2,             400,       5
  10301, Wall,       wall1,       5,            1,             0,          Gold,          50,        1,             300,       0
  10302, Wall,       wall2,       5,            1,             0,          Gold,          500,       2,             500,       0
  10401, Mortar,     bombard1,    11,           3,             30,         Gold,          4000,      3,             400,       20
  10601, Ballista,   ballista1,   7,            3,             30,         Gold,          4000,      3,             800,       20
  10801, Lens,       lens1,       3,            3,             30,         Gold,          4000,      3,             600,       20
  20101, Town Hall,  hall1,       0,            4,             0,          Gold,          0,         0,             1500,      0
  20102, Town Hall,  hall2,       0,            4,             5,          Gold,          1000,      1,             1600,      20
  20103, Town Hall,  hall3,       0,            4,             60,         Gold,          4000,      2,             1800,      40
  20201, Hut,        hut1,        0,            2,             0,          Diamonds,      250,       1,             250,       0
  20301, Well,       well1,       8,            3,             1,          Gold,          150,       1,             400,       5
  20302, Well,       well2,       8,            3,             5,          Gold,          300,       1,             450,       10
  20401, Vat,        vat1,        4,            3,             1,          Gold,          300,       1,             400,       5
  20402, Vat,        vat2,        4,            3,             10,         Gold,          750,       2,             600,       10
  20501, Mine,       mine1,       1,            3,             1,          Elixir,        150,       1,             400,       5
  20502, Mine,       mine2,       1,            3,             5,          Elixir,        300,       1,             450,       10
  20601, Treasury,   treasury1,   4,            3,             1,          Elixir,        300,       1,             400,       5
  20602, Treasury,   treasury2,   4,            3,             10,         Elixir,        750,       2,             600,       10
  30101, Camp,       camp1,       0,            5,             5,          Elixir,        250,       1,             400,       5
  30102, Camp,       camp2,       0,            5,             30,         Elixir,        2500,      2,             500,       10
  30201, Barracks,   barracks1,   2,            3,             1,          Elixir,        200,       1,             250,       5
  30202, Barracks,   barracks2,   2,            3,             10,         Elixir,        1000,      1,             300,       10
  30301, Laboratory, lab1,        2,            3,             30,         Elixir,        2000,      2,             250,       20
  30302, Laboratory, lab2,        2,            3,             60,         Elixir,        5000,      3,             300,       30
  30501, Keep,       keep1,       12,           3,             0,          Gold,          0,         1,             1000,      0
  30502, Keep,       keep2,       12,           3,             10,         Gold,          5000,      2,             1200,      10
  30601, Shrine,     shrine1,     13,           3,             10,         Gold,          5000,      3,             250,       10
  50101, Bomb,       trap_pot,    9,            1,             0,          Gold,          400,       2,             1,         0
  50201, Spring,     trap_spring, 9,            1,             0,          Gold,          1000,      2,             1,         0
  50301, Rocket,     trap_rocket, 9,            1,             0,          Gold,          1000,      3,             1,         0
  50401, Big Bomb,   trap_cache,  9,            2,             0,          Gold,          2000,      3,             1,         0
  60101, Fountain,   deco601,     10,           2,             0,          Diamonds,      100,       1,             1,         0
  60801, Flowers,    deco608,     10,           1,             0,          Elixir,        100,       1,             1,         0
  90001, Oak,        obstacle1,   10,           2,             1,          Elixir,        100,       0,             1,         3
  90007, Bush,       obstacle7,   10,           1,             0,          Gold,          50,        0,             1,         1)",
R"(
  ID,    AttackRange, MinAttackRange, AttackSpeed, Damage, AirTargets, GroundTargets, cannonframenums, cannonmainframe
  10101, 600,         0,              1000,        10,     0,          1,             2,               1
  10102, 600,         0,              1000,        20,     0,          1,             2,               1
  10201, 700,         0,              1000,        10,     1,          1,             0,               0
  10401, 800,         400,            5000,        4,      0,          1,             0,               0
  10601, 700,         0,              1000,        80,     1,          0,             0,               0
  10801, 400,         0,              1500,        10,     1,          1,             2,               1
  30601, 1000,        0,              0,           0,      0,          0,             0,               0
  50101, 150,         0,              0,           20,     0,          1,             0,               0
  50201, 100,         0,              0,           0,      0,          1,             0,               0
  50301, 300,         0,              0,           100,    1,          0,             0,               0
  50401, 200,         0,              0,           150,    0,          1,             0,               0)",
R"(
  ID,    soldierTower, soldierNumsTower, soldierY1
  10201, 10201,        1,                233)",
R"(
  ID,    MaxStoredGold, MaxStoredElixir, ProducesResource, ResourcePerHour, ResourceMax, HousingSpace, frameNums
  20101, 1000,          1000,            ,                 0,               0,           0,            0
  20102, 1000,          1000,            ,                 0,               0,           0,            0
  20103, 1000,          1000,            ,                 0,               0,           0,            0
  20301, 0,             0,               Elixir,           360,             500,         0,            4
  20302, 0,             0,               Elixir,           720,             1000,        0,            4
  20401, 0,             2000,            ,                 0,               0,           0,            0
  20402, 0,             10000,           ,                 0,               0,           0,            0
  20501, 0,             0,               Gold,             360,             500,         0,            6
  20502, 0,             0,               Gold,             720,             1000,        0,            6
  20601, 2000,          0,               ,                 0,               0,           0,            0
  20602, 10000,         0,               ,                 0,               0,           0,            0
  30101, 0,             0,               ,                 0,               0,           20,           0
  30102, 0,             0,               ,                 0,               0,           30,           0
  30201, 0,             0,               ,                 0,               0,           20,           0
  30202, 0,             0,               ,                 0,               0,           25,           0
  30502, 0,             0,               ,                 0,               0,           10,           0)"};

// The layers are applied in order, and a "*" row fills only the rows that exist by then, so the
// two "*" layers must stay last. Fighter 10101, for example, gets its Speed of 24 from the second
// layer and its AttackSpeed of 1000 from the fourth. The third layer adds columns for the two Hero
// rows alone, and the other troops get empty cells there.
constexpr std::string_view kTroops[] = {
R"(
  ID,    Name,        ResID,     HousingSpace, BarrackLevel, TrainingTime, TrainingCost, LaboratoryLevel, UpgradeTimeH, UpgradeCost
  10101, Fighter,     person001, 1,            1,            20,           25,           0,               0,            0
  10102, Fighter,     person001, 1,            1,            20,           40,           1,               1,            1000
  10103, Fighter,     person001, 1,            1,            20,           60,           2,               2,            5000
  10201, Archer,      person002, 1,            2,            25,           50,           0,               0,            0
  10202, Archer,      person002, 1,            2,            25,           80,           1,               2,            2000
  10301, Looter,      person003, 1,            3,            30,           25,           0,               0,            0
  10401, Giant,       person004, 5,            4,            120,          500,          0,               0,            0
  10501, Wall Bomber, person005, 2,            5,            120,          1000,         0,               0,            0
  10601, Air Bomber,  person006, 5,            6,            300,          2000,         0,               0,            0
  10701, Mage,        person007, 4,            7,            300,          1500,         0,               0,            0
  10801, Healer,      person008, 10,           8,            600,          5000,         0,               0,            0
  10901, Dragon,      person009, 20,           9,            900,          10000,        0,               0,            0
  11001, Knight,      person010, 20,           10,           900,          10000,        0,               0,            0
  20201, Villager,    person012, 0,            0,            0,            0,            0,               0,            0
  30101, Hero,        person011, 0,            0,            0,            0,            0,               0,            0
  30102, Hero,        person011, 0,            0,            0,            0,            0,               0,            0)",
R"(
  ID,    Speed, Hitpoints, AttackRange, Damage, AttackTarget, PreferedTargetDamageMod, IsFlying, AirTargets, GroundTargets
  10101, 24,    40,        40,          10,     0,            1,                       0,        0,          1
  10102, 24,    50,        40,          12,     0,            1,                       0,        0,          1
  10103, 24,    60,        40,          15,     0,            1,                       0,        0,          1
  10201, 24,    20,        560,         8,      0,            1,                       0,        1,          1
  10202, 24,    25,        560,         10,     0,            1,                       0,        1,          1
  10301, 36,    25,        40,          10,     3,            2,                       0,        0,          1
  10401, 18,    300,       40,          10,     1,            1,                       0,        0,          1
  10501, 36,    20,        40,          10,     2,            40,                      0,        0,          1
  10601, 12,    150,       0,           25,     1,            1,                       1,        0,          1
  10701, 24,    80,        480,         50,     0,            1,                       0,        1,          1
  10801, 24,    500,       480,         -30,    0,            1,                       1,        0,          1
  10901, 18,    2000,      320,         100,    0,            1,                       1,        1,          1
  11001, 18,    3000,      40,          200,    0,            1,                       0,        0,          1
  20201, 18,    10,        0,           0,      0,            0,                       0,        0,          0
  30101, 24,    1000,      40,          100,    0,            1,                       0,        0,          1
  30102, 24,    1200,      40,          120,    0,            1,                       0,        0,          1)",
R"(
  ID,    needexp, needtownhall, baseexp, recoverhp
  30101, 100,     1,            30,      6
  30102, 200,     3,            30,      6)",
R"(
  ID, TrainingResource, AttackSpeed, shootTime, dir, frames0, frames1, frames3, frames4
  *,  Elixir,           1000,        250,       3,   4,       6,       4,       4)",
R"(
  ID, frames0Time, frames1Time, frames3Time, frames4Time
  *,  100,         90,          120,         130)"};

// The key here is the Name column, since LayeredTable takes whichever column comes first in a
// layer. Both layers list keys 1 to 3, so they merge into three rows: row 2 ends up with Barrack 2
// from the first and Wall 25 from the second.
constexpr std::string_view kTownhall[] = {
R"(
  Name, Troop-Housing, Elixir-Storage, Gold-Storage, Elixir-Pump, Gold-Mine, Barrack, Worker-Building, Laboratory
  1,    1,             1,              1,            1,           1,         1,       5,               0
  2,    2,             2,              2,            2,           2,         2,       5,               1
  3,    2,             2,              2,            3,           3,         2,       5,               1)",
R"(
  Name, Cannon, Wall, Archer-Tower, Wizard-Tower, Air-Defense, Mortar, HeroAltar, bomb, flybomb, spring, bigbomb
  1,    2,      5,    0,            0,            0,           0,      0,         0,    0,       0,      0
  2,    2,      25,   1,            0,            0,           0,      0,         2,    0,       1,      0
  3,    3,      50,   2,            1,            1,           1,      1,         2,    1,       2,      1)"};

// One plain text is enough here, as no amend function changes this table. Its rows reach the
// loader in the order written.
constexpr std::string_view kExperience = R"(
  Name, ExpPoints
  1,    100
  2,    200
  3,    300
  4,    1000000)";

// Cells are split at every comma, with no quoting, so an INFO text must not contain one. The
// blanks inside a cell, as in "Treasury level 2", are kept. VAL has to agree with the number that
// INFO mentions, where it mentions one: level 2 of Coffers says 5 in both.
constexpr std::string_view kAchievements = R"(
  ID,  LEVEL, NAME,    INFO,              EXP, GEM, VAL
  100, 1,     Coffers, Treasury level 2,  10,  2,   2
  101, 2,     Coffers, Treasury level 5,  20,  5,   5
  102, 3,     Coffers, Treasury level 6,  30,  10,  6
  300, 1,     Hall,    Town hall level 3, 10,  5,   3
  400, 1,     Tidy,    Clear 5 obstacles, 10,  5,   5
  900, 1,     Keep,    Rebuild the keep,  10,  5,   2)";
// clang-format on

constexpr std::string_view kEveryRow = "*";

using Cells = std::vector<std::string>;

// Strips spaces only; a tab would stay part of the cell. A text of nothing but spaces gives the
// empty string, which is also how parse() recognises a blank line.
std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  // Both positions are inclusive, hence the + 1: in "  10 " the first is 2 and the last is 3, so
  // two characters are taken.
  return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The header is not treated specially: it is simply row 0. Rows may differ in length, and the
// callers decide what a short or long one means. Each row returned has at least one cell.
std::vector<Cells> parse(std::string_view text) {
  std::vector<Cells> rows;
  std::istringstream lines{std::string(text)};
  for (std::string line; std::getline(lines, line);) {
    // A raw string that opens with a line break yields an empty first line. Skipping it is what
    // makes the header land at index 0.
    if (trimmed(line).empty()) continue;
    Cells& row = rows.emplace_back();
    // std::getline yields no cell after a final separator, so "1," alone would give one cell. With
    // the added comma it becomes "1,,", which gives "1" and an empty cell, while "1" still gives
    // just one.
    std::istringstream cells(line + ',');
    for (std::string cell; std::getline(cells, cell, ',');) row.push_back(trimmed(cell));
  }
  return rows;
}

// Turns cells into one line of text, with the last comma replaced by the line break: "1" and "100"
// become "1,100\n". It is a template because it gets both the sorted set of column names and
// vectors of cells. The range must hold at least one cell, or there is no last character to
// replace.
template <typename Range>
std::string joined(const Range& cells) {
  std::string line;
  for (const std::string& cell : cells) line += cell + ',';
  line.back() = '\n';
  return line;
}

/// A table put together from texts that each give some cells of some rows.
class LayeredTable {
 public:
  // Later layers win: a cell given twice keeps the value from the last layer that names it.
  explicit LayeredTable(std::span<const std::string_view> layers) {
    for (const std::string_view layer : layers) add(layer);
  }

  // Merges one text into the table. Its first line names the columns, and the first cell of each
  // further line picks the row. Cells in columns that the text does not name keep their values, so
  // an amendment need only give the key and what changes.
  void add(std::string_view layer) {
    const std::vector<Cells> lines = parse(layer);
    // A text without a single non-blank line makes at() throw std::out_of_range.
    const Cells& header = lines.at(0);
    // A column name not seen before widens the whole table; rows that get no value for it are
    // installed with an empty cell.
    columns_.insert(header.begin(), header.end());
    for (const Cells& line : std::span(lines).subspan(1)) {
      // Makes the row if it is new and stores the key as a cell too, because the copying below
      // starts at column 1 and would leave the key column empty. A "*" line makes no row, so on an
      // empty table it does nothing.
      if (line[0] != kEveryRow) rows_[line[0]][header[0]] = line[0];
      // Walking all the rows serves both kinds of line: a key matches one row, "*" matches each of
      // them. With "ID,Hitpoints" as header, the line "*,1" sets Hitpoints to 1 everywhere and
      // leaves the IDs alone.
      for (auto& [key, row] : rows_) {
        if (line[0] != key && line[0] != kEveryRow) continue;
        // A line that stops short leaves the remaining cells as they were, but an empty cell that
        // is written out overwrites the old value. A line longer than the header makes
        // header.at(i) throw.
        for (std::size_t i = 1; i < line.size(); ++i) row[header.at(i)] = line[i];
      }
    }
  }

  // Writes the merged table as one text and loads it. Columns come out sorted by name and rows
  // sorted by key as text, not in the order of the layers, so a key "10" would come before "2".
  void installInto(kesh::BaseCSV& table) {
    std::string text = joined(columns_);
    for (auto& [key, row] : rows_) {
      Cells cells;
      // Indexing adds an empty cell where the row has none, so each line is as long as the header.
      // The Hut, 20201, is not in the attack layer and so gets an empty AttackRange. This
      // insertion is why the rows are not const here.
      for (const std::string& column : columns_) cells.push_back(row[column]);
      text += joined(cells);
    }
    // A failed load marks the running test as failed but lets it go on.
    EXPECT_TRUE(table.reloadFromMem(text, false));
  }

 private:
  // Each column named by any layer so far, once. Together with rows_ it only grows; going back to
  // fewer columns takes a new LayeredTable.
  std::set<std::string> columns_;
  // Row key, then column name, then the cell as text. A row may lack columns until installInto()
  // fills the gaps.
  std::map<std::string, std::map<std::string, std::string>> rows_;
};

// The working copies behind the amend functions. They last for the whole process, so an amendment
// outlives the test that made it unless installDefaultTables() or forgetAmendments() runs in
// between.
LayeredTable buildings(kBuildings);
LayeredTable troops(kTroops);
LayeredTable townhall(kTownhall);

}  // namespace

// Rebuilds the three working copies before installing them, so earlier amendments are dropped from
// both the copies and the singletons. A test that amends a table should therefore call this first
// and amend afterwards.
void installDefaultTables() {
  (buildings = LayeredTable(kBuildings)).installInto(*kesh::BuildingMgr::getSingleton());
  (troops = LayeredTable(kTroops)).installInto(*kesh::PersonMgr::getSingleton());
  (townhall = LayeredTable(kTownhall)).installInto(*kesh::TownhallLevelInfo::getSingleton());
  // These two are loaded straight from their constants, with nothing to reset.
  installTable(*kesh::ExperienceLevels::getSingleton(), kExperience);
  installTable(*kesh::AchievementInfo::getSingleton(), kAchievements);
}

// Keeps rows and columns in the order written, unlike LayeredTable, and gives "*" no special
// meaning. It also bypasses the working copies: if it replaces the building table, the next
// amendBuildings() installs the layered one over it.
void installTable(kesh::BaseCSV& table, std::string_view text) {
  std::string plain;
  std::vector<Cells> rows = parse(text);
  // A text with no rows gives 0 columns, skips the loop and hands the loader an empty text.
  const std::size_t columns = rows.empty() ? 0 : rows.front().size();
  for (Cells& row : rows) {
    // Rows are only ever lengthened. Under the header "skillid,cd" the row "1000101" becomes
    // "1000101," with an empty second cell, while a row with too many cells keeps them, so that
    // the loader sees the mismatch.
    row.resize(std::max(row.size(), columns));
    plain += joined(row);
  }
  // The text is printed as the loader got it, after trimming and padding, to show which row is
  // off.
  EXPECT_TRUE(table.reloadFromMem(plain, false)) << "a table whose rows do not match its header:\n" << plain;
}

// Adds to what earlier calls left: after one call sets the Hitpoints of 10101 to 1, a second that
// changes only its Damage installs both changes. The whole table is reloaded each time, not just
// the rows named.
void amendBuildings(std::string_view text) {
  buildings.add(text);
  buildings.installInto(*kesh::BuildingMgr::getSingleton());
}

// A "*" line reaches the Villager and Hero rows as well as the trainable troops, since they share
// this table.
void amendTroops(std::string_view text) {
  troops.add(text);
  troops.installInto(*kesh::PersonMgr::getSingleton());
}

// Rows are keyed by Name, the town-hall level: "Name,Cannon\n1,4" raises the Cannon cell of level
// 1 from 2 to 4 and leaves its Wall cell at 5.
void amendTownhall(std::string_view text) {
  townhall.add(text);
  townhall.installInto(*kesh::TownhallLevelInfo::getSingleton());
}

// Resets only the working copies. The singletons keep what was last installed, until the next
// amend call installs the defaults plus its own text.
void forgetAmendments() {
  buildings = LayeredTable(kBuildings);
  troops = LayeredTable(kTroops);
  townhall = LayeredTable(kTownhall);
}

}  // namespace support
