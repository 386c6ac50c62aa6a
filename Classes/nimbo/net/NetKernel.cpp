/*
 * Joins the application's handler to the transport's kernel. Calls on the handler are passed on to
 * its kernel, and messages that arrive at the kernel go to the handler. Either side may lack its
 * partner, so each call tests the pointer first.
 */
#include "nimbo/net/NetKernel.h"

#include "nimbo/net/Expect.h"
#include "nimbo/net/MsgDecoder.h"
#include "nimbo/net/NetMsg.h"

namespace nimbo {

int MsgProc::sendMsg(Peer peer, std::span<char> message) {
  if (!expect(m_pNetKernel, "MsgProc::SendMsg() m_pNetKernel fail!")) return 0;
  return m_pNetKernel->sendMsg(peer, message);
}

int MsgProc::sendMsgEx(Peer peer, std::span<char> message, bool encode) {
  if (!expect(m_pNetKernel, "MsgProc::SendMsgEx() m_pNetKernel fail!")) return 0;
  return m_pNetKernel->sendMsgEx(peer, message, encode);
}

void MsgProc::cutPeer(Peer peer) {
  if (expect(m_pNetKernel, "MsgProc::SendMsgEx() m_pNetKernel fail!")) m_pNetKernel->cutPeer(peer);
}

void MsgProc::deletePeer(Peer peer) {
  ENGINE_ASSERT(m_pNetKernel);
  if (m_pNetKernel) m_pNetKernel->deletePeer(peer);
}

void MsgProc::setPeerData(Peer peer, void* data) {
  // Unlike sending, storing or reading peer data without a kernel is not logged.
  if (m_pNetKernel) m_pNetKernel->setPeerData(peer, data);
}

void* MsgProc::getPeerData(Peer peer) { return m_pNetKernel ? m_pNetKernel->getPeerData(peer) : nullptr; }

NetKernel::NetKernel(MsgProc* handler, MsgDecoder* codec) : handler_(handler), codec_(codec) {
  // This link lets the handler send. A handler given to several kernels sends through the one made
  // last.
  if (handler) handler->m_pNetKernel = this;
}

int NetKernel::onHandleMessage(Peer peer, std::span<const char> message) {
  expect(handler_ && message.size() >= sizeof(MsgHead), "NetKernel::HandleMessage");
  return handler_ ? handler_->handleMessage(peer, message) : 0;
}

void NetKernel::decode(std::span<char> message, const MsgDecoderKey& key) {
  // Without a codec the message stays as it is and the failure is logged.
  if (expect(codec_, "NetKernel::Decode")) codec_->decode(message, key);
}

void NetKernel::encode(std::span<char> message, const MsgDecoderKey& key) {
  if (expect(codec_, "NetKernel::Encode")) codec_->encode(message, key);
}

}  // namespace nimbo
