#include "engine/backends/net/SocketWorker.h"

#include <utility>  // Asio 1.18 uses std::exchange without including it.

#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <functional>
#include <optional>
#include <queue>
#include <string_view>
#include <thread>

namespace engine {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using Resolver = asio::ip::tcp::resolver;

/// For connecting, and for the opening and closing handshakes.
constexpr std::chrono::seconds kHandshakeTimeout{10};
constexpr std::size_t kMaxMessageSize = 1 << 20;
/// How long the worker's end waits for sockets that are closing, so that their peers hear of it.
constexpr std::chrono::seconds kClosingGrace{1};

using Closing = std::atomic<int>;

struct Address {
  std::string authority;
  std::string host;
  std::string port = "80";
  std::string path = "/";
};

std::optional<Address> parseAddress(std::string_view url) {
  constexpr std::string_view kScheme = "ws://";
  if (!url.starts_with(kScheme)) return std::nullopt;
  url.remove_prefix(kScheme.size());

  Address address;
  const std::size_t slash = url.find('/');
  if (slash != std::string_view::npos) address.path = url.substr(slash);
  address.host = address.authority = url.substr(0, slash);
  if (const std::size_t colon = address.host.rfind(':'); colon != std::string::npos && !address.host.ends_with(']')) {
    address.port = address.host.substr(colon + 1);
    address.host.resize(colon);
  }
  std::erase_if(address.host, [](char c) { return c == '[' || c == ']'; });
  if (address.host.empty()) return std::nullopt;
  return address;
}

/// One connection. It runs on the worker's thread only, and its pending operations keep it alive.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(asio::io_context& context, Address address, SocketEvents events)
      : resolver_(context), stream_(context), address_(std::move(address)), events_(std::move(events)) {}

  void open() { resolver_.async_resolve(address_.host, address_.port, then(&Connection::onResolved)); }

  void send(std::string text) {
    if (phase_ != Phase::Open) return;
    outbox_.push(std::move(text));
    if (outbox_.size() == 1) writeNext();
  }

  /// What was sent before still goes out. The count goes down once the connection has ended.
  void close(std::shared_ptr<Closing> closing) {
    if (closing_) --*closing;  // Counted once already.
    closing_ = std::move(closing);
    if (phase_ == Phase::Opening) return end(false);
    if (phase_ == Phase::Ended) return drop();
    if (phase_ != Phase::Open) return;
    phase_ = Phase::Closing;
    if (outbox_.empty()) writeNext();
  }

  /// Cuts the connection without an event.
  void drop() {
    phase_ = Phase::Ended;
    resolver_.cancel();
    beast::get_lowest_layer(stream_).close();
    if (closing_) --*std::exchange(closing_, nullptr);
  }

 private:
  enum class Phase { Opening, Open, Closing, Ended };

  /// The handler of an operation: it goes on with that step, unless the operation failed or the connection has ended.
  template <typename... Results>
  std::function<void(beast::error_code, Results...)> then(void (Connection::*step)(Results...)) {
    return [self = shared_from_this(), step](beast::error_code error, Results... results) {
      if (self->phase_ == Phase::Ended) return;
      if (error) return self->end(error != websocket::error::closed && self->phase_ != Phase::Closing);
      (*self.*step)(results...);
    };
  }

  void onResolved(const Resolver::results_type& endpoints) {
    beast::get_lowest_layer(stream_).expires_after(kHandshakeTimeout);
    beast::get_lowest_layer(stream_).async_connect(endpoints, then(&Connection::onConnected));
  }

  void onConnected(const asio::ip::tcp::endpoint&) {
    beast::get_lowest_layer(stream_).expires_never();
    stream_.set_option(websocket::stream_base::timeout{kHandshakeTimeout, websocket::stream_base::none(), false});
    stream_.read_message_max(kMaxMessageSize);
    stream_.async_handshake(address_.authority, address_.path, then(&Connection::onOpened));
  }

  void onOpened() {
    phase_ = Phase::Open;
    events_.opened();
    readNext();
  }

  void readNext() { stream_.async_read(inbox_, then(&Connection::onRead)); }

  void onRead(std::size_t size) {
    events_.received(beast::buffers_to_string(inbox_.data()));
    inbox_.consume(size);
    readNext();
  }

  void writeNext() {
    if (!outbox_.empty()) {
      stream_.async_write(asio::buffer(outbox_.front()), then(&Connection::onWritten));
    } else if (phase_ == Phase::Closing) {
      stream_.async_close(websocket::close_code::normal, then(&Connection::onClosed));
    }
  }

  void onWritten(std::size_t) {
    outbox_.pop();
    writeNext();
  }

  void onClosed() { end(false); }

  void end(bool failed) {
    drop();
    events_.ended(failed);
  }

  Resolver resolver_;
  websocket::stream<beast::tcp_stream, false> stream_;
  const Address address_;
  const SocketEvents events_;
  Phase phase_ = Phase::Opening;
  beast::flat_buffer inbox_;
  std::queue<std::string> outbox_;  ///< The front is being written.
  std::shared_ptr<Closing> closing_;
};

/// Carries the owner's calls over to the worker's thread.
class Link final : public SocketLink {
 public:
  Link(std::shared_ptr<asio::io_context> context, std::shared_ptr<Closing> closing, Address address,
       SocketEvents events)
      : context_(std::move(context)),
        closing_(std::move(closing)),
        connection_(std::make_shared<Connection>(*context_, std::move(address), std::move(events))) {
    asio::post(*context_, [connection = connection_] { connection->open(); });
  }

  ~Link() override {
    asio::post(*context_, [connection = std::move(connection_)] { connection->drop(); });
  }

  void send(std::string text) override {
    asio::post(*context_, [connection = connection_, text = std::move(text)] { connection->send(text); });
  }

  void close() override {
    ++*closing_;
    asio::post(*context_, [connection = connection_, closing = closing_] { connection->close(closing); });
  }

 private:
  const std::shared_ptr<asio::io_context> context_;
  const std::shared_ptr<Closing> closing_;
  std::shared_ptr<Connection> connection_;
};

}  // namespace

SocketWorker::SocketWorker()
    : context_(std::make_shared<asio::io_context>()), closing_(std::make_shared<Closing>(0)), thread_([this] {
        const auto keepRunning = asio::make_work_guard(*context_);
        context_->run();
      }) {}

SocketWorker::~SocketWorker() {
  const auto deadline = std::chrono::steady_clock::now() + kClosingGrace;
  while (*closing_ > 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  context_->stop();
  thread_.join();
}

std::unique_ptr<SocketLink> SocketWorker::connect(const std::string& url, SocketEvents events) {
  std::optional<Address> address = parseAddress(url);
  if (!address) return nullptr;
  return std::make_unique<Link>(context_, closing_, std::move(*address), std::move(events));
}

}  // namespace engine
