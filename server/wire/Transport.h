#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace server {

class Service;

/// Carries HTTP requests and WebSocket messages to the service, on a thread of its own, until it is destroyed.
class Transport {
 public:
  /// Throws when the address is none or a port cannot be had. Port 0 picks a free one.
  Transport(Service& service, const std::string& address, uint16_t httpPort, uint16_t chatPort);
  ~Transport();

  uint16_t httpPort() const;
  uint16_t chatPort() const;

 private:
  struct Loop;
  std::unique_ptr<Loop> loop_;
};

}  // namespace server
