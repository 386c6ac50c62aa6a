/*
 * Runs the server behind real sockets, as a process of its own or inside the test, and checks what
 * depends on them: answers that outlast the process, retries told from second purchases, input
 * that is too large or no HTTP, and starts that fail. Connection is the bare client, and post
 * wraps it for one request on a fresh connection. Tests about retries hold several Connections
 * open, because it matters whether a request's connection is fresh or was used before. The last
 * test passes that difference to the service directly.
 */
#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

#include "ServiceTest.h"
#include "support/Process.h"

namespace server {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

class Connection {
 public:
  explicit Connection(uint16_t port) : socket_(socket(AF_INET, SOCK_STREAM, 0)) {
    const sockaddr_in address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}, {}};
    EXPECT_EQ(connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  }
  ~Connection() { close(socket_); }

  /// Sends the bytes, and reads until `end` has arrived or the server has closed the connection.
  std::string exchange(const std::string& bytes, const std::string& end = "") {
    ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    std::string received;
    // Reads byte by byte so that nothing after `end` is taken from the socket. When a caller stops
    // at the status line, the headers and body stay there, and the next exchange on this
    // connection reads them before the new answer. With an empty `end` only the server's closing
    // ends the loop.
    for (char byte = 0; (end.empty() || !received.ends_with(end)) && read(socket_, &byte, 1) == 1;) received += byte;
    return received;
  }

 private:
  int socket_;
};

Replies post(uint16_t port, const std::string& endpoint, const std::string& form) {
  // Asks the server to close, since this exchange names no `end` and would otherwise wait on.
  const std::string response = Connection(port).exchange(
      text("POST /q5serv/v4/", endpoint, ".php HTTP/1.1\r\nConnection: close\r\nContent-Length: ", form.size(),
           "\r\n\r\n", form));
  return Replies(response.substr(response.find("\r\n\r\n") + 4));
}

Device logIn(uint16_t port) {
  Device device;
  device.adopt(post(port, "userctrl3", "ctrl=15&deviceid=me&uid=0"));
  return device;
}

Options withContent() {
  Options options;
  options.content = TOVRA_CONTENT_DIR;
  return options;
}

TEST(Sockets, KillingTheProgramLosesNothingThatItAnswered) {
  const support::TempDir folder;
  const std::filesystem::path database = folder.path() / "state.db";
  const Device me = logIn(support::ServerProcess(TOVRA_SERVER_PROGRAM, database).httpPort);
  // The process is a temporary that lasts for one statement, so each purchase meets a newly
  // started server that has just the database to go by. The amounts 1, 2 and 3 differ, so none
  // looks like a retry of the one before, and add up to the 6 gems missing below.
  for (int i = 1; i <= 3; ++i) {
    const Replies replies = post(support::ServerProcess(TOVRA_SERVER_PROGRAM, database).httpPort, "buildingctrl2",
                                 text(me.prefix(), "ctrl=12&m0=", i, "&m1=0&m2=0"));
    EXPECT_EQ(replies.refusal(), std::nullopt);
  }
  EXPECT_EQ((*logIn(support::ServerProcess(TOVRA_SERVER_PROGRAM, database).httpPort).login)["userinfo"]["gem"],
            (*me.login)["userinfo"]["gem"].asInt() - 6);
}

TEST(Sockets, TellsARetryFromASecondPurchaseByItsConnection) {
  std::string error;
  const auto server = PracticeServer::start(withContent(), error);
  const Device me = logIn(server->httpPort());
  const auto spendGem = [&](Connection& connection, int number) {
    const std::string form = text(me.prefix(), "ctrl=12&m0=1&m1=0&m2=0&msgnums=", number);
    connection.exchange(
        text("POST /q5serv/v4/buildingctrl2.php HTTP/1.1\r\nContent-Length: ", form.size(), "\r\n\r\n", form),
        "HTTP/1.1 200");
    // Gives the gems spent since the login in total, so a request taken for a retry leaves the
    // number as it was.
    return (*me.login)["userinfo"]["gem"].asInt() - server->fact(me.uid, "gems").value();
  };
  Connection single(server->httpPort()), kept(server->httpPort()), second(server->httpPort()),
      third(server->httpPort());
  // All of these buy the same for 1 gem under new message numbers. The second counts though its
  // connection is fresh, as no connection has been used twice yet. Number 3 shows that this client
  // keeps connections; from then on the same purchase on a fresh one is a retry, so 4 and 5 add
  // nothing. Number 6 comes on a used connection and counts, but its exact copy does not.
  EXPECT_EQ(spendGem(single, 1), 1);
  EXPECT_EQ(spendGem(kept, 2), 2) << "this client may not keep connections at all";
  EXPECT_EQ(spendGem(kept, 3), 3);
  EXPECT_EQ(spendGem(second, 4), 3);
  EXPECT_EQ(spendGem(third, 5), 3);
  EXPECT_EQ(spendGem(third, 6), 4);
  EXPECT_EQ(spendGem(third, 6), 4) << "the very same bytes";
}

// A retry comes on a fresh connection as late as the game's limits let it: three attempts of 30 seconds and a pause
// of 59 between them, or more. It is known also when the attempt that the server saw had a fresh connection too.
TEST(Sockets, KnowsARetryHoweverLateAndWhateverConnectionTheFirstAttemptHad) {
  // Atomic because the server answers on another thread while the test waits or moves the time.
  // Declared before the server, so that it outlives the clock function's last call.
  std::atomic<int64_t> nowMs = 1'700'000'000'000;
  Options options = withContent();
  options.clock = [&] { return nowMs.load(); };
  std::string error;
  const auto server = PracticeServer::start(options, error);
  ASSERT_TRUE(server) << error;
  const Device me = logIn(server->httpPort());
  int number = 0;
  const auto spend = [&](Connection& connection, int gems) {
    const std::string form = text(me.prefix(), "ctrl=12&m0=", gems, "&m1=0&m2=0&msgnums=", ++number);
    connection.exchange(
        text("POST /q5serv/v4/buildingctrl2.php HTTP/1.1\r\nContent-Length: ", form.size(), "\r\n\r\n", form),
        "HTTP/1.1 200");
    return (*me.login)["userinfo"]["gem"].asInt() - server->fact(me.uid, "gems").value();
  };
  Connection first(server->httpPort()), second(server->httpPort()), third(server->httpPort()),
      fourth(server->httpPort());
  EXPECT_EQ(spend(first, 1), 1);
  EXPECT_EQ(spend(first, 2), 3);
  // That is 149 seconds. The total stays at 3, because the 2 gems arrive on a fresh connection and
  // match the last purchase in all but the message number.
  nowMs += (3 * 30 + 59) * 1000;
  EXPECT_EQ(spend(second, 2), 3) << "a retry after the longest that the game waits";
  // Also a fresh connection, but 1 gem is not what the last request spent, so it counts as new.
  EXPECT_EQ(spend(third, 1), 4);
  nowMs += 600 * 1000;
  EXPECT_EQ(spend(fourth, 1), 4) << "the retry of an attempt that came on a fresh connection";
  EXPECT_EQ(spend(fourth, 1), 5) << "a second purchase on a kept connection";
}

TEST(Sockets, TurnsAwayWhatIsTooLargeOrNoHttpAndCarriesOn) {
  std::string error;
  const auto server = PracticeServer::start(withContent(), error);
  ASSERT_TRUE(server) << error;
  // Stays open without sending a byte through the whole test; the others must be answered all the
  // same.
  const Connection silent(server->httpPort());
  // No body follows, so the refusal must come from the announced length alone.
  EXPECT_THAT(Connection(server->httpPort()).exchange("POST / HTTP/1.1\r\nContent-Length: 99999999\r\n\r\n"),
              StartsWith("HTTP/1.1 413"));
  EXPECT_THAT(Connection(server->httpPort()).exchange("\x16\x03 hello\r\n\r\n"), StartsWith("HTTP/1.1 400"));
  const Device me = logIn(server->httpPort());

  Connection chat(server->chatPort());
  EXPECT_THAT(chat.exchange("GET / HTTP/1.1\r\nHost: here\r\nConnection: upgrade\r\nUpgrade: websocket\r\n"
                            "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: AAAAAAAAAAAAAAAAAAAAAA==\r\n\r\n",
                            "\r\n\r\n"),
              StartsWith("HTTP/1.1 101"));
  const std::string noMask(4, '\0');
  const std::string login = text(R"({"mod":"user","cmd":"login","uid":)", me.uid, R"(,"sid":)", me.sid, "}");
  // A single text frame: the second byte holds the mask bit and the length, a form that fits
  // payloads of up to 125 bytes.
  EXPECT_THAT(chat.exchange(std::string{'\x81', static_cast<char>(0x80 | login.size())} + noMask + login, "}"),
              HasSubstr(R"("ret":1)"));
  // The header announces 0xFFFF, or 65535, bytes and none follow. Reading stops at 0xF1, the low
  // byte of the close code 1009, which is 0x03F1.
  EXPECT_THAT(chat.exchange("\x81\xFE\xFF\xFF" + noMask, "\xF1"), StartsWith("\x88")) << "closed with 1009, too big";
}

TEST(Sockets, SaysInOneLineWhyItCannotStart) {
  std::string error;
  const auto first = PracticeServer::start(withContent(), error);
  // Spoils one setting of otherwise working options, so the message can have no other cause.
  const auto whyNot = [&](auto spoil) {
    Options options = withContent();
    spoil(options);
    EXPECT_FALSE(PracticeServer::start(options, error));
    return error;
  };
  // `first` must still be running here, as it is what occupies the port.
  EXPECT_EQ(whyNot([&](Options& options) { options.chatPort = first->httpPort(); }),
            text("cannot listen on 127.0.0.1:", first->httpPort(), ": Address already in use"));
  EXPECT_THAT(whyNot([](Options& options) { options.bindAddress = "here"; }), StartsWith("cannot listen on here:0"));
  EXPECT_THAT(whyNot([](Options& options) { options.content = "/nowhere"; }),
              StartsWith("cannot read the table /nowhere/"));
  EXPECT_THAT(whyNot([](Options& options) { options.database = "/nowhere/x.db"; }),
              StartsWith("cannot use the database /nowhere/x.db"));
}

}  // namespace
}  // namespace server

namespace server {
namespace {

// The game's keep-alive, every minute, asks the server's time, and the game stops for a sync error when the answer is
// more than a minute from its own clock. When a keep-alive's first attempt fails unseen, the one that gets through
// comes on a fresh connection, alike to the keep-alive a minute before.
TEST_F(ServiceTest, TellsTheTimeNowToAKeepAliveAfterAnUnseenFailure) {
  const Device me = registered("keeper");
  int number = 0;
  const auto keepAlive = [&](Link link) {
    const std::string form = text(me.prefix(), "ctrl=1&systime=", now, "&msgnums=", ++number);
    return Replies(service->serve("/q5serv/v4/keeplive.php", form, link).value())["time"]["curtime"].asInt64();
  };
  EXPECT_EQ(keepAlive(Link::Kept), now);
  now += 60;
  EXPECT_EQ(keepAlive(Link::Kept), now);
  // A minute on, the next one: its first attempt times out after 10 s and never reaches the server.
  now += 60 + 10;
  // The last answer, given at the second minute, is now 70 seconds old. Replaying it, as for a
  // retried purchase, would put the game more than its minute out.
  EXPECT_EQ(keepAlive(Link::New), now) << "an answer from 70 s before";
}

}  // namespace
}  // namespace server
