#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

#include "server/state/Database.h"
#include "server/state/Store.h"
#include "support/TempDir.h"

namespace server {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

constexpr const char* kFiles[] = {"state.db", "state.db-wal", "state.db-shm"};

/// A database as a server leaves it when it is stopped without closing it: most of it in the file, the latest
/// battles in the write-ahead log beside it.
class DamagedDatabase : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    sound_ = new support::TempDir;
    const fs::path file = sound_->path() / "made" / "state.db";
    fs::create_directories(file.parent_path());
    {
      Store closed(file);
      addBattles(closed, 0, 300);
    }
    Store open(file);
    addBattles(open, 300, 60);
    for (const char* name : kFiles) fs::copy_file(file.parent_path() / name, sound_->path() / name);
  }

  static void TearDownTestSuite() {
    delete sound_;
    sound_ = nullptr;
  }

  static void addBattles(Store& store, int64_t first, int64_t count) {
    for (int64_t id = first + 1; id <= first + count; ++id) {
      store.add({.id = id, .attacker = id % 7, .defender = id % 5, .result = "stars", .detail = std::string(400, 'x')});
      store.bind("device " + std::to_string(id), id);
    }
  }

  /// A copy of the sound files in a folder of its own.
  fs::path copy(const std::string& name) const {
    const fs::path folder = scratch_.path() / name;
    fs::create_directories(folder);
    for (const char* file : kFiles) fs::copy_file(sound_->path() / file, folder / file);
    return folder / "state.db";
  }

  /// Reads every row of every table, through the indexes too; throws where a page cannot be read.
  static void readAll(const fs::path& file) {
    Database database(file, "");
    for (const char* sql : {"SELECT count(*), sum(length(detail)) FROM battles",
                            "SELECT count(*) FROM battles INDEXED BY battles_by_attacker WHERE attacker >= 0",
                            "SELECT count(*) FROM battles INDEXED BY battles_by_defender WHERE defender >= 0",
                            "SELECT count(*), sum(length(digest)) FROM logins", "SELECT count(*) FROM players"}) {
      database.run(sql);
    }
  }

  static support::TempDir* sound_;
  support::TempDir scratch_;
};

support::TempDir* DamagedDatabase::sound_ = nullptr;

void cut(const fs::path& file, uintmax_t length) { fs::resize_file(file, length); }

void flip(const fs::path& file, uintmax_t at) {
  std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
  stream.seekg(static_cast<std::streamoff>(at));
  const char byte = static_cast<char>(stream.get() ^ 0xff);
  stream.seekp(static_cast<std::streamoff>(at));
  stream.put(byte);
}

TEST_F(DamagedDatabase, ACutFileIsRefusedAtItsOpeningNamingIt) {
  // The schema is on the first pages, so a file cut further on opens as it did and fails only the reads that reach
  // the pages it lost.
  for (const uintmax_t length : {uintmax_t{26943}, uintmax_t{48674}, uintmax_t{59092}}) {
    const fs::path file = copy("cut" + std::to_string(length));
    cut(file, length);
    try {
      const Store store(file);
      ADD_FAILURE() << "a file cut at " << length << " bytes opens";
    } catch (const std::runtime_error& refused) {
      EXPECT_THAT(refused.what(), HasSubstr("cannot use the database " + file.string() + ": ")) << length;
    }
  }
}

TEST_F(DamagedDatabase, AnAbsentOrEmptyFileIsANewDatabase) {
  for (const bool empty : {false, true}) {
    const fs::path file = scratch_.path() / (empty ? "empty.db" : "absent.db");
    if (empty) std::ofstream{file};
    Store store(file);
    EXPECT_EQ(store.highestUid(), 0) << file;
    store.bind("a device", 1);
    EXPECT_EQ(store.playerBoundTo("a device"), 1) << file;
  }
}

/// Each of the three files deleted, emptied, cut at a drawn length or with a drawn byte turned over: the database
/// opens and every row of it can be read, or the opening names the file. A turned byte that changes only what a row
/// holds is not damage that the file shows.
TEST_F(DamagedDatabase, AnyDamageOpensSoundOrIsRefusedNamingTheFile) {
  std::mt19937_64 draw(20261230);
  int refused = 0;
  constexpr int kDamages = 240;
  for (int i = 0; i < kDamages; ++i) {
    const fs::path file = copy("damage" + std::to_string(i));
    const fs::path damaged = file.parent_path() / kFiles[draw() % std::size(kFiles)];
    const uintmax_t size = fs::file_size(damaged);
    std::string damage;
    switch (draw() % 4) {
      case 0:
        fs::remove(damaged);
        damage = "deleted";
        break;
      case 1:
        cut(damaged, 0);
        damage = "emptied";
        break;
      case 2: {
        const uintmax_t length = draw() % size;
        cut(damaged, length);
        damage = "cut at " + std::to_string(length);
        break;
      }
      default: {
        const uintmax_t at = draw() % size;
        flip(damaged, at);
        damage = "byte " + std::to_string(at) + " turned over";
      }
    }
    const std::string what = damaged.filename().string() + ' ' + damage;
    try {
      const Store store(file);
    } catch (const std::runtime_error& failure) {
      ++refused;
      EXPECT_THAT(failure.what(), HasSubstr("cannot use the database " + file.string() + ": ")) << what;
      continue;
    }
    EXPECT_NO_THROW(readAll(file)) << what << " opens, and cannot be read";
  }
  // Both outcomes are drawn, or the test shows nothing.
  EXPECT_GT(refused, 0);
  EXPECT_LT(refused, kDamages);
}

}  // namespace
}  // namespace server
