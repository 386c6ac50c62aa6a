#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>

/// The far end of a real TCP connection, played by hand. Whatever waits gives up after kPatience.
namespace support {

inline constexpr std::chrono::seconds kPatience{20};

class LoopbackPeer {
 public:
  explicit LoopbackPeer(int socket) : socket_(socket) {}
  LoopbackPeer(const LoopbackPeer&) = delete;
  LoopbackPeer& operator=(const LoopbackPeer&) = delete;
  ~LoopbackPeer() { close(); }

  int handle() const { return socket_; }
  bool send(std::string_view bytes);
  /// Fewer bytes when the connection ends first.
  std::string receive(std::size_t count);
  /// Whether the other side closes without sending more.
  bool seesClose();
  void close();

  struct HttpRequest {
    std::string head;
    std::string body;
  };
  HttpRequest receiveHttp();
  void sendHttp(std::string_view body, int status = 200);

 private:
  int socket_;
};

class LoopbackServer {
 public:
  /// One that does not listen holds a port that refuses every connection.
  explicit LoopbackServer(bool listening = true);

  uint16_t port() const { return port_; }
  std::string hostAndPort() const { return "127.0.0.1:" + std::to_string(port_); }
  LoopbackPeer accept();

 private:
  LoopbackPeer listener_;
  uint16_t port_ = 0;
};

/// Asks again and again until the answer is true; false when it never is.
template <typename Condition>
bool eventually(Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace support
