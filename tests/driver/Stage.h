#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <span>
#include <vector>

#include "desktop/host/Host.h"
#include "engine/backends/gl/GlRenderer.h"
#include "engine/backends/gl/OffscreenContext.h"
#include "engine/core/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "support/Fakes.h"

namespace driver {

/// The real network behind a switch, and as a phone's can be: slow, and losing answers. It can tell when nothing is
/// under way.
class WatchedNetwork final : public engine::Transport {
 public:
  /// How one HTTP attempt ends, instead of as the network stands.
  struct Outcome {
    enum Kind {
      Lose,  ///< The server gets the request and acts; the game hears a failure, and the connection is closed.
      Slow,  ///< The request never reaches the server; the game hears a failure.
      Fail,  ///< The same, at once.
    };
    Kind kind = Fail;
    float seconds = 0;  ///< From the attempt's start to the failure that the game hears.
  };

  /// The clock says when a slow failure is due.
  WatchedNetwork(engine::Transport& real, const support::FakeClock& clock) : real_(real), clock_(clock) {}

  void fetch(engine::HttpCall call, std::function<void(engine::HttpOutcome)> done) override;
  std::unique_ptr<engine::SocketLink> connect(const std::string& url, engine::SocketEvents events) override;

  /// While it is down every new request and connection fails.
  void setDown(bool down) { down_ = down; }
  /// Up, and the outcomes that were waiting for attempts are dropped.
  void restore() {
    down_ = false;
    next_.clear();
  }
  /// The next HTTP attempts end as these say, one each, in order; then the network is as it was.
  void endNextAttempts(std::span<const Outcome> outcomes) {
    next_.insert(next_.end(), outcomes.begin(), outcomes.end());
  }
  /// Waits, in real time, until every request is answered and every connection has opened or failed. A failure that
  /// waits for its moment is no longer under way.
  void settle();
  /// Tells the game of the failures whose moment has come by the clock.
  void deliverDue();

 private:
  struct Traffic {
    std::mutex mutex;
    std::condition_variable changed;
    int underWay = 0;
  };
  struct Failing {
    std::int64_t dueMs = 0;
    std::function<void(engine::HttpOutcome)> done;
    std::string why;
  };

  /// Counts one thing as under way until the result is called, or dropped.
  std::function<void()> begin();
  void failAt(std::int64_t dueMs, std::function<void(engine::HttpOutcome)> done, std::string why);

  engine::Transport& real_;
  const support::FakeClock& clock_;
  std::shared_ptr<Traffic> traffic_ = std::make_shared<Traffic>();
  bool down_ = false;
  /// A phone's attempt that failed took its connection down: the next one that goes out opens another.
  bool connectionLost_ = false;
  std::deque<Outcome> next_;
  std::mutex failingMutex_;  ///< The network's thread adds to them too.
  std::vector<Failing> failing_;
};

/// What a frame, and so every wait and touch, throws once the game has ended: it says why, with the fault's text.
struct GameOver : desktop::Failure {
  using Failure::Failure;
};

/// The running game with no window, on a clock that moves only with the frames.
class Stage {
 public:
  static constexpr float kFrame = 1.0f / 60;
  /// How far each finger of a pinch starts from its middle.
  static constexpr float kPinchSpread = 100;

  struct Setup {
    desktop::Options host;
    std::filesystem::path database;  ///< Of the practice server.
    std::uint32_t seed = 1;
    std::int64_t clockMs = support::FakeClock::kStartMs;
    bool rendered = false;                ///< Screenshots need it; loading is much faster without.
    engine::Renderer* standIn = nullptr;  ///< Takes the place of the GL renderer while not `rendered`.
    bool lenient = false;
    bool verbose = false;
    bool networkDown = false;
  };

  /// Launches the game. Throws `desktop::Failure`, as do all other operations.
  explicit Stage(const Setup& setup);
  ~Stage();

  /// Fails when the game has logged an assertion or missed a resource, unless lenient. Throws `GameOver` instead of
  /// running a frame once the game has ended.
  void frame();
  /// Empty while the game goes on; else why it has ended, with the fault's text when it ended for one.
  std::string whyOver() const;
  void wait(float seconds);
  /// Runs frames until the condition holds; false when it does not within that time.
  bool waitUntil(const std::function<bool()>& condition, float seconds);

  /// One frame follows each touch.
  void touch(engine::TouchPhase phase, std::initializer_list<engine::TouchInput> fingers);
  void press(engine::Point at, float seconds);
  /// The finger rests at the end, so that nothing is flung.
  void drag(engine::Point from, engine::Point to, float seconds);
  /// Two fingers around the point move apart by the factor. Refused when a finger would leave the screen, where no
  /// phone could report it.
  void pinch(engine::Point center, float factor);
  /// Replaces the text in the open text dialog, and confirms.
  void type(const std::string& text);
  /// Cancels a dialog of the platform, or else reaches the game.
  void backKey();

  /// The app spends this long in the background.
  void stayAway(float seconds);
  /// When rendered, fails unless the game restores its picture to the pixel.
  void loseContext();
  engine::Image screenshot();

  support::FakeClock& clock() { return clock_; }
  desktop::Host& host() { return *host_; }
  WatchedNetwork& network() { return *network_; }
  const support::FakeAudio& audio() const { return audio_; }
  /// The last lines, oldest first.
  std::vector<std::string> log() const;
  /// Called before each touch, key and stay in the background: before the player's every move, so that whatever the
  /// move does, what the watcher saw last is the game as it stood just before.
  void watchBeforeEachMove(std::function<void()> watcher) { watcher_ = std::move(watcher); }
  /// Frees the log and the list of played sounds, which would pass for a leak of the game's.
  void forgetHistory();

 private:
  void record(engine::LogKind kind, const std::string& line);

  Setup setup_;
  support::FakeClock clock_;
  support::FakeAudio audio_;
  std::int64_t frames_ = 0;
  mutable std::mutex logMutex_;
  std::deque<std::string> log_;
  std::string complaints_;
  std::unique_ptr<engine::OffscreenContext> context_;
  std::unique_ptr<engine::GlRenderer> renderer_;
  std::unique_ptr<desktop::Host> host_;
  std::unique_ptr<WatchedNetwork> network_;
  std::function<void()> watcher_;
};

}  // namespace driver
