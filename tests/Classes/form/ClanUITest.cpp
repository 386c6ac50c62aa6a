/*
 * Drives the clan window through presses, typing and server replies in a running game, and checks
 * what it shows and which requests it sends. Helpers put data into the clan manager directly or
 * through JSON replies; the tests then read the labels and take the requests gathered so far. The
 * ranking and the search results come as the same kind of reply, so many tests turn on the order
 * of asking and answering, with one list at a time on its way. The manager outlives the window,
 * which is why several tests open it twice.
 */
#include "form/ClanUI.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <climits>

#include "form/ChatUI.h"
#include "form/ClanEditUI.h"
#include "form/ClanInfoUI.h"
#include "form/RowTable.h"
#include "kesh/net/ClanMgr.h"
#include "support/FormTest.h"

namespace {

using kesh::Clan;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class ClanWindow : public support::FormTest {
 protected:
  ClanWindow() {
    // What the clan manager holds outlives a game, so each test starts as a player without a clan, who has seen none.
    clans.myClan = {};
    clans.myClanId = 0;
    clans.viewedClan = {};
    clans.members.clear();
    clans.clanList.clear();
    clans.searchResults.clear();
    clans.searching = false;
    // A list request still unanswered at the end of one test would hold back the first one of the
    // next.
    clans.forgetAwaitedList();
    enterGame();
  }

  // The default leader, 99, is somebody other than the player; a test in which the player leads
  // passes kUid.
  static Clan clan(int id, int leader = 99) {
    return {.id = id, .name = "Clan " + intToString(id), .leaderUid = leader};
  }

  void belongTo(const Clan& own) {
    clans.myClan = own;
    clans.myClanId = own.id;
  }

  // Hiding first gives a new window even when one is up, so references into the earlier one must
  // not be used afterwards.
  void open() {
    world().hideClanUI();
    world().showClanUI();
    frame();
  }

  /// The server's answer to a look at a clan.
  void describe(const Clan& described, const std::vector<int>& memberUids = {}) {
    // The members are sent ahead of claninfo, which closes the description. Without uids claninfo
    // goes alone and leaves the members known so far in place.
    for (const int uid : memberUids) {
      reply(
          formatString(R"({"cid": "clanuserinfo", "uid": %d, "uname": "P%d", "clanid": %d})", uid, uid, described.id));
    }
    reply(formatString(R"({"cid": "claninfo", "clanid": %d, "clanname": "%s", "clanleader": %d})", described.id,
                       described.name.c_str(), described.leaderUid));
  }

  static ClanUI& window() { return *world().clanUI; }
  static bool searchEnabled() { return find<engine::ControlButton>(window(), "BtnSearch")->isEnabled(); }
  // Takes the last child of View for the spinner, so a child added after it would break this.
  static bool spinning() { return find(window(), "View")->getChildren().back()->isVisible(); }

  void search(std::string_view name) {
    type(window(), "FieldSearchNameBg", name);
    press(window(), "BtnSearch");
  }

  // Sends one reply per clan, then clantopend to close the list. Neither says whether it answers
  // the ranking or a search; that follows from the request on its way. No names make an empty
  // answer.
  void answer(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      reply(formatString(R"({"cid": "otherbaseclaninfo", "clanname": "%s"})", name.c_str()));
    }
    reply(R"({"cid": "clantopend"})");
  }
  /// The page on top.
  static ClanInfoUI& info() { return *findAll<ClanInfoUI>(window()).back(); }
  static ClanEditUI& editor() { return *findAll<ClanEditUI>(window()).back(); }

  /// The texts of one label in the rows that the lists under `root` have made, from the top down.
  template <class Row>
  static std::vector<std::string> column(engine::Node& root, std::string_view label) {
    std::vector<Row*> rows = findAll<Row>(root);
    // The order in the tree need not be that on the screen. As y grows upwards, the minus sign
    // puts the topmost row first.
    std::ranges::sort(rows, {}, [](const Row* row) { return -row->worldBoundingBox().center().y; });
    std::vector<std::string> texts;
    texts.reserve(rows.size());
    for (Row* row : rows) texts.push_back(textOf(*row, label));
    return texts;
  }

  static std::vector<std::string> clanNames() { return column<ClanItem>(*window().currentPage(), "m_pLableName"); }
  void openFirstClan() { tap(*findAll<RowTable>(*window().currentPage()).front()->rowAt(0)); }

  static void type(engine::Node& form, std::string_view field, std::string_view text) {
    findAll<engine::EditBox>(*find(form, field)).front()->setText(text);
  }

  void openFounding(std::string_view name) {
    open();
    press(window(), "BtnPage2");
    type(editor(), "FieldNameBg", name);
    takeRequests();
  }

  // Founding costs 40,000, so a maximum of 50,000 leaves room for the whole price once missing
  // gold has been bought.
  void setGold(int gold) {
    logic.myInfo.maxGold = 50'000;
    logic.myInfo.gold = gold;
  }

  kesh::ClanMgr& clans = *kesh::ClanMgr::getSingleton();
};

TEST_F(ClanWindow, AsksForTheRankingOnceAndScrollsThroughIt) {
  clans.searching = true;
  open();
  EXPECT_THAT(takeRequests(), ElementsAre(HasSubstr("ctrl=12")));
  const engine::Node& spinner = *find(window(), "View")->getChildren().back();
  EXPECT_TRUE(spinner.isVisible());

  for (int id = 1; id <= 200; ++id) reply(formatString(R"({"cid": "otherbaseclaninfo", "clanname": "Clan %d"})", id));
  reply(R"({"cid": "clantopend"})");
  EXPECT_FALSE(spinner.isVisible());
  EXPECT_EQ(clanNames().front(), "Clan 1");

  open();
  EXPECT_THAT(takeRequests(), IsEmpty());
  // Each drag goes 420 points upwards, so sixty cover 25,200 points by hand, enough to reach the
  // last of 200 rows. The two seconds after them let the list come to rest.
  for (int flick = 0; flick < 60; ++flick) drag({480, 60}, {480, 480});
  play(2);
  EXPECT_EQ(clanNames().back(), "Clan 200");
  // Rows are made for what is in view; a count near 200 would mean that the list builds them all
  // at once.
  EXPECT_LT(clanNames().size(), 9u);
}

TEST_F(ClanWindow, WaitsForTheAnswerToASearchAndShowsResultsThatCameWhileAnotherPageWasUp) {
  // A ranking that is already there keeps the window from asking for one, which would hold the
  // search back.
  clans.clanList = {clan(1)};
  open();
  press(window(), "BtnPage3");
  press(window(), "BtnSearch");
  EXPECT_THAT(takeRequests(), IsEmpty());

  type(window(), "FieldSearchNameBg", "Oak");
  press(window(), "BtnSearch");
  press(window(), "BtnSearch");
  EXPECT_THAT(takeRequests(), ElementsAre(HasSubstr("ctrl=15")));

  // The answer arrives while the ranking is up: it must leave that page alone and be kept until
  // BtnPage3 shows it.
  press(window(), "BtnPage1");
  reply(R"({"cid": "otherbaseclaninfo", "clanid": 2, "clanname": "Oaks"})");
  reply(R"({"cid": "clantopend"})");
  EXPECT_THAT(clanNames(), ElementsAre("Clan 1"));
  press(window(), "BtnPage3");
  EXPECT_THAT(clanNames(), ElementsAre("Oaks"));
}

TEST_F(ClanWindow, ShowsTheAnswerToTheLastSearchOnlyAndSearchesAgainOnceAnswered) {
  // Hides the fixture's search() within this test. It plays a whole round of typing, asking and
  // answering, and returns the names shown. Between request and answer the list has to be empty,
  // lest old results pass for new ones.
  const auto search = [&](std::string_view name, const std::vector<std::string>& found) {
    type(window(), "FieldSearchNameBg", name);
    press(window(), "BtnSearch");
    EXPECT_THAT(takeRequests(), Contains(HasSubstr("clanctrl2 ctrl=15&name=" + std::string(name)))) << name;
    EXPECT_THAT(clanNames(), IsEmpty()) << "an earlier answer while waiting for " << name;
    for (const std::string& clanName : found) {
      reply(formatString(R"({"cid": "otherbaseclaninfo", "clanname": "%s"})", clanName.c_str()));
    }
    reply(R"({"cid": "clantopend"})");
    EXPECT_TRUE(find<engine::ControlButton>(window(), "BtnSearch")->isEnabled()) << name;
    return clanNames();
  };
  clans.clanList = {clan(1)};
  open();
  press(window(), "BtnPage3");
  EXPECT_THAT(search("Hedge", {"Hedge Guard"}), ElementsAre("Hedge Guard"));
  EXPECT_THAT(search("Hedge", {"Hedge Guard"}), ElementsAre("Hedge Guard"));
  open();
  press(window(), "BtnPage3");
  EXPECT_THAT(clanNames(), ElementsAre("Hedge Guard"));
  EXPECT_THAT(search("Otters", {}), IsEmpty());
  EXPECT_THAT(search("e", {"Hedge Guard", "Elms"}), ElementsAre("Hedge Guard", "Elms"));

  // A search that the network lost can be made again.
  type(window(), "FieldSearchNameBg", "Oak");
  press(window(), "BtnSearch");
  logic.onNotify(kesh::NOTIFY_NET_DISCONNECT);
  EXPECT_TRUE(find<engine::ControlButton>(window(), "BtnSearch")->isEnabled());
}

TEST_F(ClanWindow, ASearchWaitsForTheRankingThatTheWindowAskedFor) {
  clans.clanList.clear();
  open();
  EXPECT_THAT(takeRequests(), ElementsAre(HasSubstr("ctrl=12")));
  press(window(), "BtnPage3");
  type(window(), "FieldSearchNameBg", "Oak");
  // Both lists come in the same replies, so results of a search sent now could be taken for the
  // ranking. The press therefore sends nothing.
  press(window(), "BtnSearch");
  EXPECT_THAT(takeRequests(), IsEmpty());

  reply(R"({"cid": "otherbaseclaninfo", "clanname": "Elms"})");
  reply(R"({"cid": "clantopend"})");
  // Elms belongs to the ranking, although the search page is up when it arrives.
  EXPECT_THAT(clanNames(), IsEmpty());
  press(window(), "BtnSearch");
  EXPECT_THAT(takeRequests(), ElementsAre(HasSubstr("ctrl=15")));
  press(window(), "BtnPage1");
  EXPECT_THAT(clanNames(), ElementsAre("Elms"));
}

TEST_F(ClanWindow, OffersTheOneButtonThatApplies) {
  // Here offered lists the buttons expected to be visible, strung together, so a second visible
  // button fails the comparison too. It is empty for a clan without a leader and for a foreign
  // clan while the player has one. With 300 trophies the player just meets a limit of 300, but not
  // 301.
  const struct {
    Clan own;
    Clan shown;
    std::string_view offered;
  } cases[] = {
      {{}, {.id = 1, .minTrophies = 300, .leaderUid = 99}, "BtnJoin"},
      {{}, {.id = 1, .minTrophies = 301, .leaderUid = 99}, "BtnJoin (disabled)"},
      {{}, {.id = 1, .joinType = kesh::CLAN_CLOSED, .leaderUid = 99}, "BtnJoin (disabled)"},
      {{}, clan(1, 0), ""},
      {clan(1, kUid), clan(1, kUid), "BtnEdit"},
      {clan(1), clan(1), "BtnLeave"},
      {clan(2, kUid), clan(1), ""},
  };
  logic.myInfo.cup = 300;
  for (const auto& [own, shown, offered] : cases) {
    belongTo(own);
    ClanInfoUI& page = *ClanInfoUI::create(shown);
    std::string seen;
    for (const char* name : {"BtnJoin", "BtnEdit", "BtnLeave"}) {
      const auto& button = *find<engine::ControlButton>(page, name);
      if (button.isVisible()) seen += name + std::string(button.isEnabled() ? "" : " (disabled)");
    }
    EXPECT_EQ(seen, offered);
  }
}

TEST_F(ClanWindow, JoinWaitsUntilTheServerHasDescribedThatClan) {
  clans.clanList = {clan(4)};
  // Clan 3 is left over from an earlier look, to show that not just any description will do: clan
  // 4 itself has to be described before it can be joined.
  clans.viewedClan = clan(3);
  open();
  openFirstClan();
  EXPECT_THAT(takeRequests(), ElementsAre(HasSubstr("ctrl=7&clanid=4"), HasSubstr("ctrl=25&clanid=4")));
  press(info(), "BtnJoin");
  EXPECT_THAT(boxKinds(), IsEmpty());

  describe(clan(4));
  press(info(), "BtnJoin");
  ASSERT_THAT(boxKinds(), ElementsAre(MESSAGE_JOIN_CLAN));
  press(*boxes().back(), "BtnOK");
  EXPECT_THAT(takeRequests(), ElementsAre(HasSubstr("ctrl=2&clanid=4")));

  reply(R"({"cid": "comeinclanok", "clanid": 4})");
  EXPECT_EQ(world().clanUI, nullptr);
  EXPECT_EQ(textOf(*world().chatUI, "ClanName"), "Clan 4");
}

TEST_F(ClanWindow, AJoinIsNotConfusedWithTheClanLookedAtSince) {
  open();
  describe(clan(9));
  // Clan 9 was described last, so its name must not be given to clan 4, of which just the id is
  // known.
  reply(R"({"cid": "comeinclanok", "clanid": 4})");
  EXPECT_EQ(clans.myClan.id, 4);
  EXPECT_EQ(clans.myClan.name, "");
}

TEST_F(ClanWindow, TheOwnPageKeepsItsMembersAfterALookAtAnotherClan) {
  belongTo(clan(1));
  clans.searchResults = {clan(2)};
  open();
  describe(clan(1), {kUid, 11, 12});

  press(window(), "BtnPage3");
  openFirstClan();
  describe(clan(2), {21});
  EXPECT_THAT(column<ClanMemberItem>(info(), "Name"), ElementsAre("P21"));

  press(window(), "BtnPage0");
  // No members come with this description, so the three rows must be those kept from the first
  // one, although P21 was shown in between.
  describe(clan(1));
  EXPECT_THAT(column<ClanMemberItem>(window(), "Name"), ElementsAre("P7", "P11", "P12"));
  EXPECT_THAT(column<ClanMemberItem>(window(), "RankingId"), ElementsAre("1", "2", "3"));
}

TEST_F(ClanWindow, AMemberRowShowsTheChangeOfRank) {
  // The number is the earlier rank minus the present 3: 5 gives 2, a rise, and 1 gives -2, a fall.
  // An unchanged rank hides it, and so does an earlier rank of 0, which by the same sum would be a
  // fall by 3.
  const struct {
    int previousRank;
    const char* icon;
    engine::Color3 tint;
    std::string_view number;
  } cases[] = {{5, "icon_rise", {0, 255, 0}, "2"},
               {1, "icon_fall", {255, 0, 0}, "-2"},
               {3, "icon_equal", engine::kWhite, "hidden"},
               {0, "icon_equal", engine::kWhite, "hidden"}};
  for (const auto& [previousRank, icon, tint, number] : cases) {
    SCOPED_TRACE(previousRank);
    auto& row =
        *engine::create<ClanMemberItem>(kClanRowSize, kesh::ClanMember{.rank = 3, .previousRank = previousRank});
    const auto& tip = *find<engine::Sprite>(row, "RankingChangeTip");
    EXPECT_EQ(tip.getFrame(), kesh::ImgMgr::getSingleton()->getFrame(icon));
    EXPECT_EQ(tip.getColor(), tint);
    EXPECT_EQ(find(row, "RankingChangeNum")->isVisible() ? textOf(row, "RankingChangeNum") : "hidden", number);
  }
}

TEST_F(ClanWindow, BearsAnyTextAndAnyCodeFromTheServer) {
  // Texts and codes are paired by index, so both arrays must stay equally long. The texts are an
  // empty one, format marks, bytes that are not valid UTF-8, line breaks, and one far wider than
  // the window.
  const std::string texts[] = {"", "%s%n%s%n", "\xff\xfe\xc3", "水獺\n\n\n", std::string(20'000, 'W')};
  const int codes[] = {-1, 3'000, INT_MAX, INT_MIN, 24};
  const engine::SpriteFrame* plainEmblem = kesh::ImgMgr::getSingleton()->getFrame("icon_clan_0");
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    SCOPED_TRACE(i);
    const std::string& text = texts[i];
    const int code = codes[i];
    belongTo({.id = 1, .name = text, .description = text, .joinType = code, .minTrophies = code, .flag = code});
    clans.searchResults = {clans.myClan};
    open();
    clans.members = {{.uid = 11, .name = text, .clanId = 1, .rightCode = code}};
    info().refreshInfo();
    window().showClanEditUI();

    EXPECT_EQ(textOf(info(), "ClanDesc"), text);
    for (const char* label : {"ClanName", "Name", "m_pLableName"}) {
      EXPECT_EQ(textOf(window(), label), text);
      // The label keeps the whole text but may not grow with it: 20,000 letters still have to fit
      // into 420 points.
      EXPECT_LE(find(window(), label)->getContentSize().width, 420);
    }
    for (const char* label : {"JoinType", "ClanPower", "m_pLabelType"}) EXPECT_EQ(textOf(window(), label), "");
    EXPECT_EQ(textOf(editor(), "JoinType"), "");
    EXPECT_EQ(find<engine::Sprite>(info(), "ClanIcon")->getFrame(), plainEmblem);

    // One step from whatever code the clan came with has to land on a kind that has a name, even
    // from INT_MAX or INT_MIN.
    press(*find(editor(), "Admission"), "More");
    EXPECT_NE(textOf(editor(), "JoinType"), "");
  }
}

TEST_F(ClanWindow, AdmissionAndTrophiesGoRound) {
  Clan own = clan(1, kUid);
  own.minTrophies = 3550;
  belongTo(own);
  open();
  press(info(), "BtnEdit");
  const auto stepped = [&](const char* stepper, const char* button, const char* label) {
    press(*find(editor(), stepper), button);
    return textOf(editor(), label);
  };
  // A step is 100 and the top is 3600. From 3550 a step up would give 3650, so it goes round to 0;
  // a step down from there leads to 3600, not back to 3550.
  EXPECT_EQ(stepped("Trophies", "More", "RequiredTrophies"), "0");
  EXPECT_EQ(stepped("Trophies", "Less", "RequiredTrophies"), "3600");
  EXPECT_EQ(stepped("Trophies", "Less", "RequiredTrophies"), "3500");
  EXPECT_EQ(stepped("Admission", "Less", "JoinType"), "Closed");
  EXPECT_EQ(stepped("Admission", "More", "JoinType"), "Anyone Can Join");

  takeRequests();
  press(editor(), "BtnBack");
  EXPECT_THAT(findAll<ClanEditUI>(window()), IsEmpty());
  EXPECT_TRUE(info().isVisible());
  EXPECT_THAT(takeRequests(), IsEmpty());
}

// The length is counted in bytes of UTF-8, not in characters: Oak has three and is refused, while
// the two characters typed next take six and pass.
TEST_F(ClanWindow, FoundingWantsANameOfFourBytes) {
  setGold(40'000);
  openFounding("Oak");
  press(editor(), "BtnCreate");
  ASSERT_THAT(boxKinds(), ElementsAre(MESSAGE_CLAN_NAME_ERROR));
  press(*boxes().back(), "BtnOK");
  EXPECT_THAT(takeRequests(), IsEmpty());

  type(editor(), "FieldNameBg", "水獺");
  press(editor(), "BtnCreate");
  EXPECT_THAT(
      takeRequests(),
      ElementsAre(
          "clanctrl2 ctrl=1&clanname=%E6%B0%B4%E7%8D%BA&symbol=&description=&clantype=0&mintrophies=0&clanflag=0"));
  // The price is taken and the window closed at once, before any reply from the server.
  EXPECT_EQ(logic.getMoney(kesh::MONEY_GOLD), 0);
  EXPECT_EQ(world().clanUI, nullptr);
}

TEST_F(ClanWindow, BuyingTheMissingGoldFoundsTheClan) {
  setGold(39'000);
  openFounding("Oaks");
  press(editor(), "BtnCreate");
  ASSERT_THAT(boxKinds(), ElementsAre(MESSAGE_NO_GOLD));
  EXPECT_THAT(textOf(*boxes().back(), "Message"), HasSubstr("1000"));
  EXPECT_THAT(takeRequests(), IsEmpty());

  // Buying the missing 1,000 goes on to the founding by itself, without a second press of
  // BtnCreate.
  press(*boxes().back(), "BtnGem");
  EXPECT_THAT(takeRequests(), Contains(HasSubstr("clanctrl2 ctrl=1&")));
  EXPECT_EQ(world().clanUI, nullptr);
}

TEST_F(ClanWindow, SavesAClanThatArrivedAfterTheWindowWasOpened) {
  clans.clanList = {clan(1, kUid)};
  open();
  // The window was opened while the player had no clan, so editing and saving must work from the
  // clan set here, not from what was known at the opening.
  belongTo(clan(1, kUid));
  openFirstClan();
  press(info(), "BtnEdit");
  type(editor(), "FieldNameBg", "Elms");
  takeRequests();
  press(editor(), "BtnEdit");

  EXPECT_THAT(takeRequests(), ElementsAre(HasSubstr("ctrl=13&clanid=1")));
  EXPECT_EQ(window().viewedClan.name, "Elms");
  EXPECT_THAT(findAll<ClanInfoUI>(window()), IsEmpty());
  EXPECT_TRUE(window().currentPage()->isVisible());
}

TEST_F(ClanWindow, OpenedAgainItWaitsForTheSearchThatItSentBefore) {
  clans.clanList = {clan(1)};
  open();
  press(window(), "BtnPage3");
  search("Hedge");
  EXPECT_THAT(takeRequests(), ElementsAre(HasSubstr("ctrl=15")));

  open();
  press(window(), "BtnPage3");
  EXPECT_FALSE(searchEnabled());
  search("Otters");
  EXPECT_THAT(takeRequests(), IsEmpty());

  // This answers the search for Hedge, although Otters now stands in the field.
  answer({"Hedge Guard"});
  EXPECT_THAT(clanNames(), ElementsAre("Hedge Guard"));
  EXPECT_TRUE(searchEnabled());
  search("Otters");
  EXPECT_THAT(takeRequests(), ElementsAre(HasSubstr("ctrl=15")));
  answer({"Otter Den"});
  EXPECT_THAT(clanNames(), ElementsAre("Otter Den"));
}

TEST_F(ClanWindow, OpenedAgainItWaitsForTheRankingThatItAskedForBefore) {
  open();
  EXPECT_THAT(takeRequests(), ElementsAre(HasSubstr("ctrl=12")));
  open();
  EXPECT_THAT(takeRequests(), IsEmpty());
  EXPECT_TRUE(spinning());
  press(window(), "BtnPage3");
  EXPECT_FALSE(searchEnabled());

  answer({"Elms"});
  search("Oak");
  EXPECT_THAT(takeRequests(), ElementsAre(HasSubstr("ctrl=15")));
  answer({"Oaks"});
  EXPECT_THAT(clanNames(), ElementsAre("Oaks"));
  press(window(), "BtnPage1");
  EXPECT_THAT(clanNames(), ElementsAre("Elms"));
}

TEST_F(ClanWindow, AsksForTheRankingOnceTheSearchOnItsWayHasEnded) {
  // For a member the window opens without asking for the ranking, so the search can be the first
  // request to go out.
  belongTo(clan(5));
  open();
  press(window(), "BtnPage3");
  search("Oak");
  takeRequests();
  world().hideClanUI();
  clans.forgetMyClan();

  open();
  EXPECT_THAT(takeRequests(), IsEmpty());
  answer({"Oaks"});
  // The ranking is asked for as soon as clantopend has closed the search; sent any earlier, it
  // could have received Oaks as its first row.
  EXPECT_THAT(takeRequests(), ElementsAre(HasSubstr("ctrl=12")));
  EXPECT_TRUE(spinning());
  answer({"Elms"});
  EXPECT_THAT(clanNames(), ElementsAre("Elms"));
  press(window(), "BtnPage3");
  EXPECT_THAT(clanNames(), ElementsAre("Oaks"));
}

TEST_F(ClanWindow, SearchesAgainAfterARefusalOrALostNetwork) {
  // Two ways for a search to end without its list. Either must end the waiting for good, so that
  // the window opened afterwards can search as well.
  const struct {
    const char* lost;
    void (*end)(ClanWindow&);
  } cases[] = {
      {"refused", [](ClanWindow& test) { test.reply(R"({"cid": "err", "msgid": 201, "info": "too%20long."})"); }},
      {"network", [](ClanWindow& test) { test.logic.onNotify(kesh::NOTIFY_NET_DISCONNECT); }},
  };
  for (const auto& lost : cases) {
    clans.clanList = {clan(1)};
    open();
    press(window(), "BtnPage3");
    search("Hedge");
    EXPECT_THAT(takeRequests(), Contains(HasSubstr("clanctrl2 ctrl=15&name=Hedge"))) << lost.lost;
    EXPECT_TRUE(spinning()) << lost.lost;
    lost.end(*this);
    frame();
    EXPECT_TRUE(searchEnabled()) << lost.lost;
    EXPECT_FALSE(spinning()) << lost.lost;
    for (MessageUI* box : boxes()) box->removeFromParent();  // The player has read why.

    world().hideClanUI();
    open();
    press(window(), "BtnPage3");
    search("Hedge");
    EXPECT_THAT(takeRequests(), Contains(HasSubstr("clanctrl2 ctrl=15&name=Hedge"))) << lost.lost;
    answer({"Hedge Guard"});
    EXPECT_THAT(clanNames(), ElementsAre("Hedge Guard")) << lost.lost;
  }
}

}  // namespace
