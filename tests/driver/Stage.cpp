/*
 * Runs the game inside the test process, frame by frame, on a clock that the stage moves itself.
 * Input goes to the engine's dispatchers and is followed by a frame, which lets network traffic
 * finish before and after the game's update, so that real network speed does not decide what a
 * frame sees. The network wrapper passes requests on or makes them fail as planned, with delays
 * measured on the stage's clock. Logged complaints are collected during a frame and thrown at its
 * end.
 */
#include "driver/Stage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <utility>

#include "NativeEntry.h"
#include "driver/Locator.h"
#include "engine/Engine.h"

namespace driver {

using desktop::Failure;
using engine::Point;
using engine::TouchPhase;

// Planned outcomes are used up first, one for each request, even while the network is down.
// Without one, the request fails at once or goes to the real network.
void WatchedNetwork::fetch(engine::HttpCall call, std::function<void(engine::HttpOutcome)> done) {
  if (next_.empty()) {
    if (down_) {
      connectionLost_ = true;
      return done({0, "", "the network is down"});
    }
    call.freshConnection = std::exchange(connectionLost_, false);
    // end() follows done(), so settle() returns only after the game's callback has run.
    return real_.fetch(std::move(call), [done = std::move(done), end = begin()](engine::HttpOutcome outcome) {
      done(std::move(outcome));
      end();
    });
  }

  const Outcome outcome = next_.front();
  next_.pop_front();
  // Each planned outcome leaves the connection lost for the next request. The earlier state is
  // kept in fresh, because a lost answer still needs a real request now.
  const bool fresh = std::exchange(connectionLost_, true);
  const std::int64_t dueMs = clock_.nowMs() + std::llround(outcome.seconds * 1000.0);
  switch (outcome.kind) {
    case Outcome::Fail:
      return done({0, "", "the network is down"});
    case Outcome::Slow:
      return failAt(dueMs, std::move(done), "the request timed out");
    case Outcome::Lose:
      // The server closes the connection once it has answered, as a phone's is closed after its answer broke off.
      call.headers.emplace_back("Connection: close");
      call.freshConnection = fresh;
      // The request does reach the server; only its answer is dropped. The failure is queued
      // before end(), so once settle() returns, deliverDue() can find it.
      return real_.fetch(std::move(call),
                         [this, dueMs, done = std::move(done), end = begin()](const engine::HttpOutcome&) {
                           failAt(dueMs, done, "the answer was lost");
                           end();
                         });
  }
}

void WatchedNetwork::failAt(std::int64_t dueMs, std::function<void(engine::HttpOutcome)> done, std::string why) {
  const std::lock_guard lock(failingMutex_);
  failing_.push_back({dueMs, std::move(done), std::move(why)});
}

// Takes the due failures out under the lock but calls them after releasing it: a callback may send
// a new request, and failAt() would then lock the same mutex again.
void WatchedNetwork::deliverDue() {
  std::vector<Failing> due;
  {
    const std::lock_guard lock(failingMutex_);
    const auto late = std::stable_partition(failing_.begin(), failing_.end(),
                                            [&](const Failing& failing) { return failing.dueMs > clock_.nowMs(); });
    std::move(late, failing_.end(), std::back_inserter(due));
    failing_.erase(late, failing_.end());
  }
  for (Failing& failing : due) failing.done({0, "", failing.why});
}

// Counts as traffic until the socket has opened or ended, whichever comes first. An open socket
// therefore does not hold up settle().
std::unique_ptr<engine::SocketLink> WatchedNetwork::connect(const std::string& url, engine::SocketEvents events) {
  if (down_) return nullptr;
  const auto end = begin();
  events.opened = [opened = events.opened, end] { opened(), end(); };
  events.ended = [ended = events.ended, end](bool failed) { ended(failed), end(); };
  return real_.connect(url, std::move(events));
}

// Counts one piece of traffic and returns the function that ends it. The copies of that function
// share one ticket, which counts down once, at the first call or, if none comes, when the last
// copy is destroyed.
std::function<void()> WatchedNetwork::begin() {
  struct Ticket {
    std::shared_ptr<Traffic> traffic;
    bool open = true;

    void end() {
      const std::lock_guard lock(traffic->mutex);
      if (std::exchange(open, false)) --traffic->underWay;
      traffic->changed.notify_all();
    }
    ~Ticket() { end(); }
  };

  const std::lock_guard lock(traffic_->mutex);
  ++traffic_->underWay;
  const auto ticket = std::make_shared<Ticket>();
  ticket->traffic = traffic_;
  return [ticket] { ticket->end(); };
}

void WatchedNetwork::settle() {
  std::unique_lock lock(traffic_->mutex);
  // This minute is real time, as the stage's clock stands still meanwhile.
  if (!traffic_->changed.wait_for(lock, std::chrono::minutes(1), [&] { return traffic_->underWay == 0; })) {
    throw Failure("the network did not answer within a minute");
  }
}

Stage::Stage(const Setup& setup) : setup_(setup) {
  clock_.setMs(setup.clockMs);
  if (setup.rendered) {
    context_ = engine::OffscreenContext::create(setup.host.width, setup.host.height);
    if (!context_) throw Failure("cannot make an OpenGL ES context without a display; is Mesa's EGL driver there?");
    renderer_ = std::make_unique<engine::GlRenderer>();
  }

  server::Options practice;
  practice.database = setup.database;
  practice.seed = setup.seed;
  // The practice server reads the same clock as the game, so time jumps apply to both.
  practice.clock = [this] { return clock_.nowMs(); };
  host_ = std::make_unique<desktop::Host>(setup.host, std::move(practice));
  network_ = std::make_unique<WatchedNetwork>(host_->network(), clock_);
  network_->setDown(setup.networkDown);

  engine::setLogSink([this](engine::LogKind kind, const std::string& line) { record(kind, line); });
  engine::setWallClock(&clock_);
  engine::setRenderer(renderer_ ? renderer_.get() : setup.standIn);
  engine::setTransport(network_.get());
  engine::audio().setDevice(&audio_);
  srand48(setup.seed);
  // Launching comes last, so that the game starts with the clock, renderer, transport and seed
  // already in place.
  host_->launch(setup.host.width, setup.host.height);
}

Stage::~Stage() {
  // The host goes first, while the clock and the renderer that it may still use exist.
  host_.reset();
  engine::audio().setDevice(nullptr);
  engine::setRenderer(nullptr);
  engine::setWallClock(nullptr);
  engine::setLogSink({});
}

void Stage::frame() {
  if (const std::string why = whyOver(); !why.empty()) throw GameOver(why);
  network_->settle();
  ++frames_;
  // The difference of two rounded totals keeps the clock from drifting: the first frames take 16,
  // 17 and 17 ms, and 60 frames make exactly 1000.
  clock_.advanceMs(frames_ * 1000 / 60 - (frames_ - 1) * 1000 / 60);
  network_->deliverDue();
  engine::director().update(kFrame);
  network_->settle();

  const std::lock_guard lock(logMutex_);
  // The exchange empties the list, so a complaint is thrown once and does not fail later frames
  // too.
  if (!complaints_.empty() && !setup_.lenient) throw Failure("the game logged:" + std::exchange(complaints_, {}));
}

std::string Stage::whyOver() const {
  // A fault is known a frame before the game has ended, and that frame still runs.
  if (!host_->isOver()) return "";
  const std::string& fault = engine::director().fault();
  return fault.empty() ? "the game has ended" : "the game ended for a fault: " + fault;
}

void Stage::wait(float seconds) {
  waitUntil([] { return false; }, seconds);
}

bool Stage::waitUntil(const std::function<bool()>& condition, float seconds) {
  // The condition is tested before the first frame and again after the last, so zero seconds still
  // gives it one look without running a frame.
  for (auto frames = std::lround(seconds / kFrame); !condition(); --frames) {
    if (frames <= 0) return false;
    frame();
  }
  return true;
}

// Each touch event gets a frame of its own, so even a press of zero seconds begins and ends in
// different frames.
void Stage::touch(TouchPhase phase, std::initializer_list<engine::TouchInput> fingers) {
  if (watcher_) watcher_();
  engine::touchDispatcher().dispatch(phase, fingers);
  frame();
}

void Stage::press(Point at, float seconds) {
  touch(TouchPhase::Began, {{0, at}});
  wait(seconds);
  touch(TouchPhase::Ended, {{0, at}});
}

void Stage::drag(Point from, Point to, float seconds) {
  constexpr float kRest = 0.2f;
  const float steps = std::max(1.0f, std::round(seconds / kFrame));
  touch(TouchPhase::Began, {{0, from}});
  for (int step = 1; static_cast<float>(step) <= steps; ++step) {
    touch(TouchPhase::Moved, {{0, from + (to - from) * (static_cast<float>(step) / steps)}});
  }
  // The finger rests before it lifts, so the drag does not end in motion.
  wait(kRest);
  touch(TouchPhase::Ended, {{0, to}});
}

void Stage::pinch(Point center, float factor) {
  constexpr int kSteps = 12;
  // The fingers move in a straight line, so where they start and end bounds where they go.
  for (const float spread : {kPinchSpread, kPinchSpread * factor}) {
    if (!isOnScreen(center - Point(spread, 0)) || !isOnScreen(center + Point(spread, 0))) {
      throw Failure("a finger of the pinch would lie off the screen");
    }
  }
  const auto fingers = [&](TouchPhase phase, int step) {
    // Half the distance between the fingers: with a factor of 2, step 6 of 12 gives 1.5 times
    // kPinchSpread.
    const Point half(kPinchSpread * std::lerp(1.0f, factor, static_cast<float>(step) / kSteps), 0);
    touch(phase, {{0, center - half}, {1, center + half}});
  };
  fingers(TouchPhase::Began, 0);
  for (int step = 1; step <= kSteps; ++step) fingers(TouchPhase::Moved, step);
  fingers(TouchPhase::Ended, kSteps);
}

void Stage::type(const std::string& text) {
  // The cast also yields null when another kind of dialog is open.
  auto* dialog = dynamic_cast<desktop::TextDialog*>(desktop::DesktopPlatform::openDialog());
  if (!dialog) throw desktop::Failure("no text dialog is open");
  while (!dialog->text().empty()) dialog->eraseCharacter();
  dialog->type(text);
  dialog->close(true);
  frame();
}

void Stage::backKey() {
  if (watcher_) watcher_();
  desktop::Dialog* dialog = desktop::DesktopPlatform::openDialog();
  // An open dialog takes the key and is cancelled; the game gets it only when there is none.
  dialog ? dialog->close(false) : engine::keyDispatcher().dispatch(engine::Key::Back);
  frame();
}

void Stage::stayAway(float seconds) {
  if (watcher_) watcher_();
  host_->pause();
  // Traffic under way ends at the old time, before the clock jumps in one step without frames
  // between.
  network_->settle();
  clock_.advanceMs(std::llround(seconds * 1000.0));
  host_->resume();
  frame();
}

void Stage::loseContext() {
  const engine::Image before = context_ ? screenshot() : engine::Image();
  if (context_ && !context_->lose()) throw Failure("cannot make a new context");
  native::init(setup_.host.width, setup_.host.height);
  // Compared before the next frame runs, since an update could change the picture by itself.
  if (context_ && screenshot().pixels != before.pixels) throw Failure("the picture is not what it was before");
  frame();
}

// Needs a rendered setup, as renderer_ is null otherwise. Drawing does not advance the clock.
engine::Image Stage::screenshot() {
  engine::director().draw();
  return renderer_->readFrame();
}

std::vector<std::string> Stage::log() const {
  const std::lock_guard lock(logMutex_);
  return {log_.begin(), log_.end()};
}

void Stage::forgetHistory() {
  const std::lock_guard lock(logMutex_);
  log_ = decltype(log_)();
  audio_.effects = decltype(audio_.effects)();
}

// Complaints are only collected here, and frame() throws them, so no exception passes through the
// code that logs. A lenient setup prints them instead.
void Stage::record(engine::LogKind kind, const std::string& line) {
  constexpr std::size_t kKeptLines = 2000;
  const std::lock_guard lock(logMutex_);
  const bool isComplaint = kind != engine::LogKind::Message;
  if (setup_.verbose || (isComplaint && setup_.lenient)) std::cerr << line << '\n';
  if (isComplaint && !setup_.lenient) complaints_ += "\n  " + line;
  log_.push_back(line);
  if (log_.size() > kKeptLines) log_.pop_front();
}

}  // namespace driver
