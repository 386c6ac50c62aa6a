/*
 * Tests the socket class over real loopback connections, with a LoopbackServer as the other end. A
 * frame is a six-byte head followed by its payload; the tests check how frames are built, cut out
 * of the stream and refused, and how a lost connection is reported. RecordingSocket keeps what the
 * callbacks deliver, and packets arrive only while Run() is called, so tests have to pump it.
 */
#include "Utils/network/CCSocket.h"

#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <future>

#include "support/Loopback.h"

namespace {

using namespace std::string_literals;
using support::eventually;
using support::LoopbackPeer;
using testing::ElementsAre;

class RecordingSocket : public CCSocket {
 public:
  void OnRecvPacket(std::string_view payload) override { packets.emplace_back(payload); }
  void OnDisConnection() override { ++lossReports; }

  bool connectTo(uint16_t port) { return Create(AF_INET, SOCK_STREAM) && Connect("127.0.0.1", port); }

  // Run() hands over at most one packet, so it is repeated until the count matches. The result is
  // false if that does not happen in time.
  bool runUntilPackets(std::size_t count) {
    return eventually([&] {
      Run();
      return packets.size() == count;
    });
  }

  std::vector<std::string> packets;
  int lossReports = 0;
};

class KitSocket : public testing::Test {
 protected:
  // The server accepts only after the client has connected, all on one thread, as the system
  // completes a loopback connection from the listening queue.
  LoopbackPeer connect() {
    EXPECT_TRUE(socket.connectTo(server.port()));
    return server.accept();
  }

  support::LoopbackServer server;
  RecordingSocket socket;
};

// Length 3, 3 XOR 0x5AC3, flag 0, and 'a' + 'b' + 'c' = 0x126.
const std::string kAbcFrame = "\x00\x03\x5A\xC0\x00\x26"s + "abc";

TEST_F(KitSocket, SendsFramesOnlyWhileConnected) {
  EXPECT_EQ(socket.SendPack("abc"), 0);
  LoopbackPeer peer = connect();
  // One byte over the largest payload, 32767.
  EXPECT_EQ(socket.SendPack(std::string(32768, 'x')), -1);
  EXPECT_EQ(socket.SendPack(""), -1) << "the peer would take the next frame's head for its payload";
  // Six bytes of head and three of payload.
  EXPECT_EQ(socket.SendPack("abc"), 9);
  EXPECT_EQ(peer.receive(9), kAbcFrame);

  socket.Close();
  EXPECT_TRUE(peer.seesClose());
  EXPECT_EQ(socket.SendPack("abc"), 0);
  // Closing the socket oneself does not count as losing the connection.
  EXPECT_FALSE(socket.isDisConnect());
}

TEST_F(KitSocket, CutsTheStreamIntoPacketsAndWithholdsBadOnes) {
  LoopbackPeer peer = connect();
  // Single bytes with pauses make the head and the payload arrive in pieces, which the reader has
  // to put together.
  for (const char byte : kAbcFrame) {
    peer.send({&byte, 1});
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const std::string skippedLength = "\x80\x00"s;
  const std::string empty = "\x00\x00\x5A\xC3\x00\x00"s;
  const std::string wrongCheckWord = "\x00\x03\x00\x00\x00\x26"s + "abc";
  const std::string flagged = "\x00\x03\x5A\xC0\x01\x26"s + "abc";
  const std::string largest(32767, 'x');
  peer.send(skippedLength + empty + wrongCheckWord + flagged + socket.PackPacket(largest) + kAbcFrame);

  // The length with its top bit set is skipped without a packet. The empty frame, the wrong check
  // word and the flagged frame each arrive as an empty packet, and the frames behind them are
  // still found.
  ASSERT_TRUE(socket.runUntilPackets(6));
  EXPECT_THAT(socket.packets, ElementsAre("abc", "", "", "", largest, "abc"));
}

TEST_F(KitSocket, HandsOverOnePacketARunAndKeepsReportingALostConnection) {
  // The peer is a temporary, so its end goes away with this statement. It leaves two whole frames
  // and a third that stops after one byte of payload.
  connect().send(kAbcFrame + kAbcFrame + kAbcFrame.substr(0, 7));
  ASSERT_TRUE(eventually([&] { return socket.isDisConnect(); }));
  EXPECT_FALSE(socket.isConnect());

  socket.Run();
  EXPECT_EQ(socket.packets.size(), 1u);
  socket.Run();
  socket.Run();
  EXPECT_EQ(socket.packets.size(), 2u);
  // Each of the three runs reports the loss, including those that still deliver a packet.
  EXPECT_EQ(socket.lossReports, 3);

  LoopbackPeer again = connect();
  again.send(kAbcFrame);
  // The unfinished frame of the old connection must not run into the first one of the new.
  EXPECT_TRUE(socket.runUntilPackets(3));
  EXPECT_FALSE(socket.isDisConnect());
}

TEST_F(KitSocket, WaitsForASlowReaderAndSurvivesOneThatLeavesMidWrite) {
  LoopbackPeer peer = connect();
  const std::string flood(32 << 20, 'x');
  auto reader = std::async(std::launch::async, [&] {
    // Waiting for one byte more than the first flood makes the peer leave while the second is
    // being written. That write must return -1 rather than end the process with a signal.
    const std::size_t received = peer.receive(flood.size() + 1).size();
    peer.close();
    return received;
  });
  EXPECT_EQ(socket.Send(flood), std::ssize(flood));
  EXPECT_EQ(socket.Send(flood), -1);
  EXPECT_EQ(reader.get(), flood.size() + 1);
}

TEST_F(KitSocket, ListensAndAccepts) {
  RecordingSocket listener;
  ASSERT_TRUE(listener.Create(AF_INET, SOCK_STREAM));
  EXPECT_FALSE(listener.Bind(server.port()));
  EXPECT_EQ(CCSocket::GetError(), EADDRINUSE);
  // Port 0 lets the system choose, so the port has to be read back before anyone can connect.
  ASSERT_TRUE(listener.Bind(0) && listener.Listen(1));
  sockaddr_in local{};
  socklen_t size = sizeof local;
  getsockname(listener, reinterpret_cast<sockaddr*>(&local), &size);

  ASSERT_TRUE(socket.connectTo(ntohs(local.sin_port)));
  RecordingSocket accepted;
  std::string from;
  ASSERT_TRUE(listener.Accept(accepted, &from));
  socket.Send("hi");
  std::string received(2, '\0');
  accepted.Recv(received, MSG_WAITALL);
  EXPECT_EQ(received, "hi");

  std::string localhost;
  EXPECT_TRUE(CCSocket::DnsParse("localhost", localhost));
  EXPECT_EQ(from, localhost);
  EXPECT_FALSE(RecordingSocket().connectTo(support::LoopbackServer(false).port()));
}

}  // namespace
