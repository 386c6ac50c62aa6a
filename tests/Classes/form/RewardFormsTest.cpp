/*
 * Drives the reward dialogs (achievements, ways to earn gems, gift offers, daily sign-in) through
 * canned server replies, button presses and played time, then checks labels, balances and outgoing
 * requests. The configuration tables are loaded before enterGame, and a form is built from the
 * state held in logic, so a test sets that state before it shows the form. Requests pile up until
 * takeRequests hands them over, which is why a later check does not see those already taken.
 */
#include <gmock/gmock.h>

#include "NativeEntry.h"
#include "form/AchievementUI.h"
#include "form/BonusUI.h"
#include "form/DailyBonusUI.h"
#include "form/GiftUI.h"
#include "form/RowTable.h"
#include "helpers/TextHelpers.h"
#include "kesh/data/AchievementInfo.h"
#include "kesh/data/ConfigValMgr.h"
#include "kesh/shell/ImgMgr.h"
#include "kesh/state/Arithmetic.h"
#include "support/FormTest.h"

namespace {

using engine::Node;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

// The tag must belong to a bitmap label in the slot, since the result of the lookup is used
// without a check.
std::string tagged(const Node& slot, int tag) { return slot.getChildByTag<engine::BitmapLabel>(tag)->getString(); }

class Achievements : public support::FormTest {
 protected:
  // Looks the table up afresh on each call. The cast to a reference throws if the view's first
  // child is something other than a RowTable.
  static RowTable& table() {
    return dynamic_cast<RowTable&>(*find(*world().achievementUI, "AchievementView")->getChildren().front());
  }
};

TEST_F(Achievements, WaitForTheServerThenShowEachRowAsItStands) {
  // Ids 100 and 101 are two levels of one achievement, 302 is a lone third level, and there are no
  // ids from 200 to 299. That gap is why Palace is expected in the second row and not the third.
  ASSERT_TRUE(
      kesh::AchievementInfo::getSingleton()->reloadFromMem("ID,LEVEL,NAME,INFO,EXP,GEM,VAL\n"
                                                           "100,1,Purse,a,1,2,1000\n101,2,Chest,b,3,4,2000\n"
                                                           "302,3,Palace,c,5,6,9\n"
                                                           "400,1,Rake,d,7,8,3\n",
                                                           false));
  enterGame();
  // With no types known yet, the form has to ask the server and show its spinner until the reply
  // comes.
  logic.achievementTypes.clear();
  world().showAchievementUI();
  AchievementUI& form = *world().achievementUI;
  EXPECT_THAT(takeRequests(), ElementsAre(HasSubstr("ctrl=17")));
  EXPECT_TRUE(find(form, "Spinner")->isVisibleInTree());
  EXPECT_EQ(table().rowAt(0), nullptr);

  reply(R"({"cid": "achievement", "goldstorage": 250, "townhall": 9, "townhall_star": 3})");
  EXPECT_FALSE(find(form, "Spinner")->isVisibleInTree());
  Node& purse = *table().rowAt(0);
  // 250 of 1000 falls short of the goal, so there must be no button to collect with.
  EXPECT_EQ(textOf(purse, "Completed"), "250/1000");
  EXPECT_FALSE(find(purse, "GetReward")->isVisibleInTree());
  Node& palace = *table().rowAt(1);
  EXPECT_EQ(textOf(palace, "Name"), "Palace") << "a type that the table lacks is left out";
  EXPECT_TRUE(find(palace, "CompletedTip")->isVisibleInTree());
  EXPECT_FALSE(find(palace, "StatusNode")->isVisibleInTree());

  // The gold now meets the first goal exactly. Collecting moves the row on to Chest without
  // another reply: the progress stays 1000 while the goal becomes 2000.
  reply(R"({"cid": "achievement", "goldstorage": 1000, "townhall": 9, "townhall_star": 3})");
  play(0.3f);
  press(*table().rowAt(0), "GetReward");
  EXPECT_EQ(textOf(*table().rowAt(0), "Name"), "Chest");
  EXPECT_EQ(textOf(*table().rowAt(0), "Completed"), "1000/2000");
  EXPECT_TRUE(find(*table().rowAt(0), "ProgressCompleted")->isVisibleInTree());
  EXPECT_THAT(takeRequests(), ElementsAre("achievementctrl ctrl=1&achievement=goldstorage"));
}

using EarnGems = support::FormTest;

TEST_F(EarnGems, PaysOnceForARatingThatWasAccepted) {
  kesh::ConfigValMgr::getSingleton()->reloadFromMem(R"({"bonus": [{"bonusId": 0, "val": 10, "nums": 1}]})", false);
  enterGame();
  // The rating is reported before the form opens, so the count already stands at 1/1 when the
  // label is first read.
  native::rateAppOption(true);
  world().showBonusUI();
  play(0.3f);
  EXPECT_EQ(textOf(*world().bonusUI, "Nums"), "1/1");

  press(*world().bonusUI, "BtnEarn");
  play(0.3f);
  press(*boxes().at(0), "BtnOK");
  // This second press must neither add another 10 gems nor send a second request.
  press(*world().bonusUI, "BtnEarn");
  EXPECT_EQ(logic.myInfo.gem, kGems + 10);
  EXPECT_THAT(takeRequests(), ElementsAre("otherctrl2 ctrl=10"));
}

class GiftOffer : public support::FormTest {
 protected:
  GiftOffer() {
    kesh::ConfigValMgr::getSingleton()->reloadFromMem(R"({"bonus": [{"bonusId": 3, "val": 300}]})", false);
    // An open offer would show itself as the game scene starts.
    logic.iapGift = {};
    enterGame();
    logic.updInPurchaseProductInfo(1, 500, "$1");
    // Product 2 holds zero gems on purpose, which leaves nothing to measure a package against.
    // Products from 4 upwards are not registered at all.
    logic.updInPurchaseProductInfo(2, 0, "$2");
    logic.updInPurchaseProductInfo(3, 1000, "$3");
  }

  /// Packages of 1500 gems for these products.
  void offer(const std::vector<int>& products, int seconds = 100) {
    // Writes the offer straight into the state as if it had arrived this second. The time left is
    // counted from lastTimeClock, so both values have to be set together.
    logic.iapGift = {.corFlag = kesh::IapGiftInfo::kOfferOpen,
                     .lastTime = seconds,
                     .lastTimeClock = kesh::clockSecond(),
                     .gifts = {}};
    // The same figures as totalgem, highlight and totaldays in a corinfo reply. The gifts are
    // keyed by product, so the order of the list does not matter.
    for (const int product : products) logic.iapGift.gifts[product] = {1500, 0, 7};
  }

  // Needs an offer with time left. Without one giftUI stays null and must not be dereferenced, so
  // tests of that case call showGiftUI themselves.
  GiftUI& open() {
    world().showGiftUI();
    play(0.3f);
    return *world().giftUI;
  }
};

TEST_F(GiftOffer, LeavesBlankWhatItCannotWorkOut) {
  const struct {
    std::vector<int> products;
    // Product 1 has 500 gems and its package 1500, and (500 + 1500) / 500 makes 400%. Product 3
    // would make 250%, so the figure is that of the lowest product although 3 is listed first. The
    // other cases have no offer, a product of zero gems in front, and an unknown product.
    std::string figure;
  } cases[] = {{{3, 1}, "+400%"}, {{}, ""}, {{2, 3}, ""}, {{99}, ""}};
  for (const auto& [products, figure] : cases) {
    offer(products);
    world().showBonusUI();
    EXPECT_EQ(textOf(*world().bonusUI, "Gems"), figure);
    EXPECT_EQ(textOf(*world().bonusUI, "Desc").empty(), figure.empty());
    world().hideBonusUI();

    GiftUI& form = open();
    EXPECT_EQ(textOf(form, "infoLabel").empty(), figure.empty());
    EXPECT_EQ(tagged(*find(form, "Package1"), 103), figure.empty() ? "" : "400%");
    world().hideGiftUI();
  }
}

TEST_F(GiftOffer, LeavesTheListOfWaysToEarnGemsAtItsTime) {
  offer({1}, 3);
  world().showBonusUI();
  // Makes sure that the button was there at first, or its absence after the offer's three seconds
  // would prove nothing.
  ASSERT_NE(find(*world().bonusUI, "BtnEarn"), nullptr);
  play(4);
  EXPECT_EQ(find(*world().bonusUI, "BtnEarn"), nullptr) << "the list stayed open while the offer ended";
}

TEST_F(GiftOffer, ShowsWhatFitsOfAnOversizedOffer) {
  offer({1, 2, 3, 4, 5, 6, 7, 8});
  GiftUI& form = open();
  EXPECT_EQ(tagged(*find(form, "Package3"), 106), "$3");

  // The day count of two billion must not lead to more than the seven slots of the form. With
  // gotdays at 3, days 1 and 2 get one look, day 3 its own look and mark, and days 4 to 7 a third
  // look.
  reply(R"({"cid": "corinfo", "corflag": 2, "totaldays": 2000000000, "gotdays": 3, "corclaim": 40})");
  EXPECT_FALSE(find(form, "closeBtn")->isVisible());
  for (int day = 1; day <= 7; ++day) {
    const auto& slot = *find<engine::ControlButton>(form, "Day" + intToString(day));
    EXPECT_TRUE(slot.isVisibleInTree());
    EXPECT_EQ(tagged(slot, 2), "40");
    EXPECT_EQ(slot.getChildByTag(4)->isVisible(), day == 3);
    const char* look = day < 3 ? "reward_btn_3" : day == 3 ? "reward_btn_1" : "reward_btn_2";
    EXPECT_EQ(slot.getBackground(engine::ControlState::Normal)->getFrame(),
              kesh::ImgMgr::getSingleton()->getFrame(look))
        << "day " << day;
  }
}

TEST_F(GiftOffer, SellsOnlyWhatASlotHolds) {
  offer({3});
  GiftUI& form = open();
  // Sends the event directly instead of pressing, so the handler itself has to refuse the empty
  // slot.
  find<engine::ControlButton>(*find(form, "Package2"), "Buy")->sendEvent(engine::TouchUpInside);
  EXPECT_EQ(logic.purchasingId, -1);
  press(*find(form, "Package1"), "Buy");
  // The purchase carries the product held by the slot, 3, and not the slot's number, 1.
  EXPECT_EQ(logic.purchasingId, 3);
}

TEST_F(GiftOffer, ClosesWhenItsTimeRunsOutAndDoesNotOpenWithoutAny) {
  offer({1}, 3);
  GiftUI& form = open();
  EXPECT_EQ(textOf(form, "timeLabel"), "3s");
  play(2);
  EXPECT_EQ(textOf(form, "timeLabel"), "1s");
  play(1);
  EXPECT_EQ(world().giftUI, nullptr);
  EXPECT_THAT(logic.iapGift.gifts, IsEmpty());

  // An offer with no time left must not open the form, nor leave its images loaded.
  offer({1}, 0);
  world().showGiftUI();
  EXPECT_EQ(world().giftUI, nullptr);
  EXPECT_FALSE(kesh::ImgMgr::getSingleton()->isLoaded("reward"));
  EXPECT_FALSE(kesh::ImgMgr::getSingleton()->isLoaded("ui_reward_npc"));
  // Gives a timer left over from the closed form the chance to fire.
  play(2);
}

TEST_F(GiftOffer, CountsDownFromTheMomentTheOfferCameWhetherOrNotItIsShown) {
  reply(R"({"cid": "corinfo", "corflag": 0, "lasttime": 900,
            "corbuyid": [{"bid": 1, "totalgem": 1500, "highlight": 0, "totaldays": 7}]})");
  // 600 of the 900 seconds pass before the form is first opened, which leaves 300, or 5m 0s.
  // Another 299 pass while it is hidden and leave one.
  clock.advanceMs(600'000);
  EXPECT_EQ(textOf(open(), "timeLabel"), "5m 0s");
  world().hideGiftUI();

  clock.advanceMs(299'000);
  EXPECT_EQ(textOf(open(), "timeLabel"), "1s");
  play(1);
  EXPECT_EQ(world().giftUI, nullptr);
  EXPECT_EQ(logic.iapGift.corFlag, kesh::IapGiftInfo::kNoOffer);

  reply(R"({"cid": "corinfo", "corflag": 0, "lasttime": 60, "corbuyid": [{"bid": 1}]})");
  clock.advanceMs(60'000);
  world().showGiftUI();
  // No form was open to notice the end, so showing it has to check the time and clear the gifts.
  EXPECT_EQ(world().giftUI, nullptr) << "the time ran out while it was closed";
  EXPECT_THAT(logic.iapGift.gifts, IsEmpty());
}

class SignIn : public support::FormTest {
 protected:
  // The table pays on days 1 and 7, with empty entries between them. The streak is set before the
  // form is shown, because the form is built from it.
  DailyBonusUI& open(int streak) {
    kesh::ConfigValMgr::getSingleton()->reloadFromMem(
        R"({"signin": [{"type": "gem", "val": 1}, {}, {}, {}, {}, {}, {"type": "gold", "val": 5000}]})", false);
    enterGame();
    logic.signinDays = streak;
    world().showDailyBonusUI();
    play(0.3f);
    return *world().dailyBonusUI;
  }
};

// A streak of 9 makes this the tenth day, which still falls on the seventh slot. Of three presses
// one counts: Day6 is past and Day7 pays once. The prize is 5000 gold, yet the balance ends at
// 3000, where the storage is full. The form then closes by itself.
TEST_F(SignIn, ALongStreakCollectsTheLastDayOnceAsFarAsThereIsRoom) {
  DailyBonusUI& form = open(9);
  EXPECT_THAT(textOf(form, "DaysLabel"), HasSubstr("10"));
  EXPECT_TRUE(find(form, "Day6")->getChildByTag(8)->isVisible());
  press(*find(form, "Day6"), "Collect");
  press(*find(form, "Day7"), "Collect");
  press(*find(form, "Day7"), "Collect");
  EXPECT_EQ(logic.myInfo.gold, 3000);
  EXPECT_THAT(takeRequests(), ElementsAre(StartsWith("signinctrl ctrl=1&curtime=")));
  play(1);
  EXPECT_EQ(world().dailyBonusUI, nullptr);
}

// A streak of -1 leaves no day to collect, so seven presses must bring neither a request nor a
// message box.
TEST_F(SignIn, OffersNothingWithoutAStreak) {
  DailyBonusUI& form = open(-1);
  for (int day = 1; day <= 7; ++day) press(*find(form, "Day" + intToString(day)), "Collect");
  EXPECT_THAT(takeRequests(), IsEmpty());
  EXPECT_THAT(boxKinds(), IsEmpty());
}

}  // namespace
