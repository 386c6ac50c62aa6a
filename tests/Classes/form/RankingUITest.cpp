/*
 * Fills the ranking list by hand or through server replies, opens the form and checks its rows,
 * the row menu and the league and clan pages. open() builds a list and shows it, while reopen()
 * shows the list as it stands, so a test can alter logic.rankUsers in between. A page that lacks
 * its data asks the server and shows a spinner until the matching notification arrives. Positions
 * count from 0 and include blank rows, whereas places count from 1.
 */
#include "form/RankingUI.h"

#include <gmock/gmock.h>

#include <map>

#include "form/ClanInfoUI.h"
#include "form/ItemMenuUI.h"
#include "form/RowTable.h"
#include "kesh/net/ClanMgr.h"
#include "support/FormTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Rankings : public support::FormTest {
 protected:
  // Clears what entering the game may have logged, so that complaints starts empty for the form.
  Rankings() {
    enterGame();
    complaints.clear();
  }

  /// The player has the place `own`, from 1.
  void open(int players, int own = 0) {
    logic.rankUsers.clear();
    for (int rank = 1; rank <= players; ++rank) {
      // Both places in an entry are equal, so no change shows until a test alters lastRank. With
      // own at 0 no entry gets kUid, and the player is not listed.
      logic.rankUsers.push_back({rank == own ? kUid : 1000 + rank, "P" + intToString(rank), 1, 0, rank, rank});
    }
    reopen();
  }

  void reopen() {
    world().hideRankingUI();
    world().showRankingUI();
    frame();
  }

  /// Two of the tabs are hidden from the player.
  void pressHiddenTab(std::string_view name, float x) {
    engine::Node& tab = *find(form(), name);
    tab.setPositionX(x);
    tab.setVisible(true);
    tap(tab);
  }

  static RankingUI& form() { return *world().rankingUI; }
  static RowTable& table() { return *find<RowTable>(form(), ""); }
  // Needs a row that is on display: rowAt() gives null for a blank or absent row, so tests of
  // absence call it directly.
  static CUINode& row(int position) { return *table().rowAt(position); }
  static ItemMenuUI& menu() { return *find<ItemMenuUI>(form(), ""); }
  static bool waits() { return find(form(), "Spinner")->getParent()->isVisible(); }
  static engine::SpriteFrame* frameNamed(const char* name) { return kesh::ImgMgr::getSingleton()->getFrame(name); }
};

TEST_F(Rankings, AsksOnlyWhileTheListIsEmpty) {
  open(0);
  EXPECT_EQ(takeRequests().size(), 1u);
  EXPECT_FALSE(find(form(), "BtnPage1")->isVisible());
  EXPECT_FALSE(find(form(), "BtnPage2")->isVisible());
  // A notification meant for another page must not end the wait.
  logic.onNotify(kesh::NOTIFY_CLAN_LIST_END, nullptr);
  EXPECT_TRUE(waits());

  // The name holds format marks and a byte that is not valid UTF-8, and has to be shown unchanged.
  logic.rankUsers.push_back({1, "%s%n\xff", 1, 0, 1, 1});
  logic.onNotify(kesh::NOTIFY_RANK_LIST, nullptr);
  EXPECT_FALSE(waits());
  EXPECT_EQ(textOf(row(0), "PlayerName"), "%s%n\xff");
  reopen();
  EXPECT_THAT(takeRequests(), IsEmpty());
}

TEST_F(Rankings, OpenedAgainItWaitsForTheListOnItsWay) {
  open(0);
  reopen();
  // The replies are sent as often as the form asked. The null row at position 2 then rules out
  // that reopening has doubled the two players.
  const std::size_t asked = takeRequests().size();
  EXPECT_EQ(asked, 1u);
  EXPECT_TRUE(waits());
  for (std::size_t answered = 0; answered < asked; ++answered) {
    for (const int rank : {1, 2}) {
      reply(formatString(R"({"cid": "rankuserinfo", "uid": %d, "uname": "P%d", "currank": %d})", 1000 + rank, rank,
                         rank));
    }
    reply(R"({"cid": "rankok"})");
  }
  EXPECT_FALSE(waits());
  EXPECT_EQ(textOf(row(1), "PlayerName"), "P2");
  EXPECT_EQ(table().rowAt(2), nullptr);
}

TEST_F(Rankings, HasBlanksAfterTheTenthAndTheHundredthRowOnlyWhenMoreFollow) {
  // Row 11 brings the first blank and row 101 the second, so 101 players take 103 positions of 75
  // each, a height of 7725.
  for (const auto& [players, positions] : {std::pair{10, 10}, {11, 12}, {100, 101}, {101, 103}}) {
    open(players);
    EXPECT_EQ(table().getContentSize().height, static_cast<float>(positions) * 75) << players;
  }
}

TEST_F(Rankings, TwoHundredRowsScrollByInOrder) {
  open(200);
  std::map<int, std::string> seen;
  // 200 players and two blanks make positions 0 to 201. Rows come and go as the list scrolls, so
  // the ten frames after each swipe collect the names that pass.
  for (int swipe = 0; swipe < 100 && !seen.contains(201); ++swipe) {
    drag({300, 100}, {300, 400});
    for (int i = 0; i < 10; ++i, frame()) {
      for (int position = 0; position < 202; ++position) {
        if (CUINode* shown = table().rowAt(position)) seen[position] = textOf(*shown, "PlayerName");
      }
    }
  }
  EXPECT_FALSE(seen.contains(10));
  EXPECT_FALSE(seen.contains(101));
  for (const auto& [position, name] : seen) {
    // Takes off the blanks at positions 10 and 101: position 11 holds P11 (12 - 1) and position
    // 201 holds P200 (202 - 2).
    EXPECT_EQ(name, "P" + intToString(position + 1 - (position > 10) - (position > 101)));
  }
  EXPECT_EQ(seen[201], "P200");
  EXPECT_GT(seen.size(), 190u);

  play(3);
  tap(row(201));
  EXPECT_EQ(textOf(menu(), "PlayerName"), "P200");
}

TEST_F(Rankings, MarksTheOwnRowItsNeighboursAndTheChanges) {
  const auto background = [](int at) { return find<engine::NineSliceSprite>(row(at), "ItemBg")->getFrame(); };
  open(5, 2);
  EXPECT_EQ(background(0), frameNamed("mayClan_list_0"));
  EXPECT_EQ(background(1), frameNamed("mayClan_list_2"));
  EXPECT_EQ(background(2), frameNamed("mayClan_list_1"));
  EXPECT_FALSE(find(row(1), "detaiLabel")->isVisible());

  open(5, 3);
  EXPECT_EQ(background(1), frameNamed("ui_row"));
  // The number shown is the old place less the new one: 6 - 1 = 5 for a rise and 2 - 5 = -3 for a
  // fall, which is marked red. An unchanged place shows no number.
  logic.rankUsers[0].lastRank = 6;
  logic.rankUsers[4].lastRank = 2;
  reopen();
  EXPECT_EQ(textOf(row(0), "RankingChangeNum"), "5");
  EXPECT_EQ(textOf(row(4), "RankingChangeNum"), "-3");
  EXPECT_EQ(find(row(4), "RankingChangeTip")->getColor(), engine::kRed);
  EXPECT_FALSE(find(row(1), "RankingChangeNum")->isVisible());
}

TEST_F(Rankings, TheMenuFollowsTheTouchedRowAndClosesOnTheSecondTouch) {
  open(5, 3);
  const auto touchRow = [&](int position) { tap(row(position).convertToWorldSpace({100, 37})); };
  touchRow(0);
  touchRow(1);
  EXPECT_TRUE(menu().isVisible());
  EXPECT_EQ(textOf(menu(), "PlayerName"), "P2");
  EXPECT_FLOAT_EQ(find(menu(), "MenuView")->worldBoundingBox().center().y, row(1).worldBoundingBox().center().y);
  touchRow(1);
  EXPECT_FALSE(menu().isVisible());
  touchRow(2);
  EXPECT_FALSE(menu().isVisible()) << "the own row";
}

TEST_F(Rankings, TheMenuOffersWhatTheClanAllowsAndStaysOnTheScreen) {
  open(1);
  kesh::ClanMgr::getSingleton()->myClanId = 3;
  auto offer = [user = 50](int clanId, bool clanActions) mutable {
    menu().setEnabled(true);
    menu().resetMenu(++user, "Name", clanId, clanActions);
    std::vector<int> buttons;
    for (int i = 0; i < 5; ++i) {
      const engine::Node& button = *find(menu(), "BtnMenu" + intToString(i));
      if (!button.isVisible()) continue;
      buttons.push_back(i);
      EXPECT_TRUE(find(menu(), "MenuView")->worldBoundingBox().contains(button.worldBoundingBox().center()));
    }
    return buttons;
  };
  EXPECT_THAT(offer(4, true), ElementsAre(0, 4));
  EXPECT_THAT(offer(3, false), ElementsAre(0));
  EXPECT_THAT(offer(3, true), ElementsAre(0, 1, 2, 3));

  // A row this low would push the menu off the screen. Its lower edge stops at 0, and the arrow
  // alone goes on to the row.
  menu().pointAtRow(960, 20);
  EXPECT_FLOAT_EQ(find(menu(), "MenuView")->convertToWorldSpace({0, 0}).y, 0);
  EXPECT_NEAR(find(menu(), "MenuArrow")->worldBoundingBox().center().y, table().convertToWorldSpace({0, 20}).y, 0.01);
}

TEST_F(Rankings, TheLeaguePageWaitsForTheSeasonAndBearsUnknownPictures) {
  open(1);
  pressHiddenTab("BtnPage1", 356);
  EXPECT_EQ(takeRequests().size(), 1u);
  EXPECT_TRUE(waits());

  LeagueMgr& league = *LeagueMgr::getSingleton();
  // An answer without a season in progress ends the wait but builds no table; the rows come once
  // state, played and the group are set.
  league.received = true;
  logic.onNotify(kesh::NOTIFY_LEAGUE_GROUP, nullptr);
  EXPECT_FALSE(waits());
  EXPECT_EQ(find<RowTable>(form(), ""), nullptr);

  league.state = 1;
  league.played = true;
  league.group.players = {{9, 999, "Oaks", "Cy", 12, 4, 31, 60, 999, 1}, {0, 2, "Gone", "Di", 3, 4, 5, 61, 2, 2}};
  logic.onNotify(kesh::NOTIFY_LEAGUE_GROUP, nullptr);
  EXPECT_EQ(textOf(row(0), "WinNum"), "31/200");
  EXPECT_EQ(textOf(row(0), "ClanName"), "Oaks");
  EXPECT_EQ(textOf(row(1), "ClanName"), "");
  EXPECT_EQ(find<engine::Sprite>(row(0), "RankFlag")->getFrame(), frameNamed("player_mr_0"));
  EXPECT_EQ(find<engine::Sprite>(row(1), "RankFlag")->getFrame(), frameNamed("player_mr_1"));

  press(form(), "BtnInfo");
  tap(row(0));
  EXPECT_FALSE(menu().isVisible()) << "the rules hide the page";
  press(form(), "Back");
  tap(row(0));
  EXPECT_EQ(textOf(menu(), "PlayerName"), "Cy");
  EXPECT_THAT(complaints, IsEmpty());
}

TEST_F(Rankings, TheClanPageOpensAClanOverTheList) {
  open(1);
  kesh::ClanMgr& clans = *kesh::ClanMgr::getSingleton();
  clans.searching = true;
  pressHiddenTab("BtnPage2", 356);
  EXPECT_FALSE(clans.searching);
  EXPECT_EQ(takeRequests().size(), 1u);

  clans.clanList.resize(2);
  logic.onNotify(kesh::NOTIFY_CLAN_LIST_END, nullptr);
  // Taken before the clan form opens: the list is hidden and not removed, so this reference still
  // holds after the form closes.
  engine::Node& list = *find(form(), "RankingView")->getParent();
  tap(row(1));
  ASSERT_NE(find<ClanInfoUI>(form(), ""), nullptr);
  EXPECT_FALSE(list.isVisible());
  press(*find<ClanInfoUI>(form(), ""), "BtnBack");
  EXPECT_EQ(find<ClanInfoUI>(form(), ""), nullptr);
  EXPECT_TRUE(list.isVisible());
}

}  // namespace
