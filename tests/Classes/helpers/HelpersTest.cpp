/*
 * Checks the small helpers that the rest of the game leans on: texts and durations, the server's
 * clock, JSON access, files, and the display of bars and buttons. Most cases are edges, such as
 * overflow, the wrong kind of value, NaN or a missing target, and the expected result is a plain
 * fallback instead of an exception. The tests based on the fixture use its controllable clock,
 * writable folder, picture frames and list of complaints.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "engine/ui/ControlButton.h"
#include "helpers/DisplayHelpers.h"
#include "helpers/Files.h"
#include "helpers/Json.h"
#include "helpers/ServerClock.h"
#include "helpers/TextHelpers.h"
#include "helpers/Utilities.h"
#include "nimbo/EncryptInt.h"
#include "support/EngineTest.h"

namespace {

using namespace std::string_literals;
using Helpers = support::EngineTest;

TEST_F(Helpers, DurationsShowTheirTwoLargestUnits) {
  const struct {
    int seconds;
    std::string with, without;
  } cases[] = {{0, "0s", ""},
               {120, "2m 0s", "2m "},
               {125, "2m 5s", "2m "},
               {3600, "1h ", "1h "},
               {3725, "1h 2m ", "1h 2m "},
               {86460, "1d ", "1d "},
               {90061, "1d 1h ", "1d 1h "}};
  for (const auto& [seconds, with, without] : cases) {
    EXPECT_EQ(formatDuration(seconds, true), with);
    // The 999 extra milliseconds must not round up to another second.
    EXPECT_EQ(formatDurationMs(seconds * int64_t{1000} + 999, false), without);
  }
  // 2^33 seconds are held to 2147483647, which is 24855 days, 3 hours and some minutes.
  EXPECT_EQ(formatDuration(int64_t{1} << 33, true), "24855d 3h ") << "as long as 32 bits hold";
}

TEST_F(Helpers, TheServerClockFollowsTheLocalOneFromWhereItWasSet) {
  // Beyond the range of 32 bits, so a narrowed value anywhere on the way would show.
  constexpr int64_t kLogin = 5'000'000'000;
  setServerTime(kLogin * 1000);
  clock.advanceMs(1500);
  // 1500 ms count as one whole second. The half left over is kept, and with the next 500 ms the
  // second one is full.
  EXPECT_EQ(getServerSeconds(), kLogin + 1);
  clock.advanceMs(500);
  EXPECT_EQ(getServerSeconds(), kLogin + 2);
  // The local clock may also go back. This returns the server's time to the moment of login, from
  // which the ages below are counted.
  clock.advanceMs(-2000);

  EXPECT_EQ(formatTimeAgo(kLogin, true), "0s ago");
  EXPECT_EQ(formatTimeAgo(kLogin, false), "ago");
  EXPECT_EQ(formatTimeAgo(kLogin - 3725, true), "1h 2m ago");
  // A moment in the future gives a negative age. Of -75 seconds, -15 remain beside the whole
  // minute, and a negative minute is not written.
  EXPECT_EQ(formatTimeAgo(kLogin + 75, true), "-15s ago");
  EXPECT_EQ(formatTimeAgo(kLogin + 4000, true), "ago");
}

TEST_F(Helpers, FormattingIsCutAtItsLimit) {
  const std::string huge(200000, 'x');
  EXPECT_EQ(formatString("%s", huge.c_str()).size(), 102399U);
  // A format held in a std::string takes another overload, which accepts std::string values and
  // has to cut at the same length.
  EXPECT_EQ(formatString("%s"s, huge).size(), 102399U);
}

TEST_F(Helpers, ARunTimeFormatTakesValuesOfTheRightKind) {
  nimbo::EncryptInt gold;
  gold = 750;
  EXPECT_EQ(
      formatString("%s has %05i, %.1f%% of %ld %-3s|%x"s, "Ann"s, gold, 12.34F, int64_t{1} << 40, "g", 255, "spare"),
      "Ann has 00750, 12.3% of 1099511627776 g  |ff");
  EXPECT_THAT(complaints, testing::IsEmpty());
}

TEST_F(Helpers, AHostileFormatIsReportedAndLeftAsItIs) {
  // The one value passed is the integer 7. A placeholder that is unknown, asks for another kind,
  // has no value left or is unfinished stays in the text as written. In the second case the first
  // %d is still filled.
  for (const auto& [format, shown] : {std::pair{"%s", "%s"},
                                      {"%n", "%n"},
                                      {"%d %d", "7 %d"},
                                      {"%f", "%f"},
                                      {"%*d", "%*d"},
                                      {"%2$d", "%2$d"},
                                      {"%999999999d", "%999999999d"},
                                      {"100%", "100%"}}) {
    // Cleared for each format, so the count of one below belongs to that format alone.
    complaints.clear();
    EXPECT_EQ(formatString(std::string(format), 7), shown);
    EXPECT_EQ(complaints.size(), 1U) << format;
  }
}

TEST(Json, GetAsIntTakesOnlyThirtyTwoBitIntegersAndTextsThatStartWithOne) {
  constexpr int kMax = std::numeric_limits<int>::max();
  // A JSON number out of range gives 0, while a text out of range is held to the nearest limit:
  // compare 2147483648 with and without quotes. Texts are read up to the first character that does
  // not fit, after leading white space. 5.0 and 1e2 are not integers even though their values are
  // whole.
  const std::pair<const char*, int> cases[] = {{"12", 12},
                                               {"2147483647", kMax},
                                               {"-2147483648", -kMax - 1},
                                               {"2147483648", 0},
                                               {"-2147483649", 0},
                                               {"5.0", 0},
                                               {"1e2", 0},
                                               {"true", 0},
                                               {"null", 0},
                                               {"[1]", 0},
                                               {R"("12abc")", 12},
                                               {R"(" \t-7")", -7},
                                               {R"("+3")", 3},
                                               {R"("abc")", 0},
                                               {R"("- 1")", 0},
                                               {R"("2147483648")", kMax},
                                               {R"("-99999999999999999999999")", -kMax - 1}};
  for (const auto& [text, number] : cases) EXPECT_EQ(kesh::getAsInt(kesh::parseJson(text).value()), number) << text;
}

TEST(Json, NothingThrowsOnBrokenTextsOrWrongKinds) {
  // The 100000 open brackets would need as many nested calls in a recursive parser. The text has
  // to be turned down before the stack runs out.
  for (const std::string& text : {""s, "{\"a\":"s, std::string(100000, '[')}) EXPECT_FALSE(kesh::parseJson(text));

  // The trailing comment is part of the test: it must not make the text invalid.
  const Json::Value root = kesh::parseJson(R"({"list": [4], "map": {"a": 1}, "n": 5} // comment)").value();
  EXPECT_EQ(kesh::getInt(root["list"], "a"), 0);
  EXPECT_EQ(kesh::getString(root, "map"), "");
  EXPECT_EQ(kesh::getString(root, "n"), "5");
  EXPECT_EQ(kesh::getAsDouble(root["list"]), 0);
  EXPECT_TRUE(kesh::getArray(root, "map").empty());
  EXPECT_TRUE(kesh::getElement(root["map"], 0).isNull());
  EXPECT_TRUE(kesh::getElement(root["list"], -1).isNull());
  EXPECT_TRUE(kesh::getElement(root["list"], 1).isNull());
  EXPECT_EQ(kesh::writeJson(root["map"]), "{\"a\":1}\n");
}

TEST(Utilities, OnlySeventeenAchievementTypesHaveKeys) {
  // 0 and 16 are the first and last valid types. Their neighbours outside get an empty key.
  EXPECT_EQ(kesh::getAchievementString(0), "goldstorage");
  EXPECT_EQ(kesh::getAchievementString(16), "wardarkelixir");
  EXPECT_EQ(kesh::getAchievementString(17), "");
  EXPECT_EQ(kesh::getAchievementString(-1), "");
}

TEST_F(Helpers, FilesAreReplacedWholeOrNotAtAll) {
  writable.write("state", "a longer old text");
  // The new content is shorter than the old, so a file overwritten in place would keep a tail. The
  // zero byte at the end shows that the length counts and not a terminator.
  EXPECT_TRUE(writeAndRename(writableFilePath("state"), "new\0"s));
  EXPECT_EQ(readWholeFile(writableFilePath("state")), "new\0"s);
  EXPECT_FALSE(writeAndRename(writableFilePath("absent/state"), "new"));
  // A missing file gives nullopt, which differs from the empty string of an empty file.
  EXPECT_EQ(readWholeFile(writableFilePath("absent/state")), std::nullopt);
}

TEST_F(Helpers, ABarShowsItsShareOfTheFullWidth) {
  const engine::RefPtr bar = engine::NineSliceSprite::create(addFrames({"bar"}, {20, 12}));
  // The preferred width of 200 is what the fractions refer to.
  bar->setPreferredSize({200, 16});
  const struct {
    float fraction;
    // The steps run in order on one bar. A fraction of zero, below zero or NaN hides it and leaves
    // the width of the step before. 1.5 is held to the full 200, and 0.01 would give 2 points but
    // is held at 10.
    bool visible;
    float width;
  } steps[] = {{0.5F, true, 100}, {0, false, 100},   {1.5F, true, 200},
               {NAN, false, 200}, {0.01F, true, 10}, {-0.2F, false, 10}};
  for (const auto& [fraction, visible, width] : steps) {
    setNodeProgress(bar, fraction);
    EXPECT_EQ(bar->isVisible(), visible) << fraction;
    EXPECT_EQ(bar->getContentSize(), engine::Size(width, 16)) << fraction;
  }

  // setProgressBar is measured here against a width of 300, not the 200 of before.
  bar->setContentSize({300, 16});
  setProgressBar(bar, 0.5F);
  EXPECT_EQ(bar->getContentSize().width, 150);
  setProgressScale(bar, NAN);
  EXPECT_EQ(bar->getScaleX(), 0);
}

TEST_F(Helpers, AButtonFrameServesEveryState) {
  engine::SpriteFrame* plain = addFrames({"plain"}, {30, 30});
  engine::SpriteFrame* skill = addFrames({"skill"}, {40, 40});
  const engine::RefPtr button = engine::ControlButton::create(engine::NineSliceSprite::create(plain));
  // This state has a background of its own, which would go on showing the old frame if only the
  // normal one were changed.
  button->setBackgroundFrame(engine::ControlState::Highlighted, plain);
  setButtonFrame(button, skill);
  // A missing button is allowed and has no effect.
  setButtonFrame(nullptr, skill);
  for (const auto state :
       {engine::ControlState::Normal, engine::ControlState::Highlighted, engine::ControlState::Disabled}) {
    EXPECT_EQ(button->getBackground(state)->getFrame(), skill);
  }
}

TEST_F(Helpers, TheDesignScaleFitsTheTighterSide) {
  engine::director().view().setDesignSize({1136, 640});
  EXPECT_EQ(getDesignScale(), 1);
  engine::director().view().setDesignSize({2048, 1536});
  // The results fit a base of 960 by 640. Here 2048 / 960 is 2.1333 and 1536 / 640 is 2.4, and the
  // smaller one counts. Above, 1136 / 960 is 1.18 and 640 / 640 is 1.
  EXPECT_NEAR(getDesignScale(), 2.1333, 1e-4);
}

}  // namespace
