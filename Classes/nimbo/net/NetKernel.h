#pragma once

#include <span>

namespace nimbo {

class MsgDecoder;
class MsgDecoderKey;
class NetKernel;

/// A kernel's handle for one of its connections.
using Peer = void*;

/// The application's side of the message layer. Without a kernel, an operation does nothing and returns 0.
class MsgProc {
 public:
  virtual ~MsgProc() = default;

  /// Takes a whole decoded message, head included, on one of the kernel's threads.
  virtual int handleMessage(Peer peer, std::span<const char> message) = 0;

  int sendMsg(Peer peer, std::span<char> message);
  int sendMsgEx(Peer peer, std::span<char> message, bool encode);
  void cutPeer(Peer peer);
  void deletePeer(Peer peer);
  void setPeerData(Peer peer, void* data);
  void* getPeerData(Peer peer);

  /// Set by the kernel that is made with this handler.
  NetKernel* m_pNetKernel = nullptr;
};

/// The transport's side of the message layer. It owns neither its handler nor its codec.
class NetKernel {
 public:
  NetKernel(MsgProc* handler, MsgDecoder* codec);
  virtual ~NetKernel() = default;

  /// The handler's result; 0 without a handler.
  virtual int onHandleMessage(Peer peer, std::span<const char> message);
  virtual void onPeerConnect(Peer peer) = 0;
  virtual void onPeerDisconnect(Peer peer) = 0;
  virtual Peer newPeer() = 0;
  virtual void deletePeer(Peer peer) = 0;
  virtual void cutPeer(Peer peer) = 0;
  virtual void setPeerData(Peer peer, void* data) = 0;
  virtual void* getPeerData(Peer peer) = 0;
  /// Stamps and encodes a whole message in place, and sends it. Returns its size, or 0 on failure.
  virtual int sendMsg(Peer peer, std::span<char> message) = 0;
  virtual int sendMsgEx(Peer peer, std::span<char> message, bool encode) = 0;
  virtual int onRecvMsg(std::span<const char> message) = 0;

  void decode(std::span<char> message, const MsgDecoderKey& key);
  void encode(std::span<char> message, const MsgDecoderKey& key);

 private:
  MsgProc* handler_;
  MsgDecoder* codec_;
};

}  // namespace nimbo
