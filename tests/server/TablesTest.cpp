/*
 * Checks that the server refuses to start on damaged tables, names the file at fault, and does
 * without the one table that it can spare. Each test works on its own copy of the sample content,
 * which the fixture makes and removes. Damage goes in either under the cipher, through plain and
 * store, to reach the checks on rows, or straight into the stored bytes. refusal then loads the
 * copy and gives the message.
 */
#include "server/world/Tables.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "Utils/codec/TableCipher.h"

namespace server {
namespace {

namespace fs = std::filesystem;

/// A copy of the sample content in which a test damages one table.
class ServerTables : public testing::Test {
 protected:
  ServerTables() {
    fs::create_directories(copy_);
    for (const fs::directory_entry& entry : fs::directory_iterator(TOVRA_CONTENT_DIR)) {
      if (entry.is_regular_file()) fs::copy_file(entry.path(), copy_ / entry.path().filename());
    }
  }
  // Needed between tests too: they share the path within one process, and copy_file fails on a
  // file that is already there.
  ~ServerTables() override { fs::remove_all(copy_); }

  std::string plain(const std::string& table) const {
    std::ifstream in(copy_ / table, std::ios::binary);
    return decryptData(std::string(std::istreambuf_iterator<char>(in), {})).value();
  }
  void store(const std::string& table, const std::string& text) const {
    // The stream is a temporary, so the file is flushed and closed before refusal reads it.
    std::ofstream(copy_ / table, std::ios::binary) << encryptData(text);
  }

  /// What the server says when it cannot start on the copy; empty when it can.
  std::string refusal() const {
    try {
      const Tables tables(copy_);
    } catch (const std::runtime_error& failure) {
      // Takes runtime errors alone as a refusal; another kind of exception fails the test.
      return failure.what();
    }
    return "";
  }

  const fs::path copy_ = fs::temp_directory_path() / ("tables-" + std::to_string(::getpid()));
};

TEST_F(ServerTables, RefuseToStartOnARowThatDoesNotMatchItsHeaderAndNameTheFile) {
  struct Case {
    const char* table;
    std::string (*damage)(std::string);
    const char* says;
  };
  const Case cases[] = {
      // As one garbled block of the header leaves it: every row has a cell more than the header has columns.
      {"townhall.cfg", [](std::string text) { return text.replace(text.find(','), 1, ";"); },
       "line 2 of the table * has 21 cells, and its header 20"},
      {"build.cfg", [](std::string text) { return text.insert(text.find('\n', text.find('\n') + 1), ",7"); },
       "line 2 of the table * has 42 cells, and its header 41"},
      {"player.cfg", [](std::string text) { return text.replace(text.rfind(','), 1, ""); },
       "of the table * has 42 cells, and its header 43"},
      {"heroskill.cfg", [](std::string text) { return text.replace(text.find('\n') + 2, 1, "\x01"); },
       "line 2 of the table * holds bytes that are no text"},
      {"achievement.cfg", [](std::string text) { return text.replace(text.find('\n') + 1, 1, "\xC3"); },
       "line 2 of the table * holds bytes that are no text"},
  };
  for (const Case& damaged : cases) {
    const std::string intact = plain(damaged.table);
    store(damaged.table, damaged.damage(intact));
    const std::string named = (copy_ / damaged.table).string();
    std::string says = damaged.says;
    // The star stands for the path, which contains the process id and is known only at run time.
    says.replace(says.find('*'), 1, named);
    EXPECT_THAT(refusal(), testing::HasSubstr(says)) << damaged.table;
    // Restored so that the next case has one damaged table; the check after the loop shows that
    // the copy loads again.
    store(damaged.table, intact);
  }
  EXPECT_EQ(refusal(), "");
}

TEST_F(ServerTables, RefuseToStartOnATableWithAChangedByteOrCutShortWhereverThatIs) {
  constexpr int kDrawsPerTable = 40;
  // A fixed seed, so that a failure comes back at the same draw.
  std::mt19937 random(1230);
  for (const char* table : {"townhall.cfg", "build.cfg", "player.cfg", "heroskill.cfg", "pve.cfg", "achievement.cfg",
                            "experience_levels.cfg", "configval.cfg"}) {
    std::ifstream in(copy_ / table, std::ios::binary);
    const std::string whole(std::istreambuf_iterator<char>(in), {});
    for (int draw = 0; draw < kDrawsPerTable; ++draw) {
      std::string damaged = whole;
      const std::size_t at = std::uniform_int_distribution<std::size_t>(0, whole.size() - 1)(random);
      // Even draws change a byte and odd ones cut the file. The XOR value starts at 1, as 0 would
      // change nothing.
      if (draw % 2 == 0) {
        // Any change of a byte: one into another letter of Base64 garbles a whole cipher block.
        damaged[at] = static_cast<char>(damaged[at] ^ std::uniform_int_distribution(1, 255)(random));
      } else {
        // `at` is below the size, so at least one byte goes; 0 leaves an empty file.
        damaged.resize(at);
      }
      std::ofstream(copy_ / table, std::ios::binary) << damaged;
      EXPECT_THAT(refusal(), testing::HasSubstr((copy_ / table).string()))
          << table << (draw % 2 ? " cut to " : " at ") << at;
    }
    std::ofstream(copy_ / table, std::ios::binary) << whole;
  }
  EXPECT_EQ(refusal(), "");
}

TEST_F(ServerTables, PlayWithoutAchievementsWhenTheirTableIsNotThere) {
  fs::remove(copy_ / "achievement.cfg");
  const Tables tables(copy_);
  EXPECT_TRUE(tables.achievements.empty());
  EXPECT_FALSE(tables.buildings.empty());
  EXPECT_EQ(tables.pushed.size(), 6u);

  // The achievements are still missing here, yet the message names this table: it is required and
  // they are not.
  fs::remove(copy_ / "pve.cfg");
  EXPECT_THAT(refusal(), testing::HasSubstr("cannot read the table " + (copy_ / "pve.cfg").string()));
}

}  // namespace
}  // namespace server
