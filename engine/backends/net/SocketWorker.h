#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "engine/net/Transport.h"

namespace boost::asio {
class io_context;
}

namespace engine {

/// Runs WebSocket connections on one thread of its own, and reports their events on that thread. Its end waits a
/// moment for the sockets that are closing, and drops the others.
class SocketWorker {
 public:
  SocketWorker();
  ~SocketWorker();

  /// Null unless the address reads "ws://HOST[:PORT][/PATH]". The link may outlive the worker, and is dead from then
  /// on.
  std::unique_ptr<SocketLink> connect(const std::string& url, SocketEvents events);

 private:
  std::shared_ptr<boost::asio::io_context> context_;
  std::shared_ptr<std::atomic<int>> closing_;
  std::thread thread_;
};

}  // namespace engine
