// Plays scripts with the driver, on the content as built or on a copy with one file cut short or taken away, and reads
// what the driver says, as the author of a script would.

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "support/Process.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

/// How a file of the content is damaged.
enum class Damage { None, CutInHalf, Gone };

struct Case {
  const char* file;
  Damage damage;
  const char* script;
  const char* failure;  ///< What the driver's last line says; empty when the script passes.
};

void PrintTo(const Case& play, std::ostream* out) { *out << play.script; }

class Drive : public testing::TestWithParam<Case> {
 protected:
  /// The driver's exit code and the line in which it names its failure.
  struct Outcome {
    int exitCode = 0;
    std::string failure;
  };

  Outcome play(const Case& play) {
    const fs::path content = play.damage == Damage::None ? fs::path(TOVRA_CONTENT_DIR) : damagedCopy(play);
    folder_.write("play.script", play.script);
    // The driver names its failure on the standard error.
    support::Process drive({"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>&1", TOVRA_DRIVE_PROGRAM, "--lenient", "--content",
                            content, "--data-dir", folder_.path() / "data", folder_.path() / "play.script"});
    Outcome outcome;
    while (const std::optional<std::string> line = drive.readLine()) {
      if (line->starts_with("tovra-drive: ")) outcome.failure = *line;
    }
    outcome.exitCode = drive.wait();
    return outcome;
  }

 private:
  /// The content as links to the built files, but for the damaged one.
  fs::path damagedCopy(const Case& play) const {
    const fs::path built(TOVRA_CONTENT_DIR);
    fs::path copy = folder_.path() / "content";
    fs::create_directories(copy);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(built)) {
      const fs::path twin = copy / fs::relative(entry.path(), built);
      entry.is_directory() ? void(fs::create_directories(twin)) : fs::create_symlink(entry.path(), twin);
    }
    const fs::path damaged = copy / play.file;
    fs::remove(damaged);
    if (play.damage == Damage::CutInHalf) {
      std::ifstream whole(built / play.file, std::ios::binary);
      const std::string bytes(std::istreambuf_iterator<char>(whole), {});
      std::ofstream(damaged, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    }
    return copy;
  }

  support::TempDir folder_;
};

TEST_P(Drive, SaysWhyTheScriptStops) {
  const Case& expected = GetParam();
  const Outcome outcome = play(expected);
  if (*expected.failure == '\0') {
    EXPECT_EQ(outcome.exitCode, 0) << outcome.failure;
    return;
  }
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_THAT(outcome.failure, HasSubstr(expected.failure));
  // At once, and not when its patience has run out.
  EXPECT_THAT(outcome.failure, Not(HasSubstr("not within")));
}

// Each command that waits or touches stops in the frame in which the game has ended, and says why.
INSTANTIATE_TEST_SUITE_P(
    WhenTheGameEnds, Drive,
    testing::Values(
        Case{"imgmgr.csv", Damage::CutInHalf, "wait-for MainUI\n",
             "play.script:1: wait-for: the game ended for a fault: the content cannot be used: the table imgmgr.csv "
             "is broken"},
        Case{"imgmgr.csv", Damage::CutInHalf, "follow-tutorial\n",
             "play.script:1: follow-tutorial: the game ended for a fault: the content cannot be used: the table "
             "imgmgr.csv is broken"},
        Case{"imgmgr.csv", Damage::CutInHalf, "wait-until game:ended == 1\nexpect game:fault 1\ntap 50%,50%\n",
             "play.script:3: tap: the game ended for a fault: the content cannot be used: the table imgmgr.csv"},
        Case{"map.bin", Damage::CutInHalf, "preset veteran\nwait-for MainUI\ntap MainUI.BtnAttack\nwait-for FightUI\n",
             "play.script:4: wait-for: the game ended for a fault: the content cannot be used: the campaign map "
             "map.bin is missing or broken"},
        Case{"", Damage::None,
             "preset veteran\nwait-for MainUI\nback\nwait 0.5\ntap MessageUI.BtnOK\nwait-for MainUI\n",
             "play.script:6: wait-for: the game has ended"}));

// Without the shop's menu the tutorial once started its step again and again, and kept a pupil playing for ever. An
// absent layout now ends the game, and the pupil says so before it judges where the tutorial has been.
INSTANTIATE_TEST_SUITE_P(WhenTheTutorialCannotGoOn, Drive,
                         testing::Values(Case{"ccb/shop_menu.ccbi", Damage::Gone, "follow-tutorial\n",
                                              "play.script:1: follow-tutorial: the game ended for a fault: the content "
                                              "cannot be used: the layout ccb/shop_menu.ccbi is not there"}));

// No phone reports a finger off its screen, and such a finger once reached the base under a form. The fingers of a
// pinch start 100 points either side of its middle, on a screen 960 points wide.
INSTANTIATE_TEST_SUITE_P(WhenAFingerWouldLeaveTheScreen, Drive,
                         testing::Values(Case{"", Damage::None, "preset veteran\nwait-for MainUI\npinch 0.6 95%,50%\n",
                                              "play.script:3: pinch: a finger of the pinch would lie off the screen"},
                                         Case{"", Damage::None, "preset veteran\nwait-for MainUI\npinch 1.5 85%,50%\n",
                                              "play.script:3: pinch: a finger of the pinch would lie off the screen"},
                                         Case{"", Damage::None,
                                              "preset veteran\nwait-for MainUI\npinch 0.6 85%,50%\npinch 1.5 80%,2%\n",
                                              ""}));

// A slow attempt fails when its time has come and not before, and the outcomes are used up one attempt each: the
// purchase's retry fails at once, and its third attempt goes through.
INSTANTIATE_TEST_SUITE_P(
    WhenTheNetworkIsAPhones, Drive,
    testing::Values(Case{"", Damage::None,
                         "preset veteran\nwait-for MainUI\nwait 1\nnetwork next slow:20 fail\ntap MainUI.BtnAddShield\n"
                         "tap Shop.\"Two Days\"\nwait 19\nexpect logged:\"response failed\" 0\nwait 2\n"
                         "expect logged:\"response failed\" 2\nwait 5\nexpect logged:\"response failed\" 2\n",
                         ""},
                    Case{"", Damage::None, "wait-for MainUI\nnetwork next slow:5 lose\n",
                         "play.script:2: network: expected lose:S, slow:S or fail, not lose"}));

}  // namespace
