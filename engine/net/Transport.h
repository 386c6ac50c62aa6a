#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post };

struct HttpCall {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  std::vector<std::string> headers;  ///< "Name: value"
  std::string body;
  int connectTimeoutSeconds = 0;
  int readTimeoutSeconds = 0;
  bool freshConnection = false;  ///< Opens a connection of its own, as after a failure that took the last one down.
};

struct HttpOutcome {
  int status = 0;  ///< 0 when no whole response came.
  std::string body;
  std::string error;
};

/// What happens to a socket: `opened` at most once, then messages, then `ended` once.
struct SocketEvents {
  std::function<void()> opened;
  std::function<void(std::string)> received;
  /// `failed` when it never opened or broke off; false after an orderly close by either side.
  std::function<void(bool failed)> ended;
};

/// An open or opening WebSocket. No call waits, and destroying it drops the connection.
class SocketLink {
 public:
  virtual ~SocketLink() = default;
  virtual void send(std::string text) = 0;
  /// `ended` follows.
  virtual void close() = 0;
};

/// The seam to the network. No call waits. It may call back on any thread, even inside the call: the engine carries
/// every result over to a later frame.
class Transport {
 public:
  virtual ~Transport() = default;
  /// Calls `done` once.
  virtual void fetch(HttpCall call, std::function<void(HttpOutcome)> done) = 0;
  /// Null when the address is not one of a WebSocket.
  virtual std::unique_ptr<SocketLink> connect(const std::string& url, SocketEvents events) = 0;
};

/// Null when there is none; every request then fails.
Transport* transport();
/// Not owned.
void setTransport(Transport* transport);

}  // namespace engine
