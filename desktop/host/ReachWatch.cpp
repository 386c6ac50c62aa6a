#include "desktop/host/ReachWatch.h"

#include <mutex>

namespace desktop {

// Shared with the requests under way, which may end on another thread, or after the watch.
struct ReachWatch::State {
  std::mutex mutex;
  std::string program;
  std::ostream* out = nullptr;
  std::string server;
  bool settled = false;  ///< The server has answered once, or the terminal has been told that it does not.

  void onOutcome(const engine::HttpOutcome& outcome) {
    const std::lock_guard lock(mutex);
    if (settled || server.empty()) return;
    settled = true;
    // Any status, even an error, is an answer: only a request that found nobody is worth a line.
    if (outcome.status != 0) return;
    const std::string why = outcome.error.empty() ? "" : " (" + outcome.error + ')';
    *out << program << ": cannot reach the server at " << server << why
         << "; the game waits for it, as a phone does, and tries again at each OK\n"
         << std::flush;
  }
};

ReachWatch::ReachWatch(engine::Transport& real, std::string program, std::ostream& out)
    : real_(real), state_(std::make_shared<State>()) {
  state_->program = std::move(program);
  state_->out = &out;
}

ReachWatch::~ReachWatch() {
  const std::lock_guard lock(state_->mutex);
  state_->settled = true;
}

void ReachWatch::watch(std::string server) {
  const std::lock_guard lock(state_->mutex);
  state_->server = std::move(server);
}

void ReachWatch::fetch(engine::HttpCall call, std::function<void(engine::HttpOutcome)> done) {
  real_.fetch(std::move(call), [state = state_, done = std::move(done)](engine::HttpOutcome outcome) {
    state->onOutcome(outcome);
    done(std::move(outcome));
  });
}

std::unique_ptr<engine::SocketLink> ReachWatch::connect(const std::string& url, engine::SocketEvents events) {
  return real_.connect(url, std::move(events));
}

}  // namespace desktop
