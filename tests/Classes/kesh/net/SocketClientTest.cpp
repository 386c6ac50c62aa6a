/*
 * Plays the chat server's side of a fake socket and checks when the client connects, logs in and
 * gives up. Attempts come in rounds of up to three; a failed round is followed by a pause, and a
 * login request can start a round earlier. The helpers raise a socket event and then run a frame
 * in which the client handles it. The later tests cover the JSON lines that the modules write and
 * the effect of those that arrive.
 */
#include "kesh/net/SocketClient.h"

#include "Classes/kesh/net/WireTest.h"
#include "kesh/net/ChatMgr.h"
#include "kesh/net/ClanMgr.h"

namespace kesh {
namespace {

using testing::ElementsAre;

constexpr const char* kLogin = "{\"cmd\":\"login\",\"mod\":\"user\",\"sid\":8,\"uid\":7}\n";

class ChatConnection : public WireTest {
 protected:
  /// Between a failed attempt and the next one of its round.
  static constexpr float kSpacing = 0.5f;
  static constexpr float kPause = SocketClient::kRetryPauseSeconds;

  // Host and network state must be set before init(), which makes the first attempt: with the
  // network up, a test starts with one attempt made.
  explicit ChatConnection(bool networkUp = true) {
    settings().chatHost = "chat.test";
    transport.refusesSockets = !networkUp;
    socket.init();
  }

  support::FakeTransport::Socket& link() { return *transport.sockets.back(); }
  std::vector<std::string> takeSent() { return std::exchange(link().sent, {}); }
  std::size_t attempts() const { return transport.sockets.size(); }

  void open() {
    link().events.opened();
    frame(0);
  }

  void receive(const std::string& text) {
    link().events.received(text);
    frame(0);
  }

  void end(bool failed) {
    link().events.ended(failed);
    frame(0);
  }

  /// The current attempt fails, and the time for the next one comes.
  void failAndWait() {
    end(true);
    play(kSpacing + kFrame);
  }

  SocketClient& socket = *SocketClient::getSingleton();
};

TEST_F(ChatConnection, LogsInOnceItHasBothAConnectionAndASession) {
  EXPECT_EQ(link().url, "ws://chat.test:8080");
  // There is a session but no connection yet, so this sends nothing, and the opening sends a
  // single login.
  socket.onNeedLogin();
  open();
  EXPECT_THAT(takeSent(), ElementsAre(kLogin));

  state.myInfo.sessionId = 0;
  end(false);
  play(kSpacing + kFrame);
  open();
  EXPECT_THAT(takeSent(), ElementsAre());
  state.myInfo.sessionId = 8;
  socket.onNeedLogin();
  EXPECT_THAT(takeSent(), ElementsAre(kLogin));

  // ret is accepted as a string. Once logged in, another onNeedLogin() sends nothing.
  receive(R"({"mod": "user", "cmd": "loginret", "ret": "1"})");
  socket.onNeedLogin();
  EXPECT_THAT(takeSent(), ElementsAre());
}

TEST_F(ChatConnection, IsTriedThreeTimesHalfASecondApartAndThenAfterPausesThatGrowUntilItOpens) {
  end(true);
  play(kSpacing - 2 * kFrame);
  EXPECT_EQ(attempts(), 1u) << "the next attempt waits";
  play(3 * kFrame);
  EXPECT_EQ(attempts(), 2u) << "an error and its close event cost one attempt";
  // An attempt that opens and is then lost still counts in its round. This was the second of
  // three, so when the third fails no fourth follows before the pause.
  open();
  end(false);
  play(kSpacing + kFrame);
  failAndWait();
  // Neither call starts an attempt, and the command is lost: the next opening sends only the
  // login.
  socket.init();
  socket.modClan.resetCastleInfo();

  EXPECT_EQ(attempts(), 3u);
  EXPECT_THAT(takeSent(), ElementsAre());
  EXPECT_FALSE(socket.connected);

  play(kPause);
  EXPECT_EQ(attempts(), 4u);
  failAndWait();
  failAndWait();
  end(true);
  // The second round, attempts 4 to 6, is followed by twice the pause, so one kPause is not
  // enough.
  play(kPause + kFrame);
  EXPECT_EQ(attempts(), 6u);
  play(kPause + kFrame);
  ASSERT_EQ(attempts(), 7u);
  open();
  EXPECT_THAT(takeSent(), ElementsAre(kLogin));
  play(4 * kPause);
  EXPECT_EQ(attempts(), 7u) << "a connection is there";

  // Attempts 7 to 9 are one round, with the lost connection as its first. That opening also set
  // the pause back, so a single one leads to attempt 10.
  failAndWait();
  failAndWait();
  failAndWait();
  play(kPause);
  EXPECT_EQ(attempts(), 10u) << "the pause is short again";
}

TEST_F(ChatConnection, WaitsAWholePauseAfterALoginsRoundAndAddsNoAttemptToARoundUnderWay) {
  end(true);
  socket.onNeedLogin();
  play(kSpacing + kFrame);
  failAndWait();
  socket.onNeedLogin();
  failAndWait();
  EXPECT_EQ(attempts(), 3u);

  // The login comes a little before the pause after the first round is over.
  play(kPause - 3);
  // Between rounds a login starts a new round at once. What is left of the old pause, less than
  // three seconds, must not start another one later.
  socket.onNeedLogin();
  EXPECT_EQ(attempts(), 4u);
  failAndWait();
  failAndWait();
  end(true);
  play(kPause - 2 * kFrame);
  EXPECT_EQ(attempts(), 6u) << "the next round waits for a whole pause after the login's";
  play(3 * kFrame);
  EXPECT_EQ(attempts(), 7u);
}

TEST_F(ChatConnection, TriesNoMoreOnceTheGameEnds) {
  socket.onExit();
  frame(0);
  play(kPause);
  socket.onNeedLogin();
  EXPECT_EQ(attempts(), 1u);
}

class ChatStartedOffline : public ChatConnection {
 protected:
  ChatStartedOffline() : ChatConnection(false) {}
};

TEST_F(ChatStartedOffline, ConnectsWhenTheNetworkIsBackAtTheNextLoginOrAfterAPause) {
  play(kPause);
  // Sockets that the transport refuses do not show up in attempts().
  EXPECT_EQ(attempts(), 0u);

  transport.refusesSockets = false;
  socket.onNeedLogin();
  ASSERT_EQ(attempts(), 1u);
  open();
  EXPECT_THAT(takeSent(), ElementsAre(kLogin));

  // The replacement cannot start, and neither can the round after the pause.
  transport.refusesSockets = true;
  end(true);
  // The refused replacement ends its round at once, without another try after half a second. One
  // kPause later the next round is refused too, which doubles the pause.
  play(kSpacing + kPause + 4 * kFrame);
  EXPECT_FALSE(socket.connected);
  transport.refusesSockets = false;
  play(kPause);
  EXPECT_EQ(attempts(), 1u) << "the second pause is twice as long";
  play(kPause);
  ASSERT_EQ(attempts(), 2u);
  open();
  EXPECT_THAT(takeSent(), ElementsAre(kLogin));
}

TEST_F(ChatConnection, WritesEveryCommandOfTheModules) {
  open();
  takeSent();
  Mod_Clan& clan = socket.modClan;
  socket.modWorldChat.sendChat("a\"b");
  clan.sendChat("hi");
  clan.createClan(5, "Oaks");
  clan.joinClan(5);
  clan.leftClan(5);
  clan.kickUser(6);
  clan.chgUserRight(6, 1);
  clan.requestSoldier("help");
  clan.levelupCastle(3);
  clan.giveSoldier(6, 10101);
  clan.resetCastleInfo();

  std::string sent;
  for (const std::string& text : takeSent()) sent += text;
  // Each command is one line of JSON with its keys in alphabetical order, ended by a newline.
  EXPECT_EQ(sent, R"({"chat":"a\"b","cmd":"chat","mod":"worldchat"}
{"chat":"hi","cmd":"chat","mod":"clan"}
{"clanid":5,"clanname":"Oaks","cmd":"create","mod":"clan"}
{"clanid":5,"cmd":"join","mod":"clan"}
{"clanid":5,"cmd":"left","mod":"clan"}
{"cmd":"kick","destuid":6,"mod":"clan"}
{"cmd":"chgrightcode","destuid":6,"mod":"clan","rightcode":1}
{"chat":"help","cmd":"requestsoldier","mod":"clan"}
{"castlelevel":3,"cmd":"requestsoldier","mod":"clan"}
{"cmd":"addsoldier","destuid":6,"mod":"clan","soldierid":10101}
{"cmd":"resetcastle","mod":"clan"}
)");
}

TEST_F(ChatConnection, DeletesAClanMessageAndKeepsNothingThatArrives) {
  ChatMgr& chat = *ChatMgr::getSingleton();
  chat.clanChat = {{1, {}}, {2, {}}};
  open();
  // Texts that are no objects or have fields of the wrong type must change nothing. Deleting in
  // worldchat leaves clan message 1 alone, id 9 is unknown, and the last text, with its id as a
  // string, removes message 2.
  for (const char* text : {
           "[1]",
           "7",
           "{",
           R"({"mod": ["user"], "cmd": "loginret", "ret": 1})",
           R"({"mod": "worldchat", "cmd": "delchat", "msgid": 1})",
           R"({"mod": "worldchat", "cmd": "ochat", "uid": 1, "chat": "hello"})",
           R"({"mod": "clan", "cmd": "ochat", "msgid": 3, "uname": {}, "chat": []})",
           R"({"mod": "clan", "cmd": "castleinfo", "uid": 7, "info": [5, {"soldier": 1}, {"soldier": 10101}]})",
           R"({"mod": "clan", "cmd": "delchat", "msgid": 9})",
           R"({"mod": "clan", "cmd": "delchat", "msgid": "2"})",
       }) {
    receive(text);
  }
  EXPECT_FALSE(socket.loggedIn);
  EXPECT_THAT(chat.clanChat, ElementsAre(testing::Key(1)));
  EXPECT_TRUE(chat.worldChat.empty());
  EXPECT_EQ(chat.getClanTroopsData(7).count, 0);
}

TEST_F(ChatConnection, ADeliveredDonationComesOutOfTheFirstCampThatHasIt) {
  state.myTroophousings[0].soldiers = {{10201, 1, 1}, {10101, 2, 1}};
  state.myTroophousings[1].soldiers = {{10101, 5, 1}};
  open();
  // The first two deliveries take the first camp from 2 to 0, which removes its entry; the third
  // takes the second camp from 5 to 4.
  for (int i = 0; i < 3; ++i) receive(R"({"mod": "clan", "cmd": "givesoldier", "uid": 6, "soldier": 10101})");
  EXPECT_THAT(state.myTroophousings[0].soldiers, ElementsAre(testing::FieldsAre(10201, 1, 1)));
  EXPECT_THAT(state.myTroophousings[1].soldiers, ElementsAre(testing::FieldsAre(10101, 4, 1)));
}

TEST_F(ChatConnection, HearsOfJoiningAndLeavingAClan) {
  ClanMgr& clans = *ClanMgr::getSingleton();
  open();
  takeSent();
  clans.onProc(*parseJson(R"({"cid": "comeinclanok", "clanid": 5})"));
  EXPECT_EQ(clans.myClanId, 5);
  // The chat server is told which clan was left, so the 5 must be read before myClanId becomes 0.
  clans.onProc(*parseJson(R"({"cid": "leftclanok"})"));
  EXPECT_EQ(clans.myClanId, 0);
  EXPECT_THAT(notifications, ElementsAre(NOTIFY_CLAN_LEFT));
  EXPECT_THAT(takeSent(), ElementsAre("{\"clanid\":5,\"cmd\":\"join\",\"mod\":\"clan\"}\n",
                                      "{\"clanid\":5,\"cmd\":\"left\",\"mod\":\"clan\"}\n"));
}

}  // namespace
}  // namespace kesh
