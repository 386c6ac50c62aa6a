#include "engine/net/WebSocket.h"

#include "engine/core/MainThread.h"

namespace engine {
namespace {

/// Runs the event in a later frame, if the socket is still there by then.
void post(const std::weak_ptr<WebSocket*>& watched, std::function<void(WebSocket&)> event) {
  postToMainThread([watched, event = std::move(event)] {
    // Not locked during the event, so that the socket's end can be seen from inside it.
    if (WebSocket* socket = watched.expired() ? nullptr : *watched.lock()) event(*socket);
  });
}

}  // namespace

bool WebSocket::open(Delegate& delegate, const std::string& url) {
  delegate_ = &delegate;
  self_ = std::make_shared<WebSocket*>(this);
  const std::weak_ptr<WebSocket*> watched = self_;

  SocketEvents events;
  events.opened = [watched] {
    post(watched, [](WebSocket& socket) {
      if (socket.state_ != State::Connecting) return;
      socket.state_ = State::Open;
      socket.delegate_->onOpen(&socket);
    });
  };
  events.received = [watched](std::string data) {
    post(watched, [data = std::move(data)](WebSocket& socket) {
      if (socket.state_ == State::Open) socket.delegate_->onMessage(&socket, data);
    });
  };
  events.ended = [watched](bool failed) { post(watched, [failed](WebSocket& socket) { socket.onEnded(failed); }); };

  link_ = transport() ? transport()->connect(url, std::move(events)) : nullptr;
  state_ = link_ ? State::Connecting : State::Closed;
  return link_ != nullptr;
}

void WebSocket::send(std::string text) {
  if (state_ == State::Open) link_->send(std::move(text));
}

void WebSocket::close() {
  if (state_ != State::Connecting && state_ != State::Open) return;
  state_ = State::Closing;
  link_->close();
}

void WebSocket::onEnded(bool failed) {
  if (state_ == State::Closed) return;
  if (failed) {
    const std::weak_ptr<WebSocket*> watched = self_;
    state_ = State::Closing;
    delegate_->onError(this, Error::ConnectionFailure);
    if (watched.expired()) return;  // Destroyed, or opened anew.
  }
  state_ = State::Closed;
  link_.reset();
  delegate_->onClose(this);
}

}  // namespace engine
