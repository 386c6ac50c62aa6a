#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/net/Transport.h"

namespace desktop {

/// Passes every call on to the real network, and says once, on `out`, when the server named on the command line
/// cannot be reached before it has ever answered. The game then waits for it, as it would on a phone.
class ReachWatch final : public engine::Transport {
 public:
  /// `program` starts the line; `real` and `out` outlive the watch.
  ReachWatch(engine::Transport& real, std::string program, std::ostream& out);
  /// Nothing is said of the requests that are still under way.
  ~ReachWatch() override;
  ReachWatch(const ReachWatch&) = delete;
  ReachWatch& operator=(const ReachWatch&) = delete;

  /// HOST:PORT; until it is set nothing is watched.
  void watch(std::string server);

  void fetch(engine::HttpCall call, std::function<void(engine::HttpOutcome)> done) override;
  std::unique_ptr<engine::SocketLink> connect(const std::string& url, engine::SocketEvents events) override;

 private:
  struct State;

  engine::Transport& real_;
  std::shared_ptr<State> state_;
};

}  // namespace desktop
