/*
 * Runs an HTTP and a WebSocket listener on one io_context and one thread. Each accepted socket
 * gets a connection object that reads, calls the service, answers and reads again, one operation
 * at a time. The pending handler holds the shared_ptr that keeps the connection alive, so a
 * connection ends when no further operation is started. The service is called on this thread, so a
 * slow call holds up the other connections.
 */
#include "server/wire/Transport.h"

// Boost 1.74 uses std::exchange without including its header.
#include <utility>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "server/Service.h"

namespace server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using asio::ip::tcp;
using beast::error_code;

constexpr std::size_t kMaxBodyBytes = 1 << 20;
constexpr std::size_t kMaxFrameBytes = 1 << 14;
constexpr std::chrono::minutes kIdleTimeout(2);
constexpr std::chrono::milliseconds kAcceptRetry(100);

/// A connection lives for as long as an operation on it is pending.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
 public:
  HttpConnection(tcp::socket socket, Service& service) : stream_(std::move(socket)), service_(service) {}

  // A parser takes one message, so each request gets a new one; buffer_ stays, as it may already
  // hold the start of the next request. The deadline is not renewed before the answer, so the two
  // minutes cover both reading and writing.
  void start() {
    parser_.emplace();
    parser_->body_limit(kMaxBodyBytes);
    stream_.expires_after(kIdleTimeout);
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](error_code error, std::size_t) { self->onRequest(error); });
  }

 private:
  void onRequest(error_code error) {
    // After a close or a timeout there is nobody to answer; returning drops the last reference and
    // closes the socket. Other errors are answered once, without keep-alive.
    if (error == http::error::end_of_stream || error == beast::error::timeout) return;
    if (error == http::error::body_limit) return respond(http::status::payload_too_large, {}, false);
    if (error) return respond(http::status::bad_request, {}, false);

    const http::request<http::string_body>& request = parser_->get();
    const std::string_view target(request.target().data(), request.target().size());
    const std::size_t mark = target.find('?');
    // A query string takes precedence over the body. Without one, substr(0, npos) below is the
    // whole target.
    const std::string_view form = mark == std::string_view::npos ? request.body() : target.substr(mark + 1);
    std::optional<std::string> body = service_.serve(target.substr(0, mark), form, std::exchange(link_, Link::Kept));
    if (!body) return respond(http::status::internal_server_error, {}, false);
    respond(http::status::ok, std::move(*body), request.keep_alive());
  }

  void respond(http::status status, std::string body, bool keepAlive) {
    constexpr unsigned kHttp11 = 11;
    response_ = {status, kHttp11, std::move(body)};
    response_.set(http::field::content_type, "application/octet-stream");
    response_.keep_alive(keepAlive);
    response_.prepare_payload();
    http::async_write(stream_, response_, [self = shared_from_this(), keepAlive](error_code error, std::size_t) {
      if (!error && keepAlive) self->start();
    });
  }

  beast::tcp_stream stream_;
  Service& service_;
  Link link_ = Link::New;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  http::response<http::string_body> response_;
};

class ChatConnection : public std::enable_shared_from_this<ChatConnection> {
 public:
  ChatConnection(tcp::socket socket, Service& service) : stream_(std::move(socket)), service_(service) {}
  // Also runs when the handshake failed, and, for connections still open at shutdown, when the
  // io_context is destroyed: the service must still exist then.
  ~ChatConnection() { service_.hangUp(peer_); }

  void start() {
    // The game reconnects only twice in a run, and may sleep in the background: an idle connection is left alone.
    stream_.set_option(websocket::stream_base::timeout{kIdleTimeout, websocket::stream_base::none(), false});
    stream_.read_message_max(kMaxFrameBytes);
    stream_.async_accept([self = shared_from_this()](error_code error) {
      if (!error) self->read();
    });
  }

 private:
  void read() {
    // async_read appends, so the previous message has to go first.
    buffer_.clear();
    stream_.async_read(buffer_, [self = shared_from_this()](error_code error, std::size_t) {
      if (!error) self->onMessage();
    });
  }

  void onMessage() {
    // answer_ is a member because asio::buffer() only points at it; the next message is read after
    // the write is done, so nothing overwrites it meanwhile. An empty answer sends nothing.
    answer_ = service_.hear(peer_, beast::buffers_to_string(buffer_.data()));
    if (answer_.empty()) return read();
    stream_.async_write(asio::buffer(answer_), [self = shared_from_this()](error_code error, std::size_t) {
      if (!error) self->read();
    });
  }

  websocket::stream<tcp::socket> stream_;
  Service& service_;
  Service::Peer peer_;
  beast::flat_buffer buffer_;
  std::string answer_;
};

template <typename Connection>
class Listener {
 public:
  Listener(asio::io_context& io, Service& service, const std::string& address, uint16_t wanted)
      : acceptor_(io), retry_(io), service_(service) {
    try {
      acceptor_ = tcp::acceptor(io, {asio::ip::make_address(address), wanted});
    } catch (const boost::system::system_error& failure) {
      throw std::runtime_error("cannot listen on " + address + ":" + std::to_string(wanted) + ": " +
                               failure.code().message());
    }
    port_ = acceptor_.local_endpoint().port();
    accept();
  }

  uint16_t port() const { return port_; }

 private:
  void accept() {
    // Captures a bare this: the listener has to stay until the loop has stopped, which
    // ~Transport() sees to.
    acceptor_.async_accept([this](error_code error, tcp::socket socket) {
      if (error) {
        // Out of descriptors, most likely; trying again at once would spin.
        retry_.expires_after(kAcceptRetry);
        return retry_.async_wait([this](error_code) { accept(); });
      }
      socket.set_option(tcp::no_delay(true), error);
      std::make_shared<Connection>(std::move(socket), service_)->start();
      accept();
    });
  }

  tcp::acceptor acceptor_;
  asio::steady_timer retry_;
  Service& service_;
  uint16_t port_ = 0;
};

}  // namespace

struct Transport::Loop {
  Loop(Service& service, const std::string& address, uint16_t httpPort, uint16_t chatPort)
      : http(io, service, address, httpPort), chat(io, service, address, chatPort) {}

  asio::io_context io;
  Listener<HttpConnection> http;
  Listener<ChatConnection> chat;
  // Declared last, so that both listeners are already waiting when it starts: run() returns at
  // once when there is no work. If a port cannot be had, the constructor throws before there is a
  // thread to join.
  std::thread thread{[this] { io.run(); }};
};

Transport::Transport(Service& service, const std::string& address, uint16_t httpPort, uint16_t chatPort)
    : loop_(std::make_unique<Loop>(service, address, httpPort, chatPort)) {}

Transport::~Transport() {
  // stop() makes run() return without waiting for open connections. The join must come before Loop
  // is destroyed, since destroying a joinable thread ends the process.
  loop_->io.stop();
  loop_->thread.join();
}

uint16_t Transport::httpPort() const { return loop_->http.port(); }
uint16_t Transport::chatPort() const { return loop_->chat.port(); }

}  // namespace server
