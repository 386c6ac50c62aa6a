/*
 * Checks the main form (context buttons, money labels, badges, shield clock) and the upgrade and
 * information forms opened from it. Each test enters the game on a starter base with extra
 * buildings, picks one with select(), and reads the display through row(), badgeOf() or labels.
 * Tables are amended to put costs just inside or outside what the base can hold. Some tests close
 * and reopen the main form, so display() fetches the current one on each call.
 */
#include <gmock/gmock.h>

#include <functional>
#include <map>

#include "form/InfoUI.h"
#include "form/MainUI.h"
#include "form/UpLevelUI.h"
#include "kesh/data/BuildingInfo.h"
#include "kesh/net/ClanMgr.h"
#include "kesh/world/buildings/Building.h"
#include "support/FormTest.h"
#include "support/Tables.h"

namespace {

using support::starterBase;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Key;
using testing::Not;
using testing::Pair;

class MainDisplay : public support::FormTest {
 protected:
  static MainUI& display() { return *MainUI::current(); }

  void select(int buildingId) {
    base().selectBuilding(building(buildingId));
    play(1);
  }

  /// "BtnInfo@425 BtnUpgrade@535"
  static std::string row() {
    // Writes each button as its name and its x rounded to a whole number, so one comparison covers
    // choice, order and place.
    std::string text;
    for (const engine::Node* button : display().contextRow().buttons()) {
      if (!text.empty()) text += ' ';
      text += button->getName() + '@' + std::to_string(std::lround(button->getPositionX()));
    }
    return text;
  }

  // Reads the number only from a visible badge, so an old number left in a hidden one does not
  // count.
  static std::string badgeOf(const engine::Node* button) {
    const engine::Node* badge = button->getChildByTag(1);
    return badge->isVisible() ? badge->getChildByTag<engine::BitmapLabel>(1)->getString() : "";
  }
};

TEST_F(MainDisplay, OffersEachSelectionItsOwnCentredRow) {
  enterGame(starterBase({{.bid = 10101, .x = 70, .y = 70, .state = kesh::BUILDSTATE_BUILDING, .secondsLeft = 490},
                         {20102, 70, 60},
                         {30501, 70, 50},
                         {50101, 70, 40},
                         {90001, 70, 30}}));
  // Buttons stand 110 apart around x = 480: one at 480, two at 425 and 535, three at 370, 480 and
  // 590.
  const std::pair<int, const char*> rows[] = {
      {30201, "BtnInfo@370 BtnUpgrade@480 BtnTroops@590"},
      {20501, "BtnInfo@425 BtnUpgrade@535"},
      {20201, "BtnInfo@480"},
      {90001, "BtnRemoveByGold@480"},
      {50101, ""},
      {30501, ""},
      {10101, "BtnInfo@370 BtnCancel@480 BtnFinish@590"},
  };
  for (const auto& [id, expected] : rows) {
    select(id);
    EXPECT_EQ(row(), expected) << id;
  }
  EXPECT_EQ(display().btnFinish->getChildByTag<engine::BitmapLabel>(1)->getString(), "2");
  EXPECT_FALSE(display().btnUpgrade->isVisible());
}

TEST_F(MainDisplay, PricesAnUpgradeInTheMoneyOfTheNextLevel) {
  // Changes the row of level 2, the level to be bought. With 1000 elixir left, 1500 is too much,
  // while the 2000 gold would have covered it, so the red price also shows which money was
  // compared.
  support::amendBuildings("ID,BuildResource,BuildCost,TownHallLevel\n10102,Elixir,1500,1");
  enterGame(starterBase({{10101, 70, 70}}));
  logic.chgOil(-1000);
  select(10101);
  EXPECT_EQ(display().btnUpgrade->getChildByTag(1)->getColor(), engine::kRed);
  EXPECT_EQ(display().btnUpgrade->getChildByTag<engine::Sprite>(3)->getFrame()->getName(), "map_Elixir_icon.png");

  press(display(), "BtnUpgrade");
  const engine::Node& upgrade = *world().upLevelUI->btnUpgrade;
  EXPECT_EQ(upgrade.getChildByTag(1)->getColor(), engine::kRed);
  EXPECT_EQ(upgrade.getChildByTag<engine::Sprite>(2)->getFrame()->getName(), "info_icon_elixir.png");

  tap(upgrade);
  EXPECT_THAT(boxKinds(), ElementsAre(MESSAGE_NO_OIL));
  EXPECT_EQ(world().upLevelUI, nullptr);
  // Only the box has come up; no elixir is taken before it is confirmed.
  EXPECT_EQ(logic.myInfo.oil, 1000);
}

TEST_F(MainDisplay, AnUpgradeOutOfReachNamesTheStoragesBeforeTheTownHall) {
  enterGame(starterBase({{10101, 70, 70}}));
  select(10101);
  // The storages hold 3000. At that price only the town hall stands in the way; at 3001 both do,
  // and the storages are named first.
  for (const auto& [cost, reason] : {std::pair("3000", "Town Hall"), {"3001", "Treasuries"}}) {
    support::amendBuildings(std::string("ID,BuildCost\n10102,") + cost);
    world().showUpLevelUI();
    EXPECT_THAT(textOf(*world().upLevelUI, "Note"), HasSubstr(reason));
    EXPECT_FALSE(world().upLevelUI->btnUpgrade->isEnabled());
    world().hideUpLevelUI();
  }
}

TEST_F(MainDisplay, ATownHallUpgradeListsWhatItUnlocksUnlessItIsOutOfReach) {
  // Cannons rise from 1 to 3, shown as "X 2", the difference and not the new total. Mortars stay
  // at 0 and must not be listed.
  support::amendTownhall("Name,Cannon,Mortar\n1,1,0\n2,3,0");
  enterGame();
  select(20101);
  const auto unlocks = [](const std::string& cost) {
    support::amendBuildings("ID,BuildCost\n20102," + cost);
    world().showUpLevelUI();
    std::map<int, std::string> counts;
    for (const engine::BitmapLabel* label : findAll<engine::BitmapLabel>(*find(*world().upLevelUI, "ItemView"))) {
      // The picture around the label carries the building's kind as its tag. The text is copied,
      // because the form is closed before the map is returned.
      counts[label->getParent()->getTag()] = label->getString();
    }
    world().hideUpLevelUI();
    return counts;
  };
  EXPECT_THAT(unlocks("3000"),
              AllOf(Contains(Pair(kesh::BUILDING_CANNON, "X 2")), Not(Contains(Key(kesh::BUILDING_MORTAR)))));
  EXPECT_THAT(unlocks("3001"), IsEmpty());
}

TEST_F(MainDisplay, ATownHallFinishedWhileAwayMarksTheShopButNotOnTheFirstStart) {
  enterGame();
  EXPECT_FALSE(logic.shopTip1 || logic.shopTip2 || logic.shopTip3);

  // The town hall's level rises while the main form is closed, so the form has to notice the
  // change when it is shown again.
  world().hideMainUI();
  logic.initShopData();
  logic.buildingNums.level = 2;
  world().showMainUI();
  frame();
  const int army = logic.showNums(kesh::SHOP_ARMY);
  const int resources = logic.showNums(kesh::SHOP_RESOURCES);
  // With no new resource buildings, the last check could not tell whether their share had been
  // taken off the badge.
  ASSERT_GT(resources, 0);
  const int defences = logic.showNums(kesh::SHOP_DEFENCES);
  EXPECT_EQ(badgeOf(display().btnShop), std::to_string(army + resources + defences));

  // This button counts as having looked at the resources, and their share must stay gone after the
  // main form is reopened.
  press(display(), "BtnAddWorker");
  world().hideMainUI();
  world().showMainUI();
  EXPECT_EQ(badgeOf(display().btnShop), std::to_string(army + defences));
}

TEST_F(MainDisplay, AMoneyLabelJumpsAndThenCountsFromTheOldValue) {
  enterGame();
  // The label shows the new 3000 at once, then goes back to 2000 and climbs 100 with each frame of
  // 0.08 seconds.
  logic.chgGold(1000);
  EXPECT_EQ(textOf(display(), "GoldCurNums"), "3000");
  for (const char* shown : {"2100", "2200"}) {
    frame(0.08f);
    EXPECT_EQ(textOf(display(), "GoldCurNums"), shown);
  }
  // Comes in the middle of the count. The account now holds 3000 - 750 = 2250, and the label at
  // 2200 must stop there instead of climbing on.
  logic.chgGold(-750);
  frame(0.08f);
  EXPECT_EQ(textOf(display(), "GoldCurNums"), "2250");

  const engine::Node* icon = find(display(), "IconGold");
  play(1);
  // Two changes in quick succession must not leave an action running on the icon.
  EXPECT_EQ(icon->numberOfRunningActions(), 0);
}

TEST_F(MainDisplay, TheHerosButtonComesWithTheHero) {
  // The hero's building has two seconds of work left; the button has to appear on its own once it
  // is finished.
  enterGame(starterBase({{.bid = 30601, .x = 70, .y = 70, .state = kesh::BUILDSTATE_BUILDING, .secondsLeft = 2}}));
  EXPECT_FALSE(display().btnHero->isVisible());
  play(4);
  EXPECT_TRUE(display().btnHero->isVisible());
}

TEST_F(MainDisplay, CountsTheShieldDown) {
  enterGame();
  logic.myInfo.protectLeft = 2;
  frame(1);
  EXPECT_EQ(textOf(display(), "ShieldTime"), "1s");
  frame(1);
  // One frame more than the shield lasts, so the time left must stop at 0 and not turn negative.
  frame(1);
  EXPECT_EQ(textOf(display(), "ShieldTime"), "None");
  EXPECT_EQ(logic.myInfo.protectLeft, 0);
}

TEST_F(MainDisplay, TheMailBadgeAddsNewRaidsToNewMailsWhicheverListEndsLast) {
  enterGame();
  logic.lastLoginTime = 1000;
  // Both callbacks have the type std::function because the conditional operator below needs a
  // common type. With the login at 1000, the mail of 1001 is new and that of 1000 is not.
  const std::function<void()> mailsEnd = [this] {
    logic.mails.emplace_back().time = 1001;
    logic.mails.emplace_back().time = 1000;
    reply(R"({"cid": "mailinfoend"})");
  };
  const std::function<void()> defenceLogEnds = [this] {
    // A raid is new from 791 on, while 790 is too old, so this list adds one to the badge.
    logic.defenseLogs.emplace_back().battleTime = 791;
    logic.defenseLogs.emplace_back().battleTime = 790;
    reply(R"({"cid": "battlelogend"})");
  };
  for (const bool mailsFirst : {true, false}) {
    logic.mails.clear();
    logic.defenseLogs.clear();
    (mailsFirst ? mailsEnd : defenceLogEnds)();
    EXPECT_EQ(badgeOf(display().btnMail), "1") << mailsFirst;
    (mailsFirst ? defenceLogEnds : mailsEnd)();
    EXPECT_EQ(badgeOf(display().btnMail), "2") << mailsFirst;
    // Counting again must give the same number and not add the lists a second time.
    display().countMailNums();
    EXPECT_EQ(badgeOf(display().btnMail), "2") << mailsFirst;
  }
  ASSERT_NE(world().raidNotifyUI, nullptr);
  world().hideRaidNotifyUI();

  press(display(), "BtnMail");
  EXPECT_EQ(badgeOf(display().btnMail), "");
  world().hideMailUI();
  // The same log ends once more after the mails were opened; neither the badge nor the raid report
  // may come back.
  reply(R"({"cid": "battlelogend"})");
  EXPECT_EQ(badgeOf(display().btnMail), "");
  EXPECT_EQ(world().raidNotifyUI, nullptr);
}

TEST_F(MainDisplay, TheInformationFormNeedsASelectionAndCountsTheCastleFromItsRuin) {
  enterGame(starterBase({{30501, 70, 50}}));
  world().showInfoUI();
  EXPECT_EQ(world().infoUI, nullptr);

  select(30501);
  world().showInfoUI();
  // The castle's ruin shows its name alone, with no level, although its id ends in 01.
  EXPECT_EQ(textOf(*world().infoUI, "Title"), building(30501).info.Name);
  press(*world().infoUI, "Close");

  select(20501);
  press(display(), "BtnInfo");
  EXPECT_EQ(textOf(*world().infoUI, "Title"), building(20501).info.Name + " (level 1)");
  EXPECT_TRUE(find(*world().infoUI, "BuildingAtt3")->isVisible());
}

TEST_F(MainDisplay, TheCampsStripLeavesOutEveryIdFrom30000) {
  enterGame();
  // Every kind gets a picture, so no card can be missing for want of one. Here ids from 30000 on
  // are dropped altogether, while the mail form's strip shows them as bare cards.
  addTroopPictures({299, 300, 400});
  houseOneOfEach({29999, 30000, 30099, 40000});
  select(30101);
  world().showInfoUI();

  engine::Node& area = *find(*world().infoUI, "TroopsView");
  const auto& cards = find<engine::ScrollView>(area, "")->getContainer()->getChildren();
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(static_cast<engine::Sprite*>(cards[0].get())->getFrame(),
            kesh::ImgMgr::getSingleton()->getFrame("player1_299"));
}

TEST_F(MainDisplay, TheCastlesTroopsShowTheirCountAndAStarForEachLevel) {
  enterGame(starterBase({{30501, 70, 50}}));
  // Two soldiers with the same id share one card. Level 12 gives twelve stars, which with the
  // count makes 13 children.
  kesh::ClanMgr::getSingleton()->myCastleTroops.soldiers = {{7, 10112}, {8, 10112}};
  select(30501);
  world().showInfoUI();
  engine::Node& area = *find(*world().infoUI, "TroopsView");
  const auto& cards = find<engine::ScrollView>(area, "")->getContainer()->getChildren();
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0]->getChildren().size(), 13u) << "the count and twelve stars";
}

TEST_F(MainDisplay, AVisitedCastleShowsNoneOfTheOwnCastlesTroops) {
  const support::Plots castle = starterBase({{30502, 70, 50}});
  enterGame(castle);
  kesh::ClanMgr::getSingleton()->myCastleTroops = {.capacity = 15, .usedSpace = 2, .soldiers = {{7, 10112}}};
  // Opens the form afresh and closes it again, so it can run before and during the visit. A
  // missing strip counts as no cards.
  const auto troopSpace = [&] {
    select(30502);
    world().showInfoUI();
    InfoUI& form = *world().infoUI;
    const engine::Node& row = *find(form, "BuildingAtt2");
    const auto* strip = find<engine::ScrollView>(*find(form, "TroopsView"), "");
    const std::size_t cards = strip ? strip->getContainer()->getChildren().size() : 0;
    const std::string shown = row.isVisible() ? row.getChildByTag<engine::BitmapLabel>(4)->getString() : "hidden";
    press(form, "Close");
    return std::pair(shown, cards);
  };
  EXPECT_THAT(troopSpace(), Pair("Troop space: 2/15", 1u));

  logic.viewUserEx(kOtherUid);
  // The visited base has the same castle, id included, and the own castle's troops stay loaded.
  // Only the visit itself can make the form hide them.
  sendOtherBase(castle);
  reply(R"({"cid": "visitotherok"})");
  play(1);
  ASSERT_TRUE(logic.isVisitMode());
  EXPECT_THAT(troopSpace(), Pair("hidden", 0u));
}

}  // namespace
