/*
 * Checks the small helpers below the game: the disguised integer, text lookup and replacement, the
 * lock, the thread wrapper and the progress bar. The plain tests need no engine, while those on
 * the Nimbo fixture use its content files, picture frames and recorded complaints. The two
 * threading tests that wait do so on state shared with a second thread, so their order of steps
 * matters.
 */
#include <gmock/gmock.h>
#include <pthread.h>

#include <atomic>
#include <bit>
#include <limits>
#include <thread>

#include "helpers/TextHelpers.h"
#include "nimbo/EncryptInt.h"
#include "nimbo/Lock.h"
#include "nimbo/Progress.h"
#include "nimbo/Thread.h"
#include "nimbo/ViewString.h"
#include "support/EngineTest.h"

namespace nimbo {
namespace {

using Nimbo = support::EngineTest;
using Limits = std::numeric_limits<int32_t>;

TEST(EncryptInt, HidesItsValueAndWrapsLikeAnInt) {
  EncryptInt number;
  EXPECT_NE(number.get(), 0);
  // The largest value comes last because the sums after the loop start from it.
  for (const int32_t value : {0, -1, 750, Limits::min(), Limits::max()}) {
    number = value;
    EXPECT_EQ(number.get(), value);
    // The object's raw bits must differ from the value, so a search of memory for the plain number
    // does not find it.
    EXPECT_NE(std::bit_cast<int32_t>(number), value);
  }
  EXPECT_EQ(number += 1, Limits::min());
  EXPECT_EQ(number -= 1, Limits::max());
}

TEST_F(Nimbo, TextsComeFromThePropertyListWithTheirLineBreaks) {
  // In a raw string, \n is a backslash and a letter. The lookup makes a line break of it and
  // leaves the unknown \c as it stands.
  content.write("strings.plist", R"(<plist><dict>
      <key>two</key><string>a\nb\n\c</string><key>need</key><string>%s needs %d</string>
      <key>nested</key><dict><key>k</key><string>v</string></dict></dict></plist>)");
  EXPECT_EQ(ViewString::getValue("two"), "a\nb\n\\c");
  EXPECT_EQ(localText("need", "Cannon", 3), "Cannon needs 3");
  EXPECT_EQ(ViewString::getValueDict("nested")->as<engine::Dictionary>()->text("k"), "v");
  EXPECT_EQ(ViewString::getValueDict("absent"), nullptr);
  EXPECT_EQ(*ViewString::getValueDict("need")->as<std::string>(), "%s needs %d");
  EXPECT_THAT(complaints, testing::IsEmpty());

  // Asking for text under a missing key or under a dictionary gives an empty string and one
  // complaint each, whereas getValueDict reports a missing key just by nullptr.
  EXPECT_EQ(ViewString::getValue("nested"), "");
  EXPECT_EQ(localText("absent", 1), "");
  EXPECT_EQ(complaints.size(), 2U);
}

TEST(Replace, NeverSearchesWhatItHasWritten) {
  // The search goes on behind the text just written. Starting over would shrink "aaa" to "a", and
  // would not end at all where "a" becomes "aa".
  EXPECT_EQ(replace("aaa", "aa", "a"), "aa");
  EXPECT_EQ(replace("a-a", "a", "aa"), "aa-aa");
  EXPECT_EQ(replace("abc", "", "x"), "abc");
}

TEST(Lock, KeepsOthersOutUntilItsLastHoldEnds) {
  LockImp lock;
  std::atomic<bool> entered = false;
  // Declared outside the block, because a jthread joins when it is destroyed: inside, it would
  // wait for a lock that the block still holds.
  std::jthread other;
  {
    const AutoLock outer(lock);
    {
      const AutoLock inner(lock);
      other = std::jthread([&] {
        const AutoLock held(lock);
        entered = true;
      });
    }
    // The inner hold has ended but the outer one has not. The pause gives the other thread time to
    // get in if one release were enough.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(entered);
  }
  other.join();
  EXPECT_TRUE(entered);
}

TEST(Thread, RunsUntilItsBodyHeedsTheRequestToExit) {
  Thread thread;
  thread.setFunc(
      [](void* argument) -> void* {
        auto& self = *static_cast<Thread*>(argument);
        while (!self._isEnd()) std::this_thread::yield();
        self.setData(argument);
        return nullptr;
      },
      &thread);
  ASSERT_EQ(thread.start(), 0);
  while (!thread.isRunning()) std::this_thread::yield();
  // This only asks; the body has to poll _isEnd() and return by itself. The request is cleared by
  // the time the thread has finished.
  thread.exitThread();
  while (!thread.isFinished()) std::this_thread::yield();
  EXPECT_EQ(thread.getData(), &thread);
  EXPECT_FALSE(thread._isEnd());
}

TEST(Thread, SaysWhenItCouldNotStart) {
  pthread_attr_t usual;
  pthread_attr_t impossible;
  ASSERT_EQ(pthread_getattr_default_np(&usual), 0);
  pthread_attr_init(&impossible);
  // No address space can hold a stack of seven eighths of the largest size, so creating the thread
  // is bound to fail.
  pthread_attr_setstacksize(&impossible, std::numeric_limits<std::size_t>::max() / 8 * 7);
  ASSERT_EQ(pthread_setattr_default_np(&impossible), 0);
  Thread thread;
  EXPECT_NE(thread.start(), 0);
  // The default applies to the whole process, and later tests could not start threads if it
  // stayed.
  pthread_setattr_default_np(&usual);
}

TEST_F(Nimbo, AProgressBarStaysBetweenItsFrameAndItsBackground) {
  engine::SpriteFrame* narrow = addFrames({"bar"}, {20, 8});
  engine::SpriteFrame* wide = addFrames({"back"}, {200, 10});
  const engine::RefPtr progress = Progress::create(narrow, wide, {});
  const engine::Node* bar = progress->getChildren().back();
  // The bar's own picture is 20 wide and the background 200. Half gives 100, 0.01 would give 2 and
  // is raised to 20, and 1.5 would give 300 and is cut to 200.
  for (const auto& [fraction, width] : {std::pair{0.5F, 100}, {0.01F, 20}, {1.5F, 200}}) {
    progress->setProgress(fraction);
    EXPECT_EQ(bar->getContentSize(), engine::Size(width, 8));
  }
  progress->setProgress(-1);
  EXPECT_FALSE(bar->isVisible());

  EXPECT_NE(Progress::create(wide, narrow, {}), nullptr);
  EXPECT_TRUE(logged("[Progress2 init] -- invalid maxWidth"));
}

}  // namespace
}  // namespace nimbo
