#include <gmock/gmock.h>

#include <random>
#include <string>

#include "helpers/Files.h"
#include "kesh/data/BaseCSV.h"
#include "support/EngineTest.h"

namespace kesh {
namespace {

/// Keeps every cell of every row, so that two loads can be compared whole.
class EveryCell : public BaseCSV {
 public:
  std::string cells;

 private:
  void onLoadEnd() override {
    // Wider than any table; a cell that is not there reads as empty in both loads alike.
    constexpr int kColumns = 64;
    for (int row = 0; row < getHeight(); ++row) {
      for (int column = 0; column < kColumns; ++column) cells.append(get(column, row)) += '|';
      cells += '\n';
    }
  }
};

/// The sample's tables, each damaged at random: a byte turned over, or the file cut at a drawn length.
class DamagedTables : public support::EngineTest {
 protected:
  static std::string intact(const std::string& name) {
    return readWholeFile(std::string(TOVRA_CONTENT_DIR) + '/' + name).value();
  }
};

TEST_F(DamagedTables, AreRefusedAndNamedWhereverTheDamageLies) {
  constexpr int kDrawsPerTable = 200;
  const char* const names[] = {"achievement.cfg", "build.cfg",  "building_info.cfg", "experience_levels.cfg",
                               "heroskill.cfg",   "player.cfg", "pve.cfg",           "townhall.cfg",
                               "aniobj.csv",      "guide.csv",  "imgmgr.csv"};
  std::mt19937 random(20261230);
  for (const std::string name : names) {
    const std::string whole = intact(name);
    content.write(name, whole);
    EveryCell reference;
    ASSERT_TRUE(reference.load(name)) << name;

    for (int draw = 0; draw < kDrawsPerTable; ++draw) {
      std::string damaged = whole;
      const std::size_t at = std::uniform_int_distribution<std::size_t>(0, whole.size() - 1)(random);
      const bool flip = draw % 2 == 0;
      if (flip) {
        // Any change of a byte of an enciphered table garbles a whole cipher block, or leaves the stored form; a plain
        // one is held to its bytes being text, which a byte with every bit turned over never is.
        const int mask = name.ends_with(".cfg") ? std::uniform_int_distribution(1, 255)(random) : 0xFF;
        damaged[at] = static_cast<char>(damaged[at] ^ mask);
      } else {
        damaged.resize(at);
      }
      content.write(name, damaged);
      complaints.clear();
      EveryCell table;
      const std::string what = name + (flip ? " with byte " : " cut to ") + std::to_string(at);
      if (!table.load(name)) {
        EXPECT_THAT(complaints, testing::ElementsAre(testing::HasSubstr(name))) << what;
        continue;
      }
      // A plain table cut just after a line break is a shorter whole one, and reads as the rows before the cut.
      const bool cutAtALineBreak = !flip && !name.ends_with(".cfg") && damaged.ends_with('\n');
      EXPECT_TRUE(cutAtALineBreak && reference.cells.starts_with(table.cells)) << what << " is read as it is";
    }
  }
  EXPECT_THAT(engine::director().fault(), testing::StartsWith("the content cannot be used: the table "));
}

}  // namespace
}  // namespace kesh
