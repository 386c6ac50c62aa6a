/*
 * Checks that actions queued for saving stay on disk until the server answers them. normal.msg
 * holds a record for each unanswered action and normal1.msg their count. On the next start load()
 * finds them, a first login runs, and onProcLoad() queues them ahead of a second login. The last
 * test forks a game, kills it at varying moments and lets another process do the next start, with
 * progress counters in shared memory.
 */
#include "kesh/net/SavedActions.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <numeric>
#include <thread>

#include "Classes/kesh/net/WireTest.h"
#include "helpers/Files.h"
#include "helpers/TextHelpers.h"
#include "support/Loopback.h"

namespace kesh {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::StartsWith;

class UnsentActions : public WireTest {
 protected:
  UnsentActions() { state.versionChecked = true; }

  static std::string file(const char* name) { return readWholeFile(writableFilePath(name)).value_or("(missing)"); }

  static std::vector<std::string> onDisk() {
    std::vector<std::string> texts;
    for (const SavedAction& action : readSavedActions()) texts.push_back(action.params);
    return texts;
  }

  /// Goes through the boot scene's two logins, and returns what was sent between them.
  std::vector<std::string> resendAtStart() {
    if (!client.load()) return {};
    drain();
    client.onProcLoad();
    std::vector<std::string> sent = drain();
    EXPECT_THAT(sent.back(), StartsWith("ctrl=15&deviceid="));
    sent.pop_back();
    return sent;
  }
};

TEST_F(UnsentActions, AreOnDiskByteForByteUntilAnswered) {
  client.doHttpRequestPost("a.php", "ctrl=1", false, true, true);
  client.findUser();
  client.doHttpRequest("bb.php", "ctrl=22", false, true, true);
  const std::string second = "\0\0\0\0\6\0\0\0bb.php\7\0\0\0ctrl=22"s;
  // A record is a 4-byte flag, 1 for POST and 0 for GET, then the file name and the parameters,
  // each behind a 4-byte little-endian length: 5 for a.php, 6 for ctrl=1. findUser leaves no
  // record.
  EXPECT_EQ(file("normal.msg"), "\1\0\0\0\5\0\0\0a.php\6\0\0\0ctrl=1"s + second);
  EXPECT_EQ(file("normal1.msg"), "\2\0\0\0"s);

  answer();
  EXPECT_EQ(file("normal.msg"), second);
  drain();
  EXPECT_EQ(file("normal.msg") + file("normal1.msg"), "\0\0\0\0"s);
  EXPECT_FALSE(client.load());
  EXPECT_EQ(client.loadState, HttpClient::LOAD_EMPTY);
}

TEST_F(UnsentActions, GoOutAgainUnderTheNewSessionWhateverTheirLength) {
  const std::string battle = "ctrl=21&detail=" + std::string(200'000, 'A');
  writeSavedActions({{{true, "a.php", battle}, {false, "b.php", "ctrl=2"}}});
  ASSERT_TRUE(client.load());
  EXPECT_EQ(client.loadState, HttpClient::LOAD_PENDING);
  drain();

  // A request takes its session when it is queued, so the new one must be set before onProcLoad().
  // The saved text holds no session.
  state.myInfo.sessionId = 99;
  client.onProcLoad();
  EXPECT_EQ(client.loadState, HttpClient::LOAD_DONE);
  EXPECT_EQ(state.resendTotal, 2);
  EXPECT_TRUE(transport.calls.back().body.starts_with("uid=7&sid=99&handle=h/1&zlib=1&" + battle + "&systime="));
  EXPECT_EQ(readSavedCount(), 2);

  answer();
  EXPECT_EQ(transport.calls.back().method, engine::HttpMethod::Get);
  EXPECT_EQ(transport.calls.back().url,
            kBaseUrl + "b.php?uid=7&sid=99&handle=h/1&zlib=1&ctrl=2&systime=5000&msgnums=3"s);
  EXPECT_FALSE(logged("sid=99"));
  EXPECT_THAT(onDisk(), ElementsAre("ctrl=2"));
}

TEST_F(UnsentActions, OutlastLaterRequestsALostConnectionAndAReset) {
  writeSavedActions({{{true, "a.php", "ctrl=0"}}});
  client.updUserGameTime(1);  // A pause before the boot scene has looked for saved actions.
  // This answer must remove the record of time=1 and leave ctrl=0, which was saved before it.
  answer();
  client.updUserGameTime(2);
  fail(3);
  // Given up on the network, the game sends nothing before the next login, and what it does waits behind the rest.
  const std::size_t sent = transport.calls.size();
  client.updUserGameTime(3);
  client.reset();
  client.updUserGameTime(4);
  EXPECT_EQ(transport.calls.size(), sent);

  EXPECT_THAT(onDisk(), ElementsAre("ctrl=0", "ctrl=17&time=2", "ctrl=17&time=3", "ctrl=17&time=4"));
  EXPECT_THAT(resendAtStart(), ElementsAre("ctrl=0", "ctrl=17&time=2", "ctrl=17&time=3", "ctrl=17&time=4"));
  EXPECT_THAT(onDisk(), ElementsAre());
}

TEST_F(UnsentActions, AreDiscardedByADeviceWithoutAPlayer) {
  writeSavedActions({{{true, "a.php", "ctrl=0"}}});
  client.reg();
  EXPECT_THAT(onDisk(), ElementsAre());
  EXPECT_EQ(client.loadState, HttpClient::LOAD_NONE);
}

TEST_F(UnsentActions, AreReadUpToTheFirstBadRecord) {
  const std::string good = "\1\0\0\0\1\0\0\0a\2\0\0\0ok"s;
  // A name length of all ones and a parameter length of 2147483647 must end the reading, although
  // a good record follows. So must zeros, which would read as records with an empty name.
  std::vector<std::string> tails{"\1\0\0\0\xFF\xFF\xFF\xFF"s + good, "\1\0\0\0\1\0\0\0a\xFF\xFF\xFF\x7F"s + good,
                                 std::string(64, '\0')};
  // Adds each cut of the 15-byte record, from 0 to 14 bytes.
  for (std::size_t length = 0; length < good.size(); ++length) tails.push_back(good.substr(0, length));

  // A count of 2147483647 must not decide how much is read.
  writeAndRename(writableFilePath("normal1.msg"), "\xFF\xFF\xFF\x7F");
  for (const std::string& tail : tails) {
    writeAndRename(writableFilePath("normal.msg"), good + tail);
    EXPECT_THAT(onDisk(), ElementsAre("ok")) << testing::PrintToString(tail);
  }
}

TEST_F(UnsentActions, AGemCreditSaysWhenItCouldNotBeSaved) {
  EXPECT_TRUE(client.requestChgGemOnly(5));
  std::filesystem::remove(writableFilePath("normal.msg"));
  // A directory in the file's place makes the save fail; the request is sent all the same.
  std::filesystem::create_directory(writableFilePath("normal.msg"));
  EXPECT_FALSE(client.requestChgGemOnly(5));
  EXPECT_EQ(drain().size(), 2u);
}

/// Runs the game in child processes that share the writable directory.
class KilledGame : public UnsentActions {
 protected:
  /// Actions are numbered from 1.
  struct Progress {
    // Raised after the save, so one action more than this may be on disk.
    std::atomic<int> lastSaved = 0;
    // Raised before the answer, so the action with this number may still be on disk.
    std::atomic<int> lastAnswered = 0;
  };

  ~KilledGame() override { munmap(&progress, sizeof progress); }

  template <typename Work>
  static pid_t spawn(Work work) {
    const pid_t child = fork();
    // _exit() keeps the child from returning into the test runner and running its destructors.
    if (child == 0) _exit(work());
    return child;
  }

  static int waitFor(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return status;
  }

  /// Does next to nothing but save: the queue grows to four actions and empties again, over and over.
  int playForever() {
    while (true) {
      for (int i = 0; i < 4; ++i) {
        // The 20,000 padding digits make each save a large write and let checkNextStart()
        // recognise a text that was cut short.
        client.doHttpRequestPost("a.php", formatString("ctrl=%d&pad=%020000d", progress.lastSaved + 1, 0), false, true,
                                 true);
        ++progress.lastSaved;
      }
      for (int i = 0; i < 4; ++i) {
        ++progress.lastAnswered;
        answer();
      }
    }
  }

  /// The action that was being saved or answered at the kill may be sent or not; all between them must be.
  int checkNextStart() {
    std::vector<int> sent;
    for (const std::string& text : resendAtStart()) {
      if (text.size() < 20000) return 1;
      sent.push_back(parseInt(text.substr(5)));
    }
    // Killed at lastSaved 8 and lastAnswered 6, for example, the game owes 7 and 8, and 6 may
    // still be there.
    if (!sent.empty() && sent.front() == progress.lastAnswered) sent.erase(sent.begin());
    if (!sent.empty() && sent.back() == progress.lastSaved + 1) sent.pop_back();
    std::vector<int> owed(progress.lastSaved - progress.lastAnswered);
    std::iota(owed.begin(), owed.end(), progress.lastAnswered + 1);
    return sent == owed ? 0 : 1;
  }

  // The mapping is shared so that the parent and the next child see what a child counted; fork()
  // would give each process its own copy of a plain member.
  Progress& progress =
      *new (mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0)) Progress;
};

TEST_F(KilledGame, TheNextStartSendsEveryUnansweredActionInOrder) {
  for (int round = 0; round < 100; ++round) {
    progress.lastSaved = progress.lastAnswered = 0;
    const pid_t game = spawn([&] { return playForever(); });
    ASSERT_GT(game, 0);
    // Waits for one to four saves and then up to 9.6 ms more, so that the kills fall on different
    // steps.
    EXPECT_TRUE(support::eventually([&] { return progress.lastSaved > round % 4; }));
    std::this_thread::sleep_for(std::chrono::microseconds(round * 97));
    kill(game, SIGKILL);
    waitFor(game);

    ASSERT_EQ(waitFor(spawn([&] { return checkNextStart(); })), 0)
        << "saved " << progress.lastSaved << ", answered " << progress.lastAnswered;
  }
}

}  // namespace
}  // namespace kesh
