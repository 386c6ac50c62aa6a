/*
 * Runs detached threads and counts them in a state that each of them shares, so that a thread can
 * still report its end after the group is gone.
 */
#include "nimbo/net/ThreadGroup.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace nimbo {

struct ThreadGroup::State {
  static inline thread_local const State* ofThisThread = nullptr;

  std::mutex mutex;
  std::condition_variable changed;
  int running = 0;
  int waiting = 0;
};

ThreadGroup::ThreadGroup() : state_(std::make_shared<State>()) {}

void ThreadGroup::launch(std::function<void()> work) {
  const std::lock_guard lock(state_->mutex);
  std::thread([state = state_, work = std::move(work)]() mutable {
    State::ofThisThread = state.get();
    // The work is destroyed here, before the thread is counted out, so nothing it captured
    // outlives a wait.
    std::exchange(work, nullptr)();
    const std::lock_guard lock(state->mutex);
    --state->running;
    state->changed.notify_all();
  }).detach();
  // Counted only once the thread exists, as creating it may throw. The lock keeps the thread from
  // counting itself out first.
  ++state_->running;
}

void ThreadGroup::wait() {
  State& state = *state_;
  std::unique_lock lock(state.mutex);
  if (State::ofThisThread != &state) {
    state.changed.wait(lock, [&] { return state.running == 0; });
    return;
  }
  ++state.waiting;
  state.changed.wait(lock, [&] { return state.running == state.waiting; });
  --state.waiting;
}

}  // namespace nimbo
