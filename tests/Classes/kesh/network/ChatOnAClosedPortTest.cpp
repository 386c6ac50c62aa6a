#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "helpers/Settings.h"
#include "kesh/net/SocketClient.h"
#include "kesh/state/LogicInfo.h"
#include "support/NetworkTest.h"

namespace kesh {
namespace {

using Clock = std::chrono::steady_clock;

/// The real network, noting the game's time at each connection attempt.
class NotingTransport : public engine::Transport {
 public:
  NotingTransport(engine::Transport& network, const double& gameSeconds) : network_(network), now_(gameSeconds) {}

  void fetch(engine::HttpCall call, std::function<void(engine::HttpOutcome)> done) override {
    network_.fetch(std::move(call), std::move(done));
  }

  std::unique_ptr<engine::SocketLink> connect(const std::string& url, engine::SocketEvents events) override {
    attempts.push_back(now_);
    return network_.connect(url, std::move(events));
  }

  std::vector<double> attempts;

 private:
  engine::Transport& network_;
  const double& now_;
};

/// The game's frames come at their usual pace, on a clock that really sleeps, while the chat server's port refuses
/// every connection.
class ChatOnAClosedPort : public support::NetworkTest {
 protected:
  static constexpr auto kLongestCall = std::chrono::milliseconds(50);

  ChatOnAClosedPort() {
    engine::setWallClock(nullptr);
    engine::setTransport(&noting);
    settings().chatHost = "127.0.0.1";
    settings().chatPort = refusing.port();
    LogicInfo::getSingleton()->myInfo.uid = 7;
    LogicInfo::getSingleton()->myInfo.sessionId = 8;
  }

  ~ChatOnAClosedPort() override { engine::setTransport(&network); }

  /// Runs the call as the main thread would, and notes how long it held it.
  template <typename Call>
  void onMainThread(Call call) {
    const auto start = Clock::now();
    call();
    longest = std::max(longest, Clock::now() - start);
  }

  void playFor(double seconds) {
    for (const double end = gameSeconds + seconds; gameSeconds < end;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
      gameSeconds += kFrame;
      onMainThread([this] { frame(); });
    }
  }

  const support::LoopbackServer refusing{false};
  double gameSeconds = 0;
  NotingTransport noting{network, gameSeconds};
  Clock::duration longest{};
  SocketClient& socket = *SocketClient::getSingleton();
};

/// Up to a frame early, as the frames' times add up, and some frames late, as the network takes its time.
MATCHER_P(SpacedBy, seconds, "") {
  for (std::size_t i = 1; i < arg.size(); ++i) {
    const double gap = arg[i] - arg[i - 1];
    if (gap < seconds - support::EngineRig::kFrame || gap > seconds + 0.25) {
      *result_listener << "attempt " << i << " follows the one before by " << gap << " s";
      return false;
    }
  }
  return true;
}

TEST_F(ChatOnAClosedPort, TriesThreeTimesHalfASecondApartWithoutHoldingUpAFrame) {
  onMainThread([this] { socket.init(); });
  playFor(2.5);
  EXPECT_EQ(noting.attempts.size(), 3u);
  EXPECT_THAT(noting.attempts, SpacedBy(0.5));

  // A login brings a round of its own once the first is over.
  onMainThread([this] { socket.onNeedLogin(); });
  playFor(2.5);
  ASSERT_EQ(noting.attempts.size(), 6u);
  EXPECT_THAT(std::vector(noting.attempts.begin() + 3, noting.attempts.end()), SpacedBy(0.5));

  EXPECT_FALSE(socket.connected);
  EXPECT_LE(longest, kLongestCall) << std::chrono::duration<double, std::milli>(longest).count() << " ms";
}

}  // namespace
}  // namespace kesh
