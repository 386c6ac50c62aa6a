/*
 * Drives a TCPClient over the loopback interface against a bare socket peer and compares what both
 * ends see. message() frames the bytes, the peer sends or receives them, and Recorder, as the
 * client's handler, turns each message it is handed into a string that the tests compare in order.
 * Recorder guards its list with a mutex, because messages arrive while the test's own thread reads
 * it. Bodies pass through the codec with a key that swaps the case of letters, so upper case at
 * the far end shows that the codec ran.
 */
#include "nimbo/net/TCPClient.h"

#include <gmock/gmock.h>

#include <unistd.h>

#include <algorithm>
#include <future>
#include <list>
#include <mutex>

#include "engine/core/Log.h"
#include "support/Loopback.h"

namespace nimbo {
namespace {

using namespace std::string_literals;
using support::eventually;
using support::LoopbackPeer;
using testing::ElementsAre;

constexpr char kKey = 0x20;  // Swaps the case of letters.
// Near the top of a byte, so that the stamp wraps early: message 5 carries 255 and message 6
// carries 0.
constexpr uint8_t kFirstSequence = 250;

IPv4Addr loopback(uint16_t port) {
  return {{127, 0, 0, 1}, {static_cast<uint8_t>(port >> 8), static_cast<uint8_t>(port)}};
}

/// The message with that number, counted from the start of a connection.
std::string message(int number, const std::string& body) {
  const std::size_t size = body.size() + 5;
  // The size counts the five header bytes and goes low byte first: a body of 1435 makes 1440, sent
  // as A0 05. The cast to a char wraps the sequence.
  return std::string{static_cast<char>(kFirstSequence + number), static_cast<char>(size), static_cast<char>(size >> 8),
                     7, 9} +
         body;
}

class Recorder : public MsgProc {
 public:
  int handleMessage(Peer, std::span<const char> bytes) override {
    const std::string text(bytes.begin(), bytes.end());
    std::string event = text.substr(5);
    // Skips the sequence byte, then matches a size of 12, the bytes FF 01 and the address
    // 127.0.0.1. The s suffix keeps the zero bytes inside the literal.
    if (text.substr(1, 8) == "\x0C\x00\xFF\x01\x7F\x00\x00\x01"s) event = "connect";
    if (text.substr(1, 8) == "\x0B\x00\xFF\x02\x7F\x00\x00\x01"s) event = "disconnect";
    // Runs without the lock and before the event is stored, so a reaction may take its time, and a
    // test that finds the event knows that its reaction has returned.
    if (react) react(event);
    const std::lock_guard lock(mutex_);
    events_.push_back(event);
    return 0;
  }

  std::vector<std::string> await(std::size_t count) {
    // The outcome of the wait is dropped; if too few events came, the caller's comparison shows
    // which are missing.
    eventually([&] { return events().size() >= count; });
    return events();
  }

  std::vector<std::string> events() {
    const std::lock_guard lock(mutex_);
    return events_;
  }

  void clear() {
    const std::lock_guard lock(mutex_);
    events_.clear();
  }

  std::function<void(const std::string& event)> react;

 private:
  std::mutex mutex_;
  std::vector<std::string> events_;
};

class MessageClient : public testing::Test {
 protected:
  MessageClient() {
    settings().messageKey = kKey;
    settings().messageFirstSequence = kFirstSequence;
    client = std::make_unique<TCPClient>(&handler, &codec);
  }

  LoopbackPeer connect() {
    EXPECT_EQ(client->init(loopback(server.port())), 0);
    client->start();
    return server.accept();
  }

  support::LoopbackServer server;
  Recorder handler;
  MsgDecoder_Simple codec;
  // Declared last and so destroyed first, while the handler and the codec it points to still
  // exist.
  std::unique_ptr<TCPClient> client;
};

TEST_F(MessageClient, ReassemblesAndDecodesMessagesAcrossTheSequencesWrap) {
  // initEx() returns before the connection stands, so reading is started from the connect message.
  handler.react = [&](const std::string& event) {
    if (event == "connect") client->start();
  };
  ASSERT_EQ(client->initEx(loopback(server.port())), 0);
  EXPECT_EQ(client->initEx(loopback(server.port())), -1);

  LoopbackPeer peer = server.accept();
  for (const char byte : message(0, "split")) {
    peer.send({&byte, 1});
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::vector<std::string> expected{"connect", "SPLIT"};
  for (int number = 1; number < 300; ++number) {
    // Number 1 has the longest body that is accepted here; the others have 0 to 2 bytes, so that
    // many messages, empty ones included, can share one read.
    const std::size_t size = number == 1 ? 1435 : number % 3;
    peer.send(message(number, std::string(size, 'x')));
    expected.emplace_back(size, 'X');
  }
  peer.close();
  expected.emplace_back("disconnect");
  EXPECT_EQ(handler.await(expected.size()), expected);
}

TEST_F(MessageClient, CutsAConnectionThatBreaksTheRulesAndCountsAfreshOnTheNext) {
  // After message 0 the sequence 251 is due: the first offence repeats 250, the second jumps to
  // 252, and the third has the right number but a body one byte too long.
  const std::string offences[] = {message(0, "repeated"), message(2, "skipped"), message(1, std::string(1436, 'x'))};
  std::vector<std::string> expected;
  for (const std::string& offence : offences) {
    LoopbackPeer peer = connect();
    // Both go out in one write, so the good message has to be delivered although the bytes behind
    // it end the connection.
    peer.send(message(0, "good") + offence);
    EXPECT_TRUE(peer.seesClose());
    expected.insert(expected.end(), {"connect", "GOOD", "disconnect"});
    EXPECT_EQ(handler.await(expected.size()), expected);
  }
}

TEST_F(MessageClient, AConnectionEndedForANewOneIsNeverReportedAfterIt) {
  // The old reader wakes to its shut socket while the new connection is being made. It may report its own end before
  // the new connect message, but afterwards it would tell the handler that the live connection is gone, and leave the
  // client thinking so: the new connection would then never start reading.
  constexpr int kRounds = 150;
  for (const bool stopFirst : {true, false}) {
    SCOPED_TRACE(stopFirst ? "stop(false), then init" : "init alone");
    std::list<LoopbackPeer> serverEnds;  // Held open, so that only the client ends each connection.
    for (int round = 1; round <= kRounds; ++round) {
      if (stopFirst) client->stop(false);
      ASSERT_EQ(client->init(loopback(server.port())), 0);
      client->start();
      const LoopbackPeer accepted = server.accept();
      // A second descriptor keeps the socket open after the accepted one goes out of scope.
      serverEnds.emplace_back(dup(accepted.handle()));
      serverEnds.back().send(message(0, "ping"));
      ASSERT_TRUE(eventually([&] { return std::ranges::count(handler.events(), "PING") == round; })) << round;
    }
    client->stop(true);
    const std::vector<std::string> events = handler.events();
    // A late report of the old connection's end would stand between a connect and its PING. Adding
    // to i, rather than subtracting from the size, keeps the bound right for an empty list.
    for (std::size_t i = 0; i + 1 < events.size(); ++i) {
      if (events[i] == "connect") {
        EXPECT_EQ(events[i + 1], "PING") << "event " << i + 1;
      }
    }
    handler.clear();
  }
}

TEST_F(MessageClient, SendsFromManyThreadsStayWholeAndInSequence) {
  constexpr int kThreads = 4;
  constexpr int kEach = 100;
  const std::string body(1000, 'x');
  LoopbackPeer peer = connect();
  std::string plain = message(99, "plain");
  // Without encoding the body stays in lower case, yet the sequence is still stamped: 99 goes in
  // and the peer gets the first number.
  EXPECT_EQ(handler.sendMsgEx(nullptr, plain, false), 10);
  EXPECT_EQ(peer.receive(10), message(0, "plain"));

  std::vector<std::jthread> senders;
  senders.reserve(kThreads);
  for (int thread = 0; thread < kThreads; ++thread) {
    senders.emplace_back([&] {
      for (int i = 0; i < kEach; ++i) {
        // Every thread passes number 0; the numbers 1 to 400 that the peer reads are stamped while
        // sending, in the order the messages leave.
        std::string bytes = message(0, body);
        EXPECT_EQ(handler.sendMsg(nullptr, bytes), 1005);
      }
    });
  }
  for (int number = 1; number <= kThreads * kEach; ++number) {
    EXPECT_TRUE(peer.receive(1005) == message(number, std::string(1000, 'X'))) << number;
  }
}

TEST_F(MessageClient, SendingToAClosedPeerFailsWithoutASignal) {
  ASSERT_EQ(client->init(loopback(server.port())), 0);
  server.accept().close();
  std::string bytes = message(0, "anyone?");
  // The first sends may still succeed, since TCP learns of the closed peer only when its answer
  // comes back.
  EXPECT_TRUE(eventually([&] { return client->sendMsg(nullptr, bytes) == 0; }));
  EXPECT_EQ(client->sendMsg(nullptr, bytes), 0);
}

TEST_F(MessageClient, AStopEndsTheConnectLoop) {
  const support::LoopbackServer down(false);
  ASSERT_EQ(client->initEx(loopback(down.port())), 0);
  const auto began = std::chrono::steady_clock::now();
  client->stop(true);
  EXPECT_LT(std::chrono::steady_clock::now() - began, support::kPatience);

  auto caller = std::async(std::launch::async, [&] { return client->init(loopback(down.port())); });
  // The stop is repeated because one that comes before init() has begun to wait may have nothing
  // to end.
  EXPECT_TRUE(eventually([&] {
    client->stop(false);
    return caller.wait_for(std::chrono::milliseconds(20)) == std::future_status::ready;
  }));
  EXPECT_EQ(caller.get(), -1);
  EXPECT_THAT(handler.events(), ElementsAre());
}

TEST_F(MessageClient, DestructionWaitsForASlowHandlerAndRefusesItsReconnection) {
  // The raw pointer is needed because reset() empties the unique_ptr before it runs the
  // destructor, during which this reaction is called.
  handler.react = [&, raw = client.get()](const std::string& event) {
    if (event != "disconnect") return;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(raw->initEx(loopback(server.port())), -1);
  };
  const LoopbackPeer peer = connect();
  client.reset();
  EXPECT_THAT(handler.events(), ElementsAre("connect", "disconnect"));
}

TEST_F(MessageClient, TheHandlerMayDestroyTheClient) {
  // The reaction destroys the client from within its own call to the handler. Neither "more", sent
  // in the same write, nor a disconnect may be reported after that.
  handler.react = [&](const std::string& event) {
    if (event == "QUIT") client.reset();
  };
  LoopbackPeer peer = connect();
  peer.send(message(0, "quit") + message(1, "more"));
  EXPECT_TRUE(peer.seesClose());
  EXPECT_THAT(handler.await(2), ElementsAre("connect", "QUIT"));
}

TEST_F(MessageClient, AMissingHandlerCodecOrKernelIsLoggedAndLeftOut) {
  std::vector<std::string> lines;
  engine::setLogSink([&](engine::LogKind kind, const std::string& line) {
    if (kind == engine::LogKind::Message) lines.push_back(line);
  });
  client = std::make_unique<TCPClient>(nullptr, nullptr);
  client->init(loopback(server.port()));
  std::string bytes = message(0, "bare");
  client->sendMsg(nullptr, bytes);
  EXPECT_EQ(Recorder().sendMsg(nullptr, bytes), 0);
  // The sink refers to a local list, so it is taken out before that list goes away.
  engine::setLogSink({});

  EXPECT_EQ(server.accept().receive(9), message(0, "bare"));
  EXPECT_THAT(lines,
              ElementsAre("NetKernel::HandleMessage", "NetKernel::Encode", "MsgProc::SendMsg() m_pNetKernel fail!"));
}

}  // namespace
}  // namespace nimbo
