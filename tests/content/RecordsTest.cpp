/*
 * Builds a small output folder with two step records and checks which files keepOnlyRecorded()
 * removes when one record shrinks.
 */
#include <gmock/gmock.h>

#include "builder/core/Records.h"
#include "builder/core/Source.h"
#include "support/TempDir.h"

namespace content {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(Records, WhatNoStepWroteLastTimeIsRemovedWithTheFoldersItLeavesEmpty) {
  const support::TempDir build;
  const std::filesystem::path out = build.path() / "content";
  writeFile(out / "ccb/old.ccbi", "");
  writeFile(out / "Images/gone/a.png", "");
  writeFile(out / "loose.txt", "");
  writeFile(out / "ccb/kept.ccbi", "");
  // Recorded before strings.plist exists, so that file is vouched for by texts.txt alone.
  writeRecord(build.path() / "layouts.txt", out);
  writeFile(out / "strings.plist", "");
  build.write("texts.txt", "strings.plist\n");

  const std::vector<std::filesystem::path> records{build.path() / "layouts.txt", build.path() / "texts.txt"};
  EXPECT_THAT(keepOnlyRecorded(out, records), IsEmpty());
  build.write("layouts.txt", "ccb/kept.ccbi\n");
  std::vector<std::filesystem::path> removed = keepOnlyRecorded(out, records);
  // The order of removal is not part of the promise; sorted by bytes, the capital of "Images"
  // comes before "ccb".
  std::ranges::sort(removed);
  EXPECT_THAT(removed, ElementsAre("Images/gone/a.png", "ccb/old.ccbi", "loose.txt"));
  EXPECT_TRUE(build.has("content/ccb/kept.ccbi"));
  EXPECT_TRUE(build.has("content/strings.plist"));
  EXPECT_FALSE(build.has("content/Images"));

  // Without the record of every step nothing can be known to be stale.
  EXPECT_THROW(keepOnlyRecorded(out, {build.path() / "absent.txt"}), std::runtime_error);
  // The missing record must be noticed before anything is deleted.
  EXPECT_TRUE(build.has("content/strings.plist"));
}

}  // namespace
}  // namespace content
