/*
 * XORs a message's body in place with the key byte copied from the settings; a second pass
 * restores it, so encoding can reuse decoding.
 */
#include "nimbo/net/MsgDecoder.h"

#include "helpers/Settings.h"
#include "nimbo/net/Expect.h"
#include "nimbo/net/NetMsg.h"

namespace nimbo {

MsgDecoderKey_Simple::MsgDecoderKey_Simple() : key_(settings().messageKey) {}

void MsgDecoder_Simple::decode(std::span<char> message, const MsgDecoderKey& key) {
  const bool usable = message.size() >= sizeof(MsgHead) && key.getKeyPtr() && key.getKeySize() == 1;
  // A refused message keeps its bytes unchanged.
  if (!expect(usable, "MsgDecoder_Simple::Decode")) return;
  for (char& byte : message.subspan(sizeof(MsgHead))) byte = static_cast<char>(byte ^ *key.getKeyPtr());
}

}  // namespace nimbo
