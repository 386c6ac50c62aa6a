#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace nimbo {

/// The five bytes in front of every message, as they are on the wire.
struct MsgHead {
  uint8_t sequence = 0;  ///< Written by the client when it sends.
  uint8_t sizeLow = 0;
  uint8_t sizeHigh = 0;
  uint8_t mainType = 0;
  uint8_t subType = 0;

  /// The size of the whole message, head included.
  std::size_t getSize() const { return sizeLow | sizeHigh << 8; }
};

/// A head directly followed by a body, which is made of bytes so that no device pads or reorders it.
template <typename Body>
struct NetMsg {
  static_assert(alignof(Body) == 1);

  MsgHead head;
  Body body{};

  Body& getData() { return body; }
  std::size_t getSize() const { return head.getSize(); }
  std::span<char> bytes() { return {reinterpret_cast<char*>(this), sizeof *this}; }

  void setHead(std::size_t size, uint8_t mainType, uint8_t subType) {
    head = {head.sequence, static_cast<uint8_t>(size), static_cast<uint8_t>(size >> 8), mainType, subType};
  }
};

/// An address and a port, both in network byte order.
struct IPv4Addr {
  std::array<uint8_t, 4> address{};
  std::array<uint8_t, 2> port{};
};

// Connecting and disconnecting reach the handler as messages too, though these never cross the wire.

constexpr uint8_t kPseudoMainType = 255;
constexpr uint8_t kPeerConnectSubType = 1;
constexpr uint8_t kPeerDisconnectSubType = 2;

struct PCMsg_PeerConnect {
  IPv4Addr peer;
  uint8_t connected = 0;
};

struct PCMsg_PeerDisconnect {
  IPv4Addr peer;
};

inline void buildPCMsg_PeerConnect(NetMsg<PCMsg_PeerConnect>& message, const IPv4Addr& address, bool connected) {
  message.body = {address, connected};
  message.setHead(sizeof message, kPseudoMainType, kPeerConnectSubType);
}

inline void buildPCMsg_PeerDisconnect(NetMsg<PCMsg_PeerDisconnect>& message, const IPv4Addr& address) {
  message.body = {address};
  message.setHead(sizeof message, kPseudoMainType, kPeerDisconnectSubType);
}

}  // namespace nimbo
