#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "helpers/Settings.h"
#include "nimbo/Lock.h"
#include "nimbo/net/MsgDecoder.h"
#include "nimbo/net/NetKernel.h"
#include "nimbo/net/NetMsg.h"
#include "nimbo/net/ThreadGroup.h"

namespace nimbo {

/// A message kernel with a single peer, a server over TCP. Call init or initEx, and start once the handler has the
/// connect pseudo-message. The handler runs on the client's threads and may call any operation, the destructor
/// included. The end of a connection that a new one replaces is reported before the new one's connect message, or
/// not at all when its reader had not yet seen it end.
class TCPClient final : public NetKernel {
 public:
  static constexpr std::size_t kMaxMessageSize = 1440;

  TCPClient(MsgProc* handler, MsgDecoder* codec) : NetKernel(handler, codec) {}
  ~TCPClient() override { stop(true); }

  /// Connects on the calling thread, trying every 100 seconds. Returns 0, or -1 when there is no socket to be had or
  /// the client was stopped meanwhile.
  int init(const IPv4Addr& address);
  /// Connects on a thread of its own. Returns -1, and changes nothing, while connecting or connected.
  int initEx(const IPv4Addr& address);
  /// Starts receiving on the present connection.
  void start();
  /// Ends the connection, or the attempt to make one, and with it the threads.
  void stop(bool wait);
  /// Closes the socket and forgets the peer.
  void release();
  void initSystem() {}
  void releaseSystem() {}

  void onPeerConnect(Peer) override;
  void onPeerDisconnect(Peer) override;
  Peer newPeer() override { return nullptr; }
  void deletePeer(Peer) override {}
  void cutPeer(Peer) override { closeSocket(); }
  void setPeerData(Peer, void* data) override { peerData_ = data; }
  void* getPeerData(Peer) override { return peerData_; }
  int sendMsg(Peer peer, std::span<char> message) override { return sendMsgEx(peer, message, true); }
  int sendMsgEx(Peer, std::span<char> message, bool encode) override;
  int onRecvMsg(std::span<const char> message) override { return onHandleMessage(nullptr, message); }

 private:
  class Socket;

  std::shared_ptr<Socket> openSocket(const IPv4Addr& address);
  std::shared_ptr<Socket> currentSocket();
  IPv4Addr peerAddress();
  /// With `only`, leaves a newer socket alone.
  void closeSocket(const Socket* only = nullptr);
  int func_Connect(Socket& socket);
  void func_IOCtrl(Socket& socket);
  /// False when a newer connection has been opened since, whose state the old one's end must leave alone.
  bool beginDisconnect(const Socket& socket);
  void endDisconnect();

  std::mutex socketMutex_;
  /// Shared with whoever is using it, so that its descriptor is never reused under a running call.
  std::shared_ptr<Socket> socket_;
  IPv4Addr peerAddress_;
  uint64_t connectionsOpened_ = 0;
  /// The reader that is reporting its connection's end; the next connect message waits for it.
  std::thread::id disconnecting_;
  std::condition_variable disconnected_;
  /// While a stop waits for the threads, a handler cannot connect again.
  std::atomic<int> waitingStops_ = 0;

  /// Both ends number their messages from here on every connection.
  const uint8_t firstSequence_ = settings().messageFirstSequence;
  LockImp sendLock_;
  uint8_t sendSequence_ = firstSequence_;
  std::atomic<bool> connected_ = false;
  std::atomic<void*> peerData_ = nullptr;
  const MsgDecoderKey_Simple key_;
  ThreadGroup threads_;
  /// Expires when the client is destroyed, which is how a thread learns that its handler did that.
  const std::shared_ptr<void> lifetime_ = std::make_shared<char>();
};

}  // namespace nimbo
