/*
 * Carries framed packets over a TCP connection, with one thread that receives and the owner's
 * thread that does the rest. Connect marks the connection live and wakes the receive thread, which
 * moves whole frames from the stream into a queue; Run takes them out one per call, unpacks them
 * and passes them on. Close has to shut the connection down before it asks for receiveMutex_,
 * because the receive thread holds that lock while it waits for bytes.
 */
#include "Utils/network/CCSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <numeric>
#include <optional>
#include <sstream>

#include "Utils/codec/ByteStreams.h"
#include "engine/core/Log.h"
#include "nimbo/net/SocketIo.h"

namespace {

constexpr std::size_t kLengthFieldSize = 2;
constexpr uint8_t kWithheldPayloadFlag = 1;

sockaddr_in socketAddress(uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  return address;
}

std::string dotted(const sockaddr_in& address) {
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
  return text;
}

}  // namespace

// The thread starts here and sleeps until Connect. receiver_ is the last member declared, so the
// mutexes and flags it uses exist before it runs.
CCSocket::CCSocket(int handle) : handle_(handle), receiver_([this] { receiveLoop(); }) {}

CCSocket::~CCSocket() {
  // Comes first because it ends a pending receive; the lock below would otherwise wait for as long
  // as that receive does.
  Close();
  {
    const std::lock_guard lock(receiveMutex_);
    destroying_ = true;
  }
  wakeReceiver_.notify_one();
  receiver_.join();
}

CCSocket& CCSocket::operator=(int handle) {
  if (handle != handle_) Close();
  handle_ = handle;
  return *this;
}

bool CCSocket::Create(int family, int type, int protocol) {
  *this = socket(family, type, protocol);
  return handle_ >= 0;
}

bool CCSocket::Connect(const std::string& address, uint16_t port) {
  sockaddr_in peer = socketAddress(port);
  if (connected_ || inet_pton(AF_INET, address.c_str(), &peer.sin_addr) != 1) return false;
  if (connect(handle_, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0) return false;
  // Set only after connect, so that connect itself waits for its outcome.
  fcntl(handle_, F_SETFL, fcntl(handle_, F_GETFL) | O_NONBLOCK);
  // The receive thread tests connected_ under this lock, so the wake-up cannot fall between its
  // test and its sleep.
  const std::lock_guard lock(receiveMutex_);
  disconnected_ = false;
  connected_ = true;
  wakeReceiver_.notify_one();
  return true;
}

bool CCSocket::Bind(uint16_t port) {
  const int reuse = 1;
  const sockaddr_in local = socketAddress(port);
  return setsockopt(handle_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse) == 0 &&
         ::bind(handle_, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0;
}

bool CCSocket::Listen(int backlog) { return listen(handle_, backlog) == 0; }

bool CCSocket::Accept(CCSocket& peer, std::string* address) {
  sockaddr_in remote{};
  socklen_t size = sizeof remote;
  const int handle = accept(handle_, reinterpret_cast<sockaddr*>(&remote), &size);
  if (handle < 0) return false;
  peer = handle;
  if (address) *address = dotted(remote);
  return true;
}

void CCSocket::Close() {
  if (connected_.exchange(false)) shutdown(handle_, SHUT_RDWR);  // Ends the receive thread's wait.
  // Granted once the receive thread is asleep again, so the descriptor cannot be closed, and its
  // number reused, in the middle of a receive. The exchange below lets a second Close find -1 and
  // do nothing.
  const std::lock_guard lock(receiveMutex_);
  if (const int handle = handle_.exchange(-1); handle >= 0) close(handle);
}

int CCSocket::Send(std::string_view bytes, int flags) {
  if (!connected_) return 0;
  return nimbo::sendAll(handle_, bytes, flags) ? static_cast<int>(bytes.size()) : -1;
}

int CCSocket::SendPack(std::string_view payload) {
  // The peer would skip the length of a longer one, and then read the payload as frames. An empty one is refused as
  // well: a peer that skips its length field reads the rest of its head as the next length.
  return !payload.empty() && payload.size() <= kMaxPayloadSize ? Send(PackPacket(payload)) : -1;
}

int CCSocket::Recv(std::span<char> buffer, int flags) {
  return static_cast<int>(recv(handle_, buffer.data(), buffer.size(), flags));
}

int CCSocket::GetError() { return errno; }

bool CCSocket::DnsParse(const std::string& name, std::string& address) {
  addrinfo wanted{};
  // IPv4 only, which is what makes the cast to sockaddr_in below valid.
  wanted.ai_family = AF_INET;
  addrinfo* found = nullptr;
  if (getaddrinfo(name.c_str(), nullptr, &wanted, &found) != 0) return false;
  address = dotted(*reinterpret_cast<const sockaddr_in*>(found->ai_addr));
  freeaddrinfo(found);
  return true;
}

void CCSocket::Run() {
  std::optional<std::string> frame;
  {
    // Freed before the handler runs: a handler that calls Close would otherwise wait for the
    // receive thread while that thread waits for the queue.
    const std::lock_guard lock(queueMutex_);
    if (!frames_.empty()) {
      frame = std::move(frames_.front());
      frames_.pop();
    }
  }
  if (frame) {
    std::string payload;
    UnpackPacket(*frame, payload);
    OnRecvPacket(payload);
  }
  // Frames still queued when the connection is lost keep coming, one per call, along with this
  // report. Only Connect clears the flag.
  if (disconnected_) OnDisConnection();
}

// The payload "AB" becomes 00 02, 5A C1 (0x0002 XOR 0x5AC3), 00, 83 (0x41 + 0x42) and 41 42. Of
// the sum only the low 8 bits are kept.
std::string CCSocket::PackPacket(std::string_view payload) {
  std::ostringstream frame;
  CFileOutputStream writer(frame);
  writer.writeShort(static_cast<int16_t>(payload.size()));
  writer.writeShort(static_cast<int16_t>(payload.size() ^ kCheckWord));
  writer.writeByte(0);
  writer.writeByte(static_cast<uint8_t>(std::accumulate(payload.begin(), payload.end(), 0U)));
  writer.writeBytes(payload);
  return frame.str();
}

int CCSocket::UnpackPacket(std::string_view frame, std::string& payload) {
  payload.clear();
  if (frame.size() < kHeadSize) return 0;
  CDataStream head(frame);
  const auto length = static_cast<uint16_t>(head.readShort());
  if (static_cast<uint16_t>(head.readShort()) != (length ^ kCheckWord)) return kHeadSize;
  if (frame.size() - kHeadSize < length) return 0;
  // A withheld payload still gives its length as the result, while the text stays empty.
  if (head.readByte() != kWithheldPayloadFlag) payload = frame.substr(kHeadSize, length);
  return length;
}

void CCSocket::receiveLoop() {
  engine::log(" pthread suess");
  std::unique_lock lock(receiveMutex_);
  while (true) {
    wakeReceiver_.wait(lock, [this] { return connected_ || destroying_; });
    if (destroying_) return;
    // A connection that Close ended is no longer marked connected, and is not reported as lost.
    if (!receiveFrame() && connected_.exchange(false)) disconnected_ = true;
  }
}

bool CCSocket::receiveFrame() {
  std::string frame(kLengthFieldSize, '\0');
  if (!nimbo::receiveAll(handle_, frame)) return false;
  const auto length = static_cast<uint16_t>(CDataStream(frame).readShort());
  engine::log(" usPacketLen = ntohs(usPacketLen); = [%d]", length);
  // A longer length is all that is skipped. A frame of length 0 still has the rest of its head to be read.
  if (length > kMaxPayloadSize) return true;

  // The two bytes already read stay in front, so UnpackPacket sees the whole head. A length of 5
  // makes 11 bytes, of which 9 are still to come.
  frame.resize(kHeadSize + length);
  if (!nimbo::receiveAll(handle_, std::span(frame).subspan(kLengthFieldSize))) return false;
  const std::lock_guard lock(queueMutex_);
  frames_.push(std::move(frame));
  return true;
}
