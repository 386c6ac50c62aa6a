#pragma once

#include "engine/backends/net/NetworkTransport.h"
#include "support/EngineTest.h"
#include "support/Loopback.h"

namespace support {

/// The engine on the real network, and a server on the loopback interface. Needs the library tovra_net.
class NetworkTest : public EngineTest {
 protected:
  NetworkTest() { engine::setTransport(&network); }

  /// Runs frames until the condition holds.
  template <typename Condition>
  bool playUntil(Condition condition) {
    return eventually([&] {
      frame();
      return condition();
    });
  }

  engine::NetworkTransport network;
  LoopbackServer server;
};

}  // namespace support
