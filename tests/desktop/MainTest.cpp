#include <gmock/gmock.h>

#include <string>

#include "support/Process.h"
#include "support/TempDir.h"

namespace {

using testing::HasSubstr;

/// What `tovra` says before it finds no display to open its window on.
std::string saidBy(const std::string& flags) {
  support::Process tovra({"/bin/sh", "-c", "SDL_VIDEODRIVER=none " TOVRA_PROGRAM " " + flags + " 2>&1"});
  std::string said;
  while (const std::optional<std::string> line = tovra.readLine()) said += *line + '\n';
  EXPECT_NE(tovra.wait(), 0) << said;
  return said;
}

TEST(Tovra, WarnsOfAPresetThatCannotCount) {
  const support::TempDir played;
  const support::TempDir fresh;
  played.write("practice.db", "");
  const std::string inPlayed = " --data-dir " + played.path().string();
  const std::string inFresh = " --data-dir " + fresh.path().string();
  const struct {
    std::string flags;
    bool warns;
  } cases[] = {
      {"--preset veteran" + inPlayed, true},
      {"--preset new --server 127.0.0.1:9" + inFresh, true},
      {"--preset veteran" + inFresh, false},
      {inPlayed, false},
  };
  for (const auto& [flags, warns] : cases) {
    const std::string said = saidBy(flags);
    EXPECT_EQ(said.find("--preset is ignored") != std::string::npos, warns) << flags << ":\n" << said;
    EXPECT_THAT(said, HasSubstr("no display")) << flags;
  }
}

}  // namespace
