#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/net/Transport.h"

namespace engine {

/// One connection. Its events come on the main thread in later frames; a failure is `onError` and then `onClose`.
/// The delegate may destroy it inside any event, and hears nothing of it afterwards.
class WebSocket {
 public:
  enum class State { Connecting = 0, Open = 1, Closing = 2, Closed = 3 };
  enum class Error { ConnectionFailure = 1 };

  class Delegate {
   public:
    virtual void onOpen(WebSocket* socket) = 0;
    virtual void onMessage(WebSocket* socket, std::string_view data) = 0;
    virtual void onClose(WebSocket* socket) = 0;
    virtual void onError(WebSocket* socket, Error error) = 0;

   protected:
    ~Delegate() = default;
  };

  WebSocket() = default;
  WebSocket(const WebSocket&) = delete;
  WebSocket& operator=(const WebSocket&) = delete;

  /// False when it cannot even be tried; no event follows then.
  bool open(Delegate& delegate, const std::string& url);
  /// Dropped unless the connection is open.
  void send(std::string text);
  void close();
  State getReadyState() const { return state_; }

 private:
  void onEnded(bool failed);

  Delegate* delegate_ = nullptr;
  State state_ = State::Closed;
  std::unique_ptr<SocketLink> link_;
  std::shared_ptr<WebSocket*> self_;  ///< Posted events watch it to learn that the socket is gone.
};

}  // namespace engine
