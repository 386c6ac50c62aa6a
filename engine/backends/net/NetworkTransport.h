#pragma once

#include "engine/backends/net/HttpWorker.h"
#include "engine/backends/net/SocketWorker.h"
#include "engine/net/Transport.h"

namespace engine {

/// The real network. Every connection goes straight to its host, whatever proxy the environment names.
/// Destroying it fails the requests under way and silences the sockets; nothing is called back afterwards.
class NetworkTransport final : public Transport {
 public:
  void fetch(HttpCall call, std::function<void(HttpOutcome)> done) override {
    http_.fetch(std::move(call), std::move(done));
  }

  std::unique_ptr<SocketLink> connect(const std::string& url, SocketEvents events) override {
    return sockets_.connect(url, std::move(events));
  }

 private:
  HttpWorker http_;
  SocketWorker sockets_;
};

}  // namespace engine
