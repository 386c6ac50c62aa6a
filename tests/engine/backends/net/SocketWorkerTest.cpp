#include <gmock/gmock.h>
#include <unistd.h>

#include <future>
#include <utility>

#include "support/NetworkTest.h"

// After <utility>, which Asio 1.18 needs and does not include.
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using testing::ElementsAre;

class RealWebSocket : public support::NetworkTest, public engine::WebSocket::Delegate {
 protected:
  void onOpen(engine::WebSocket*) override { events.emplace_back("open"); }
  void onMessage(engine::WebSocket*, std::string_view data) override { events.emplace_back(data); }
  void onClose(engine::WebSocket*) override { events.emplace_back("close"); }
  void onError(engine::WebSocket*, engine::WebSocket::Error) override { events.emplace_back("error"); }

  bool await(const std::string& event) {
    return playUntil([&] { return !events.empty() && events.back() == event; });
  }

  void connect() {
    ASSERT_TRUE(socket->open(*this, "ws://" + server.hostAndPort()));
    peer.next_layer().assign(asio::ip::tcp::v4(), dup(server.accept().handle()));
    peer.accept();
    ASSERT_TRUE(await("open"));
  }

  /// The next message, or why there is none.
  std::string peerReads() {
    beast::flat_buffer message;
    beast::error_code error;
    peer.read(message, error);
    if (error) return error == beast::websocket::error::closed ? "(closed)" : "(broken)";
    return peer.got_text() ? beast::buffers_to_string(message.data()) : "(binary)";
  }

  std::vector<std::string> events;
  std::optional<engine::WebSocket> socket{std::in_place};
  asio::io_context context;
  beast::websocket::stream<asio::ip::tcp::socket, false> peer{context};
};

TEST_F(RealWebSocket, ExchangesMessagesInOrderAndSendsAllOfThemBeforeClosing) {
  connect();
  peer.write(asio::buffer(std::string("one")));
  peer.write(asio::buffer(std::string("two")));
  ASSERT_TRUE(await("two"));

  const std::string large(500'000, 'x');
  socket->send(large);
  socket->send("last");
  socket->close();
  EXPECT_TRUE(peerReads() == large);
  EXPECT_EQ(peerReads(), "last");
  EXPECT_EQ(peerReads(), "(closed)");
  await("close");
  EXPECT_THAT(events, ElementsAre("open", "one", "two", "close"));
}

TEST_F(RealWebSocket, AnOrderlyCloseByTheServerIsNoError) {
  connect();
  peer.close(beast::websocket::close_code::normal);
  await("close");
  EXPECT_THAT(events, ElementsAre("open", "close"));
}

TEST_F(RealWebSocket, AServerThatVanishesMidWriteIsAnError) {
  connect();
  peer.next_layer().close();
  for (int i = 0; i < 10; ++i) socket->send(std::string(100'000, 'x'));
  await("close");
  EXPECT_THAT(events, ElementsAre("open", "error", "close"));
}

TEST_F(RealWebSocket, FailsOnAClosedPortOrAPlainWebServerAndRefusesOtherAddresses) {
  const support::LoopbackServer down(false);
  socket->open(*this, "ws://" + down.hostAndPort());
  await("close");
  EXPECT_THAT(std::exchange(events, {}), ElementsAre("error", "close"));

  socket.emplace().open(*this, "ws://" + server.hostAndPort() + "/chat");
  support::LoopbackPeer webServer = server.accept();
  EXPECT_THAT(webServer.receiveHttp().head, testing::StartsWith("GET /chat "));
  webServer.sendHttp("", 404);
  await("close");
  EXPECT_THAT(events, ElementsAre("error", "close"));

  for (const char* address : {"http://127.0.0.1:1", "ws://:8080", ""}) {
    EXPECT_FALSE(socket.emplace().open(*this, address)) << address;
  }
}

TEST_F(RealWebSocket, CanBeClosedDuringTheHandshakeAndDestroyedWhileOpen) {
  socket->open(*this, "ws://" + server.hostAndPort());
  support::LoopbackPeer slow = server.accept();
  slow.receiveHttp();
  socket->close();
  await("close");
  EXPECT_TRUE(slow.seesClose());

  socket.emplace();
  connect();
  socket.reset();
  EXPECT_EQ(peerReads(), "(broken)");
  frame();
  EXPECT_THAT(events, ElementsAre("close", "open"));
}

TEST_F(RealWebSocket, ASocketThatIsClosingStillSaysSoWhenTheNetworkShutsDownAtOnce) {
  // As when the game closes its chat connection on the way out and the process ends right after.
  std::optional<engine::NetworkTransport> shortLived(std::in_place);
  engine::setTransport(&*shortLived);
  connect();
  auto heard = std::async(std::launch::async, [&] { return peerReads(); });
  socket->close();
  shortLived.reset();
  engine::setTransport(&network);
  socket.reset();
  EXPECT_EQ(heard.get(), "(closed)");
}

}  // namespace
