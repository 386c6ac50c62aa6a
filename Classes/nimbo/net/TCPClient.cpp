/*
 * Keeps one TCP connection to a server and passes messages over it in both directions. Opening
 * makes a numbered socket under socketMutex_; func_Connect brings it up and reports the connect
 * message, after which start launches a reader that decodes each message, checks its sequence
 * number and hands it to the handler. Closing shuts the shared socket, which wakes whoever waits
 * on it, while the descriptor stays open until the last holder lets go. A reader that ends reports
 * the disconnect only if no newer connection was opened, and a new connect message waits until
 * that report is over.
 */
#include "nimbo/net/TCPClient.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <optional>

#include "nimbo/net/SocketIo.h"

namespace nimbo {
namespace {

constexpr std::chrono::seconds kConnectRetryDelay{100};
constexpr int kConnectPollMs = 100;
constexpr int kSocketBufferSize = 32768;

// The bytes are copied as they stand, so the peer must already hold its address and port in
// network byte order.
sockaddr_in toSocketAddress(const IPv4Addr& peer) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  std::memcpy(&address.sin_addr, peer.address.data(), peer.address.size());
  std::memcpy(&address.sin_port, peer.port.data(), peer.port.size());
  return address;
}

/// The next message, within the buffer; nothing when the connection ends or the message does not fit.
std::optional<std::span<char>> receiveMessage(int socket, std::span<char> buffer) {
  MsgHead head;
  if (!receiveAll(socket, buffer.first(sizeof head))) return std::nullopt;
  std::memcpy(&head, buffer.data(), sizeof head);
  if (head.getSize() > buffer.size()) return std::nullopt;
  // A size smaller than the head counts as the head alone, since the subspan below would otherwise
  // start past the end of the message.
  const std::span<char> message = buffer.first(std::max(head.getSize(), sizeof head));
  if (!receiveAll(socket, message.subspan(sizeof head))) return std::nullopt;
  return message;
}

}  // namespace

/// A descriptor that any thread can shut, which ends every wait on it.
class TCPClient::Socket {
 public:
  Socket(int descriptor, uint64_t number) : descriptor(descriptor), number(number) {}
  ~Socket() { close(descriptor); }

  // The flag is set under the mutex so that connectTo cannot test it, miss the notification and
  // then sleep for the whole retry delay.
  void shut() {
    const std::lock_guard lock(mutex_);
    shut_ = true;
    shutdown(descriptor, SHUT_RDWR);
    wasShut_.notify_all();
  }

  bool isShut() const { return shut_; }

  /// Keeps trying; false when the socket was shut first.
  bool connectTo(const sockaddr_in& address) {
    while (!isShut()) {
      // The socket is non-blocking, so an attempt usually begins with EINPROGRESS. Calling connect
      // again after the poll is how its outcome is learnt.
      if (connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return true;
      if (errno == EINPROGRESS || errno == EALREADY) {
        pollfd watched{descriptor, POLLOUT, 0};
        poll(&watched, 1, kConnectPollMs);
      } else {
        std::unique_lock lock(mutex_);
        wasShut_.wait_for(lock, kConnectRetryDelay, [this] { return isShut(); });
      }
    }
    return false;
  }

  const int descriptor;
  /// Counts the connections of the client.
  const uint64_t number;
  // Claimed by the first start on this connection, so that two readers never split one stream.
  std::atomic<bool> hasReader = false;

 private:
  std::mutex mutex_;
  std::condition_variable wasShut_;
  std::atomic<bool> shut_ = false;
};

int TCPClient::init(const IPv4Addr& address) {
  closeSocket();
  const auto socket = openSocket(address);
  if (socket) return func_Connect(*socket);
  release();
  return -1;
}

int TCPClient::initEx(const IPv4Addr& address) {
  const auto socket = openSocket(address);
  if (!socket) return -1;
  // The captured pointer keeps the socket alive for the reference that func_Connect takes, even
  // after closeSocket has dropped it.
  threads_.launch([this, socket] { func_Connect(*socket); });
  return 0;
}

void TCPClient::start() {
  const auto socket = currentSocket();
  // connected_ is tested before hasReader is claimed, so a start that comes too early does not use
  // up the connection's one reader.
  if (!socket || !connected_ || socket->hasReader.exchange(true)) return;
  threads_.launch([this, socket] { func_IOCtrl(*socket); });
}

void TCPClient::stop(bool wait) {
  if (!wait) return closeSocket();
  // Raised before the socket is closed, so that a handler still running cannot open a connection
  // whose threads would prolong the wait. It is a count because several threads may stop at once.
  ++waitingStops_;
  closeSocket();
  threads_.wait();
  --waitingStops_;
}

void TCPClient::release() {
  closeSocket();
  connected_ = false;
  peerData_ = nullptr;
}

void TCPClient::onPeerConnect(Peer) {
  {
    // The numbering restarts before the handler hears of the connection, so a message sent from
    // within that call already carries the first number.
    const AutoLock<LockImp> lock(sendLock_);
    sendSequence_ = firstSequence_;
  }
  connected_ = true;
  NetMsg<PCMsg_PeerConnect> message;
  buildPCMsg_PeerConnect(message, peerAddress(), true);
  onRecvMsg(message.bytes());
}

void TCPClient::onPeerDisconnect(Peer) {
  connected_ = false;
  NetMsg<PCMsg_PeerDisconnect> message;
  buildPCMsg_PeerDisconnect(message, peerAddress());
  onRecvMsg(message.bytes());
}

int TCPClient::sendMsgEx(Peer, std::span<char> message, bool encode) {
  // Held over numbering, encoding and sending, so that numbers go out in order and messages do not
  // mix. The sequence number is written into the caller's buffer, before encoding.
  const AutoLock<LockImp> lock(sendLock_);
  const auto socket = currentSocket();
  if (!socket || message.empty()) return 0;
  message[offsetof(MsgHead, sequence)] = static_cast<char>(sendSequence_++);
  if (encode) NetKernel::encode(message, key_);
  return sendAll(socket->descriptor, message) ? static_cast<int>(message.size()) : 0;
}

std::shared_ptr<TCPClient::Socket> TCPClient::openSocket(const IPv4Addr& address) {
  const std::lock_guard lock(socketMutex_);
  if (socket_ || waitingStops_ > 0) return nullptr;
  const int descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (descriptor < 0) return nullptr;
  peerAddress_ = address;
  connected_ = false;
  socket_ = std::make_shared<Socket>(descriptor, ++connectionsOpened_);
  return socket_;
}

std::shared_ptr<TCPClient::Socket> TCPClient::currentSocket() {
  const std::lock_guard lock(socketMutex_);
  return socket_;
}

IPv4Addr TCPClient::peerAddress() {
  const std::lock_guard lock(socketMutex_);
  return peerAddress_;
}

void TCPClient::closeSocket(const Socket* only) {
  const std::lock_guard lock(socketMutex_);
  if (!socket_ || (only && only != socket_.get())) return;
  socket_->shut();
  socket_.reset();
  // Wakes a func_Connect that is waiting for an old reader, so that it sees its own socket shut
  // and gives up.
  disconnected_.notify_all();
}

int TCPClient::func_Connect(Socket& socket) {
  if (!socket.connectTo(toSocketAddress(peerAddress()))) return -1;
  for (const int option : {SO_SNDBUF, SO_RCVBUF}) {
    setsockopt(socket.descriptor, SOL_SOCKET, option, &kSocketBufferSize, sizeof kSocketBufferSize);
  }
  {
    std::unique_lock lock(socketMutex_);
    // Lets the old connection's reader finish its report first. The reader's own thread is let
    // through, since a handler that calls init from the disconnect message would otherwise wait
    // for itself.
    disconnected_.wait(lock, [&] {
      return socket.isShut() || disconnecting_ == std::thread::id() || disconnecting_ == std::this_thread::get_id();
    });
    if (socket.isShut()) return -1;
  }
  onPeerConnect(nullptr);
  return 0;
}

void TCPClient::func_IOCtrl(Socket& socket) {
  // Kept on the stack because a handler may destroy the client; once it has expired, no member may
  // be touched.
  const std::weak_ptr<void> client = lifetime_;
  std::array<char, kMaxMessageSize> buffer;
  uint8_t expectedSequence = firstSequence_;
  while (!socket.isShut()) {
    const auto message = receiveMessage(socket.descriptor, buffer);
    if (!message) break;
    decode(*message, key_);
    // A skipped or repeated number ends the connection. The counter is 8 bits wide, so 0 follows
    // 255.
    if (static_cast<uint8_t>((*message)[offsetof(MsgHead, sequence)]) != expectedSequence++) break;
    onRecvMsg(*message);
    if (client.expired()) return;
  }
  // Dropped before the report, because openSocket refuses while a socket is present and the
  // handler may want to connect again.
  closeSocket(&socket);
  if (!beginDisconnect(socket)) return;
  onPeerDisconnect(nullptr);
  if (!client.expired()) endDisconnect();
}

bool TCPClient::beginDisconnect(const Socket& socket) {
  const std::lock_guard lock(socketMutex_);
  // If connection 2 was opened before the reader of connection 1 gets here, 1 differs from 2 and
  // the reader stays silent.
  if (socket.number != connectionsOpened_) return false;
  disconnecting_ = std::this_thread::get_id();
  return true;
}

void TCPClient::endDisconnect() {
  const std::lock_guard lock(socketMutex_);
  // The handler may have connected anew from the report, and the new reader may be reporting its
  // own end by now; its id must stay.
  if (disconnecting_ == std::this_thread::get_id()) disconnecting_ = std::thread::id();
  disconnected_.notify_all();
}

}  // namespace nimbo
