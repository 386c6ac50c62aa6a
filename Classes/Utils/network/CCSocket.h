#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <queue>
#include <span>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/Ref.h"

/// A TCP socket that, once connected, receives framed packets on a thread of its own. Its owner calls Run once a frame
/// to have them handed to OnRecvPacket; every virtual operation runs on the owner's thread.
///
/// A frame is the payload's length and that length XOR the check word (16 bits each, big-endian), a flag byte, the sum
/// of the payload's bytes, and the payload.
class CCSocket : public engine::Ref {
 public:
  static constexpr std::size_t kHeadSize = 6;
  static constexpr std::size_t kMaxPayloadSize = 32767;
  /// Proves a frame's head; the same at both ends.
  static constexpr uint16_t kCheckWord = 0x5AC3;

  /// Takes the handle over.
  explicit CCSocket(int handle = -1);
  ~CCSocket() override;

  CCSocket& operator=(int handle);
  operator int() const { return handle_; }

  bool Create(int family, int type, int protocol = 0);
  /// The address is in dotted form.
  bool Connect(const std::string& address, uint16_t port);
  /// Binds to every local address.
  bool Bind(uint16_t port);
  bool Listen(int backlog);
  /// Gives the next connection's handle to `peer`, which does not count as connected.
  bool Accept(CCSocket& peer, std::string* address = nullptr);
  void Close();

  /// The number of bytes sent, which is all of them; 0 when not connected, -1 on failure.
  int Send(std::string_view bytes, int flags = 0);
  /// Sends the payload as one frame; the result is that of Send, and -1 for an empty or too long payload.
  int SendPack(std::string_view payload);
  /// One system receive.
  int Recv(std::span<char> buffer, int flags = 0);

  bool isConnect() const { return connected_; }
  /// Whether the peer ended the connection.
  bool isDisConnect() const { return disconnected_; }

  static int GetError();
  /// Looks up a host's first IPv4 address, in dotted form.
  static bool DnsParse(const std::string& name, std::string& address);
  static int Init() { return 0; }
  static int Clean() { return 0; }

  /// Hands over the oldest packet, if any; then reports a lost connection, on every call.
  virtual void Run();
  /// The payload is empty for a frame with a wrong check word or with the flag 1.
  virtual void OnRecvPacket(std::string_view payload) = 0;
  virtual void OnConnection() {}
  virtual void OnDisConnect() {}
  virtual void OnDisConnection() {}

  virtual std::string PackPacket(std::string_view payload);
  /// Returns the payload's length; 0 when the frame is incomplete, and kHeadSize when the head is to be skipped.
  virtual int UnpackPacket(std::string_view frame, std::string& payload);

 private:
  void receiveLoop();
  bool receiveFrame();

  std::atomic<int> handle_;
  std::atomic<bool> connected_ = false;
  std::atomic<bool> disconnected_ = false;

  std::mutex queueMutex_;
  std::queue<std::string> frames_;

  /// Held by the receive thread while it uses the handle.
  std::mutex receiveMutex_;
  std::condition_variable wakeReceiver_;
  bool destroying_ = false;
  std::thread receiver_;
};
