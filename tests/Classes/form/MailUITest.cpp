/*
 * Exercises the mail form's three pages (defences, attacks and mails), the menu over a row and the
 * raid report. Battles built by battle() are put into logic's lists or sent as server replies, and
 * the tests read the resulting rows, boxes, notes and requests. The page index is static and
 * outlives the form, so tests set it before open() to choose the page. takeRequests() hands out
 * what was sent since the last call, which makes the place of each call part of the check.
 */
#include "form/MailUI.h"

#include <gmock/gmock.h>

#include <limits>
#include <utility>

#include "Utils/codec/Base32.h"
#include "form/ItemMenuUI.h"
#include "form/NotifyUI.h"
#include "form/RaidNotifyUI.h"
#include "form/RowTable.h"
#include "helpers/Zlib.h"
#include "support/FormTest.h"

namespace {

using kesh::FightMsg;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;

class Mailbox : public support::FormTest {
 protected:
  Mailbox() {
    // The page index is static and would carry over from an earlier test. The attack log and its
    // outdated flag are reset too, since they decide whether opening the page sends a request.
    MailUI::m_pageIndex = MailUI::kDefenses;
    logic.attackLogs.clear();
    logic.attackLogOutdated = false;
    enterGame();
    reply(R"({"cid": "battlelogend"})");  // The defence log that the login asked for, empty.
    // Drops what entering the game has logged, so that later checks see only the test's own
    // complaints.
    complaints.clear();
    logic.mailBadgeOn = false;
  }

  /// Battle `id` was fought by player 100 + id against "Bert".
  static FightMsg battle(int id, int attackersTrophies = 10) {
    FightMsg entry{.logId = id, .score = {}, .battleTime = kLoginSecond, .clientVer = kesh::kBattleVersion};
    entry.score.cup = attackersTrophies;
    entry.score.attacker.uid = 100 + id;
    entry.score.attacker.name = "Raider " + intToString(id);
    entry.score.defender.uid = kOtherUid;
    entry.score.defender.name = "Bert";
    return entry;
  }

  // Adds one group of 7 for each id. soldierNums is both the count and the next free index, and
  // at() throws when the score has no room left.
  static FightMsg withTroops(FightMsg entry, const std::vector<int>& ids) {
    for (const int id : ids)
      entry.score.soldiers.at(static_cast<std::size_t>(entry.score.soldierNums++)) = kesh::FightSoldierInfo(id, 7);
    return entry;
  }

  // The defence log is replaced before the form is shown, since the form decides on showing
  // whether it has to ask for one. The attack log and the mails stay as the test left them.
  void open(std::vector<FightMsg> defenses) {
    logic.defenseLogs = std::move(defenses);
    world().hideMailUI();
    world().showMailUI();
    play(0.3f);
  }

  static MailUI& form() { return *world().mailUI; }
  static RowTable& table() { return *find<RowTable>(form(), ""); }
  static CUINode& row(int position) { return *table().rowAt(position); }
  static ItemMenuUI& menu() { return *find<ItemMenuUI>(form(), ""); }
  static engine::ScrollView& strip(int position) { return *find<engine::ScrollView>(row(position), "TroopsView"); }
  static bool shows(engine::Node& parent, std::string_view name) { return find(parent, name)->isVisible(); }
  // The spinner's parent is what gets shown and hidden, so the spinner's own flag would tell
  // nothing.
  static bool waits() { return find(form(), "Spinner")->getParent()->isVisible(); }
};

TEST_F(Mailbox, AsksForAnEmptyLogAndReopensOnItsLastPage) {
  open({});
  EXPECT_EQ(takeRequests().size(), 1u);
  EXPECT_TRUE(waits());
  // An entry with a negative id gets no row, so "Raider 1" comes first and row 1 does not exist.
  logic.defenseLogs = {battle(-1), battle(1)};
  logic.onNotify(kesh::NOTIFY_DEFENSE_LOG, nullptr);
  EXPECT_FALSE(waits());
  EXPECT_EQ(textOf(row(0), "PlayerName"), "Raider 1");
  EXPECT_EQ(table().rowAt(1), nullptr);

  press(form(), "BtnPage2");
  EXPECT_EQ(takeRequests().size(), 1u);
  EXPECT_TRUE(waits());
  logic.attackLogs = {battle(2)};
  // Reopens on the attack page, whose log is filled by now, so nothing is requested. This page
  // names the defender, "Bert", where the defence page names the attacker.
  open({});
  EXPECT_THAT(takeRequests(), IsEmpty());
  EXPECT_EQ(textOf(row(0), "PlayerName"), "Bert");
}

TEST_F(Mailbox, AsksForTheAttackLogAgainOnceABattleHasBeenReported) {
  // Takes the requests out as it counts them, so each call covers only the time since the last
  // one.
  const auto attackLogRequests = [&] {
    return std::ranges::count_if(takeRequests(), [](const std::string& request) {
      return request.find("otherctrl3 ctrl=20") != std::string::npos;
    });
  };
  // Delivers the log as the server's answer would and returns the number of rows shown.
  const auto fetched = [&](std::vector<FightMsg> entries) {
    logic.attackLogs = std::move(entries);
    logic.onNotify(kesh::NOTIFY_ATTACK_LOG, nullptr);
    return findAll<BattleLogItem>(form()).size();
  };
  open({battle(1)});
  press(form(), "BtnPage2");
  EXPECT_EQ(attackLogRequests(), 1);
  EXPECT_EQ(fetched({battle(2)}), 1u);
  press(form(), "BtnPage1");
  press(form(), "BtnPage2");
  EXPECT_EQ(attackLogRequests(), 0);

  world().hideMailUI();
  // A reported battle makes the attack log outdated. It is filled, but has to be fetched again the
  // next time its page is shown.
  reply(R"({"cid": "battlelogok", "clansoldier": 0})");
  open({battle(1)});
  EXPECT_EQ(attackLogRequests(), 1) << "opened on the attack page";
  EXPECT_TRUE(waits());
  EXPECT_EQ(fetched({battle(3), battle(2)}), 2u);

  // This time the report arrives while the form is open. The defence page must not ask for the
  // attack log; only the change to the attack page may.
  reply(R"({"cid": "battlelogok", "clansoldier": 0})");
  press(form(), "BtnPage1");
  EXPECT_EQ(attackLogRequests(), 0);
  press(form(), "BtnPage2");
  EXPECT_EQ(attackLogRequests(), 1) << "on the way to the attack page";
  EXPECT_EQ(fetched({battle(4), battle(3), battle(2)}), 3u);
  open({battle(1)});
  EXPECT_EQ(attackLogRequests(), 0);
}

TEST_F(Mailbox, WaitsForALogOnItsWayRatherThanAskingForItAgain) {
  const struct {
    // The first request text is also found inside the second, so one pass must not ask for both
    // logs.
    const char* tab;
    const char* request;
    const char* cid;
  } logs[] = {
      {"BtnPage1", "otherctrl3 ctrl=2", "battlelog"},
      {"BtnPage2", "otherctrl3 ctrl=20", "attacklog"},
  };
  // Sends battles 7 and 8, each score packed with zlib and then written in Base32, and ends the
  // log with id 0.
  const auto answer = [&](const char* cid) {
    for (const int id : {7, 8}) {
      const std::string score = EncodeBase32(zlibPack(battle(id).score.toBytes()));
      reply(formatString(R"({"cid": "%s", "logid": %d, "battletime": %d, "result": "%s"})", cid, id, kLoginSecond,
                         score.c_str()));
    }
    reply(formatString(R"({"cid": "%s", "logid": 0})", cid));
  };
  for (const auto& log : logs) {
    logic.attackLogs.clear();
    // Starting on the mail page keeps open() from asking for a log itself; whatever else was sent
    // is dropped before the tab is pressed.
    MailUI::m_pageIndex = MailUI::kMails;
    open({});
    takeRequests();
    press(form(), log.tab);
    // Leaving the page, coming back and reopening the form all happen before the answer, and none
    // of them may ask a second time.
    press(form(), "BtnPage3");
    press(form(), log.tab);
    open({});
    const std::vector<std::string> requests = takeRequests();
    const auto asked = std::ranges::count_if(
        requests, [&](const std::string& request) { return request.find(log.request) != std::string::npos; });
    EXPECT_EQ(asked, 1) << log.cid;
    EXPECT_TRUE(waits()) << log.cid;
    // Answers as often as was asked, so a doubled request would also show up as rows beyond the
    // two expected.
    for (int answered = 0; answered < asked; ++answered) answer(log.cid);
    EXPECT_FALSE(waits()) << log.cid;
    EXPECT_NE(table().rowAt(1), nullptr) << log.cid;
    EXPECT_EQ(table().rowAt(2), nullptr) << log.cid;
  }
}

TEST_F(Mailbox, TrophiesDecideWhoWonAndStarsDoNot) {
  const struct {
    MailUI::Page page;
    int attackersTrophies;
    const char* result;
    const char* gain;
  } kCases[] = {
      {MailUI::kDefenses, -12, "Your Defense Win", "12"},
      {MailUI::kDefenses, 20, "Your Defense Lost", "-20"},
      {MailUI::kDefenses, std::numeric_limits<int>::min(), "Your Defense Win", "2147483648"},
      {MailUI::kAttacks, 0, "You Lost", "0"},
      {MailUI::kAttacks, 8, "You Won", "8"},
  };
  for (const auto& [page, attackersTrophies, result, gain] : kCases) {
    FightMsg entry = battle(1, attackersTrophies);
    entry.star = 99;
    // Shown as 99%: the rate is cut off, not rounded up to a full 100%.
    entry.score.destroyRate = 0.999f;
    MailUI::m_pageIndex = page;
    // Both logs get the same battle, so only the page decides whose side is shown.
    logic.attackLogs = {entry};
    open({entry});
    EXPECT_EQ(textOf(row(0), "BattleResult"), result);
    EXPECT_EQ(textOf(row(0), "GainCup"), gain);
    EXPECT_EQ(textOf(row(0), "BattleProgress"), "99%");
    EXPECT_EQ(shows(row(0), "BtnRevenge"), page == MailUI::kDefenses);
    EXPECT_EQ(find(row(0), "LogBg")->getContentSize().width, MailUI::mailViewSize.width);
  }
}

TEST_F(Mailbox, OffersNoReplayOfAnotherVersion) {
  FightMsg old = battle(1);
  --old.clientVer;
  open({old});
  EXPECT_FALSE(shows(row(0), "BtnReplay"));
  EXPECT_TRUE(shows(row(0), "NotReplay"));
}

TEST_F(Mailbox, LeavesUnknownTroopsOutOfTheStrip) {
  // 99901 and -5 are unknown and leave no gap: 10305 stands at 0 and hero 30101 at 50, the next
  // place. Level 5 gives five stars, which with the count makes 6 children. Two cards fit the
  // strip, so it takes no touches.
  open({withTroops(battle(1), {99901, 10305, -5, 30101})});
  const auto& cards = strip(0).getContainer()->getChildren();
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_EQ(cards[0]->getPositionX(), 0);
  EXPECT_EQ(cards[0]->getChildren().size(), 6u) << "the count and five stars";
  EXPECT_EQ(cards[1]->getPositionX(), 50);
  EXPECT_THAT(cards[1]->getChildren(), IsEmpty()) << "a hero";
  EXPECT_FALSE(strip(0).isTouchEnabled());
  EXPECT_THAT(complaints, IsEmpty());
}

TEST_F(Mailbox, GivesNoIdFrom30000ACountOrStars) {
  // Gives the ids' kinds pictures, so that none is dropped as unknown and only the border at 30000
  // decides: 29999 has a count, 30000 has none.
  addTroopPictures({299, 300, 400});
  open({withTroops(battle(1), {29999, 30000, 30099, 40000})});
  std::vector<std::pair<bool, int>> shown;
  for (engine::Node* card : strip(0).getContainer()->getChildren()) shown.push_back(countAndStars(*card));
  EXPECT_THAT(shown, ElementsAre(Pair(true, 9), Pair(false, 0), Pair(false, 0), Pair(false, 0)));
}

TEST_F(Mailbox, SwipingTheTroopsHoldsTheListStillAndOpensNoMenu) {
  // Sixteen groups make row 1's strip longer than its view, and four rows fill the list.
  open({battle(1), withTroops(battle(2), std::vector(16, 10101)), battle(3), battle(4)});
  const float top = table().getContentOffset().y;
  const engine::Point start = strip(1).convertToWorldSpace({300, 20});
  touch(engine::TouchPhase::Began, start);
  for (int step = 1; step <= 5; ++step) {
    // Each step goes 30 points along the strip and 6 across it. The finger thus also moves in the
    // list's direction, which the list must ignore.
    touch(engine::TouchPhase::Moved, start + engine::Point(-30, 6) * static_cast<float>(step));
    frame();
  }
  touch(engine::TouchPhase::Ended, start + engine::Point(-150, 30));
  play(2);
  EXPECT_LT(strip(1).getContentOffset().x, -100);
  EXPECT_EQ(table().getContentOffset().y, top);
  EXPECT_FALSE(menu().isVisible());

  tap(start);
  EXPECT_TRUE(menu().isVisible());
  EXPECT_EQ(textOf(menu(), "PlayerName"), "Raider 2");
  press(form(), "BtnPage3");
  EXPECT_FALSE(menu().isVisible());
}

TEST_F(Mailbox, RevengeNeedsTroopsAndAsksBeforeItEndsTheShield) {
  open({battle(5)});
  press(row(0), "BtnRevenge");
  EXPECT_THAT(boxKinds(), ElementsAre(MESSAGE_NO_SOLDIER));
  // Removed by hand, so that the next check finds the shield's box alone.
  boxes().back()->removeFromParent();

  logic.myTroophousings.begin()->second.soldiers.push_back({10101, 1, 1});
  logic.myInfo.protectLeft = 600;
  press(row(0), "BtnRevenge");
  ASSERT_THAT(boxKinds(), ElementsAre(MESSAGE_LOSE_SHIELD));
  EXPECT_THAT(takeRequests(), IsEmpty());
  press(*boxes().back(), "BtnOK");
  // The request names the attacker, 100 + 5, and the battle's log id.
  EXPECT_THAT(takeRequests(), ElementsAre(AllOf(HasSubstr("destuid=105"), HasSubstr("msgid=5"))));

  // Without a shield no box would come up, so the revenge already under way is all that can hold
  // the request back.
  logic.myInfo.protectLeft = 0;
  logic.revengeLogId = 5;
  press(row(0), "BtnRevenge");
  EXPECT_THAT(takeRequests(), IsEmpty()) << "one is under way";
}

TEST_F(Mailbox, SaysWhyARevengeWasRefused) {
  open({battle(5)});
  reply(R"({"cid": "revengeuser", "uid": 105, "msgid": 5, "userstate": 1})");
  reply(R"({"cid": "revengeuser", "uid": 105, "msgid": 5, "userstate": 2})");
  // State 1 means the player is at home and 2 that a shield protects him. Both notes are
  // collected, and their order does not matter.
  std::vector<std::string> notes;
  for (engine::Node* label : world().notifyUI->getChildren()) {
    notes.push_back(dynamic_cast<engine::TextNode&>(*label).getString());
  }
  EXPECT_THAT(notes, AllOf(Contains(HasSubstr("at home")), Contains(HasSubstr("shield"))));
  EXPECT_NE(world().mailUI, nullptr);
}

TEST_F(Mailbox, AButtonThatIsScrolledOutOfTheListDoesNothing) {
  logic.mails.resize(4);
  for (kesh::MailInfo& mail : logic.mails) mail.gold = 300;
  const std::pair<int, const char*> buttons[] = {
      {MailUI::kDefenses, "BtnReplay"}, {MailUI::kDefenses, "BtnRevenge"}, {MailUI::kMails, "BtnGetAwards"}};
  for (const auto& [page, button] : buttons) {
    MailUI::m_pageIndex = page;
    open({battle(1), battle(2), battle(3), battle(4)});
    // Row 0 keeps 15 of its 175 points in the list; its buttons, lower down, are above it, which clips no touch.
    table().setContentOffset(table().getContentOffset() + engine::Point(0, 160));
    press(row(0), button);
    EXPECT_NE(world().mailUI, nullptr) << button;
    EXPECT_THAT(boxKinds(), IsEmpty()) << button;
    EXPECT_THAT(takeRequests(), IsEmpty()) << button;
    // Collecting the mail of row 0 would have made it 2300.
    EXPECT_EQ(logic.getMoney(kesh::MONEY_GOLD), 2000) << button;
  }
}

TEST_F(Mailbox, RewardsFillTheSlotsFromTheFirstAndAreCollectedOnce) {
  logic.mails.resize(1);
  logic.mails[0].id = 4;
  // No gold is set, so the elixir takes the first slot, the gems the second, and the third stays
  // hidden.
  logic.mails[0].oil = 500;
  logic.mails[0].gem = 10;
  MailUI::m_pageIndex = MailUI::kMails;
  open({});
  EXPECT_EQ(find<engine::Sprite>(row(0), "EarnAwads1")->getChildByTag<engine::BitmapLabel>(1)->getString(), "500");
  EXPECT_EQ(find<engine::Sprite>(row(0), "EarnAwads2")->getChildByTag<engine::BitmapLabel>(1)->getString(), "10");
  EXPECT_FALSE(shows(row(0), "EarnAwads3"));

  press(row(0), "BtnGetAwards");
  // 2000 from the start plus 500. The row then loses both its rewards and its button, so it cannot
  // be collected again.
  EXPECT_EQ(logic.getMoney(kesh::MONEY_OIL), 2500);
  EXPECT_THAT(boxKinds(), ElementsAre(MESSAGE_GET_GEM));
  EXPECT_THAT(takeRequests(), Contains(HasSubstr("mailid=4")));
  EXPECT_FALSE(shows(row(0), "EarnAwads1"));
  EXPECT_FALSE(shows(row(0), "BtnGetAwards"));
}

TEST_F(Mailbox, ShowsOtherPlayersTextsAsTheyAre) {
  // The texts hold format directives, which would be misread if used as a format, bytes that are
  // not valid UTF-8, and a name far too long for a row.
  for (const std::string& text :
       {std::string("%s%n"), std::string(), std::string("Zoë 村\n\n\xff\xc3"), std::string(5000, 'W')}) {
    FightMsg entry = battle(1);
    entry.score.attacker.name = text;
    logic.mails.resize(1);
    logic.mails[0].uname2 = logic.mails[0].title = logic.mails[0].content = text;
    MailUI::m_pageIndex = MailUI::kDefenses;
    open({entry});
    tap(row(0));
    EXPECT_EQ(textOf(menu(), "PlayerName"), text);
    // The row keeps its label below 400 points even for 5000 letters, while the menu gives the
    // whole text.
    EXPECT_LT(find(row(0), "PlayerName")->getContentSize().width, 400);
    press(form(), "BtnPage3");
    for (const char* label : {"FromName", "Title", "Message"}) EXPECT_EQ(textOf(row(0), label), text);
  }
  EXPECT_THAT(complaints, IsEmpty());
}

TEST_F(Mailbox, TheReportSumsTheRaidsSinceTheLastLoginAndStartsAtTheFirst) {
  logic.lastLoginTime = kLoginSecond;
  // The defender's sum is -15 + 8 + 27 = +20. The negative id is skipped; battle 3, 329 seconds
  // before the login, still counts, and battle 4, at 330 seconds, does not.
  logic.defenseLogs = {battle(1, 15), battle(-1, 100), battle(2, -8), battle(3, -27), battle(4, 1000)};
  logic.defenseLogs[3].battleTime -= 329;
  logic.defenseLogs[4].battleTime -= 330;
  // Seven battles without trophies leave the sum alone and bring the rows to 3 + 7 = 10, enough to
  // need scrolling.
  logic.defenseLogs.insert(logic.defenseLogs.end(), 7, battle(5, 0));
  world().showRaidNotifyUI();
  EXPECT_EQ(textOf(*world().raidNotifyUI, "Cup"), "+20");

  auto& list = *find<engine::ScrollView>(*world().raidNotifyUI, "");
  const auto& rows = list.getContainer()->getChildren();
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows.back()->getPositionY(), 0);
  // Rows are 61 points high and the last one lies at 0, so the list has to be scrolled for the
  // first row to touch the top of the view.
  EXPECT_EQ(rows.front()->getPositionY() + list.getContentOffset().y, list.getViewSize().height - 61);
  EXPECT_TRUE(list.isTouchEnabled());
}

}  // namespace
