/*
 * Exercises the chat panel that slides in from the left, with its world and clan pages, the rows
 * in them and the donation popup. Messages come in through the panel's own methods or as server
 * replies, while the clan, the messages and the castles' troops live in the shared managers. A
 * test therefore fills the managers first and lets the panel or a row read them. The panel is
 * closed at the start, and several checks depend on whether it is open.
 */
#include "form/ChatUI.h"

#include <gmock/gmock.h>

#include "kesh/net/ChatMgr.h"
#include "kesh/net/ClanMgr.h"
#include "support/FormTest.h"

namespace {

using engine::TouchPhase;
using testing::IsEmpty;

// The body stands at x 0 when open and at -kWidth when closed.
constexpr float kWidth = 400;

class ChatPanel : public support::FormTest {
 protected:
  ChatPanel() {
    enterGame();
    world().showMainUI();
    frame();
  }

  static ChatUI& panel() { return *world().chatUI; }
  static float bodyX() { return find(panel(), "Body")->getPositionX(); }
  static std::vector<ChatItem*> rows() { return findAll<ChatItem>(panel()); }
  static bool shows(engine::Node& root, std::string_view name) { return find(root, name)->isVisible(); }

  void toggle() {
    press(panel(), "BtnOpen");
    // Long enough for the slide to end; a press during it would be ignored.
    play(0.2f);
  }

  void openClanPage() {
    // Set before any clan row is added, because the panel takes none without a clan.
    clans.myClanId = 5;
    toggle();
    press(panel(), "BtnPageClan");
  }

  /// A troop request whose sender's castle holds that many troops of size 2.
  ChatItem& request(int uid, int troops) {
    // The castle's record goes in first, since the new row reads it for its space and its button.
    chat.castleTroops[uid] = {.uid = uid, .capacity = 20, .usedSpace = 2 * troops, .count = troops};
    panel().addClanChat({.msgId = uid, .kind = kesh::CHAT_TROOP_REQUEST, .uid = uid, .name = "Bert", .text = "Help"});
    return *rows().back();
  }

  // Entries are tagged by kind, which is the troop's number without its last two digits: 10101 has
  // the tag 101.
  static DonateItem& entry(int kind) { return *find(panel(), "DonateView")->getChildByTag<DonateItem>(kind); }

  kesh::ChatMgr& chat = *kesh::ChatMgr::getSingleton();
  kesh::ClanMgr& clans = *kesh::ClanMgr::getSingleton();
};

TEST_F(ChatPanel, TheTabTogglesOnATapAndFollowsADrag) {
  // Returns the body's position while the finger is down and again after the slide. Each pull
  // starts from the state in which the previous one ended.
  const auto pull = [&](float toX) {
    const engine::Point tab = find(panel(), "BtnOpen")->worldBoundingBox().center();
    touch(TouchPhase::Began, tab);
    touch(TouchPhase::Moved, {toX, tab.y});
    const float held = bodyX();
    touch(TouchPhase::Ended, {toX, tab.y});
    play(0.2f);
    return std::pair(held, bodyX());
  };
  EXPECT_EQ(pull(29), std::pair(-kWidth, 0.0f)) << "nine points are still a tap";
  // The body's right edge follows the finger, and the release decides at half the width: 199
  // closes, 200 opens.
  EXPECT_EQ(pull(199), std::pair(199 - kWidth, -kWidth));
  EXPECT_EQ(pull(200), std::pair(200 - kWidth, 0.0f));
  // The body stops at either end, however far the finger goes.
  EXPECT_EQ(pull(700), std::pair(0.0f, 0.0f));
  EXPECT_EQ(pull(-30), std::pair(-kWidth, -kWidth));

  press(panel(), "BtnOpen");
  // Comes while the panel is still opening; if it counted, the panel would close again.
  press(panel(), "BtnOpen");
  play(0.3f);
  EXPECT_EQ(bodyX(), 0) << "a release during the slide does nothing";
}

TEST_F(ChatPanel, CoversTheDisplayOnlyWhileItIsOpen) {
  // The same point is tapped twice: the open panel keeps the touch, the closed one lets it through
  // to the button.
  const engine::Point clanButton = find(world(), "BtnClanWindow")->worldBoundingBox().center();
  toggle();
  tap(clanButton);
  EXPECT_EQ(world().clanUI, nullptr);
  toggle();
  tap(clanButton);
  EXPECT_NE(world().clanUI, nullptr);
}

TEST_F(ChatPanel, SendingEmptiesTheBoxAndReachesNobody) {
  toggle();
  press(panel(), "BtnSend");
  EXPECT_TRUE(shows(panel(), "ChatTip"));

  engine::EditBox& box = *findAll<engine::EditBox>(panel()).front();
  box.setText("Hello");
  // The second send has text, so it also has to take away the tip that the empty one brought up.
  press(panel(), "BtnSend");
  EXPECT_EQ(box.getText(), "");
  EXPECT_FALSE(shows(panel(), "ChatTip"));
  EXPECT_THAT(rows(), IsEmpty());
  EXPECT_THAT(takeRequests(), IsEmpty());
}

TEST_F(ChatPanel, LosingTheClanClosesItsWindowAndKeepsTheHeader) {
  // The clan's name arrives before the player's own clan id and must still be shown once the id is
  // known.
  reply(R"({"cid": "baseclaninfo", "clanid": 5, "clanname": "Oaks", "clanflag": 99})");
  reply(R"({"cid": "updclanid", "clanid": 5})");
  EXPECT_EQ(textOf(panel(), "ClanName"), "Oaks");
  EXPECT_FALSE(shows(panel(), "BtnInfo"));

  world().showClanUI();
  reply(R"({"cid": "updclanid", "clanid": 0})");
  EXPECT_EQ(clans.myClanId, 0);
  EXPECT_EQ(world().clanUI, nullptr);
  EXPECT_TRUE(shows(panel(), "ClanName"));

  world().showClanUI();
  reply(R"({"cid": "updclanid", "clanid": 0})");
  // Only the change from a clan to none closes the window. The second message changes nothing, so
  // a window opened since then stays.
  EXPECT_NE(world().clanUI, nullptr);
}

TEST_F(ChatPanel, ATextRowIsAsHighAsItsLines) {
  const auto rowOf = [](std::string text, int kind = kesh::CHAT_TEXT) {
    return ChatItem::create(&panel(), {.kind = kind, .text = std::move(text)});
  };
  // An empty message still has the height of one line, which serves as the unit below.
  const float line = find(*rowOf(""), "Message")->getContentSize().height;
  const float threeLines = rowOf("a\nb\nc")->getContentSize().height;
  // The text must be shown as it is: read as a printf format, it would ask for arguments that
  // nobody passes.
  EXPECT_EQ(rowOf("%s%n")->getContentSize().height, threeLines - 2 * line);
  // A kind that the game does not know is laid out like plain text.
  EXPECT_EQ(rowOf("a", 77)->getContentSize().height, threeLines - 2 * line);

  ChatItem& tall = *rowOf("a\nb\nc\nd\ne");
  EXPECT_EQ(tall.getContentSize().height, threeLines + 2 * line);
  const auto heightIn = [](ChatItem& row, const char* name) { return find(row, name)->worldBoundingBox().center().y; };
  ChatItem& low = *rowOf("a");
  EXPECT_EQ(heightIn(tall, "ChatTime"), heightIn(low, "ChatTime"));
  // The time stays near the bottom edge while the name moves up with the top, by the four lines
  // that the tall row has more.
  EXPECT_EQ(heightIn(tall, "PlayerName"), heightIn(low, "PlayerName") + 4 * line);
}

TEST_F(ChatPanel, StacksClanRowsWithTheNewestOnTopAndClosesGaps) {
  panel().addClanChat({.msgId = 1});
  EXPECT_THAT(rows(), IsEmpty()) << "without a clan";

  openClanPage();
  // Each message goes into the manager's record as well as the panel, because the deletion below
  // goes through both.
  for (const int id : {1, 2, 3}) panel().addClanChat(chat.clanChat[id] = {.msgId = id, .text = intToString(id)});
  const auto& view = *find<engine::ScrollView>(panel(), "ClanChatView");
  const float height = rows()[0]->getContentSize().height;
  EXPECT_EQ(rows()[2]->getPositionY(), 2 * height);
  // The offset brings the upper end of the content into view, where the newest row is.
  EXPECT_EQ(view.getContentOffset().y, view.getViewSize().height - 3 * height);

  chat.onRecvDeleteChat(2);
  panel().deleteClanChat({.msgId = 2});
  ASSERT_EQ(rows().size(), 2u);
  EXPECT_EQ(textOf(*rows()[1], "Message"), "3");
  // The third row drops from two heights to one, so no gap is left.
  EXPECT_EQ(rows()[1]->getPositionY(), height);
  EXPECT_EQ(view.getContentOffset().y, view.getViewSize().height - 2 * height);
}

TEST_F(ChatPanel, AgesAreRenewedOnlyWhileThePanelIsOpen) {
  panel().addWorldChat({.msgId = 1, .sendTime = kLoginSecond - 120});
  const std::string before = textOf(*rows()[0], "ChatTime");
  passSeconds(60);
  panel().updateTime(0);
  // The age is out of date by now, but a closed panel leaves its labels alone.
  EXPECT_EQ(textOf(*rows()[0], "ChatTime"), before);
  toggle();
  panel().updateTime(0);
  // 120 seconds at login and 60 since then make 3 minutes.
  EXPECT_EQ(textOf(*rows()[0], "ChatTime"), "3m ago");
}

TEST_F(ChatPanel, ARequestShowsTheCastleAndTakesTroopsUntilItHoldsFive) {
  openClanPage();
  // The player's own request offers no button, since nobody donates to himself.
  EXPECT_FALSE(shows(request(kUid, 0), "BtnDonate"));
  ChatItem& row = request(kOtherUid, 4);
  EXPECT_TRUE(shows(row, "BtnDonate"));
  EXPECT_EQ(textOf(row, "HouseSpace"), "8/20");
  // 8 of 20 places fill 0.4 of the bar, measured against the scale of its background.
  EXPECT_FLOAT_EQ(find(row, "SpaceProg")->getScaleX(), 0.4f * find(row, "SpaceProgBg")->getScaleX());

  // Replaces the whole record, so the capacity of 20 and the used space are gone too, and the bar
  // must fall to zero. Five troops are the most that a castle takes.
  chat.castleTroops[kOtherUid] = {.count = 5};
  panel().updateClanChat({.msgId = kOtherUid});
  EXPECT_FALSE(shows(row, "BtnDonate"));
  EXPECT_EQ(find(row, "SpaceProg")->getScaleX(), 0);
}

TEST_F(ChatPanel, TheDonationListCountsWhatIsLeftAndWhatThePlayerGave) {
  openClanPage();
  logic.myTroophousings.begin()->second.soldiers = {{10101, 3, 1}};
  ChatItem& row = request(kOtherUid, 3);
  // Two gifts come from the player, at different levels of one kind, and are counted together as 2
  // for kind 102. The third is from somebody else, so kind 101 shows no count.
  chat.castleTroops[kOtherUid].soldiers = {{kUid, 10201}, {kUid, 10202}, {99, 10101}};
  row.refresh();
  press(row, "BtnDonate");

  EXPECT_TRUE(shows(panel(), "DonatePopup"));
  EXPECT_EQ(ChatUI::requestHelpUserId, kOtherUid);
  EXPECT_EQ(entry(101).troop, 10101);
  EXPECT_EQ(textOf(entry(101), "DonateLeft"), "3");
  EXPECT_FALSE(shows(entry(101), "DonateNums"));
  EXPECT_EQ(textOf(entry(102), "DonateNums"), "2");
  // The housing filled above holds none of this kind, so there is nothing left to give.
  EXPECT_FALSE(find<engine::ControlButton>(entry(102), "BtnDonate")->isEnabled());

  press(entry(101), "BtnDonate");
  EXPECT_EQ(textOf(entry(101), "DonateLeft"), "3") << "until the server confirms";
  // Plays the server's confirmation; only this takes the troop away, and the popup stays open for
  // the next gift.
  clans.giveSoldier(kOtherUid, "Bert", 10101);
  EXPECT_EQ(textOf(entry(101), "DonateLeft"), "2");
  EXPECT_TRUE(shows(panel(), "DonatePopup"));

  // A tap outside the popup closes it.
  tap({900, 30});
  EXPECT_FALSE(shows(panel(), "DonatePopup"));
}

}  // namespace
