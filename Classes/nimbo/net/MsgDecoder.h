#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace nimbo {

class MsgDecoderKey {
 public:
  virtual ~MsgDecoderKey() = default;

  virtual const uint8_t* getKeyPtr() const = 0;
  virtual std::size_t getKeySize() const = 0;
};

/// The one-byte key of the settings.
class MsgDecoderKey_Simple final : public MsgDecoderKey {
 public:
  MsgDecoderKey_Simple();

  const uint8_t* getKeyPtr() const override { return &key_; }
  std::size_t getKeySize() const override { return sizeof key_; }

 private:
  uint8_t key_;
};

/// Changes the body of a whole message in place; the head stays plain.
class MsgDecoder {
 public:
  virtual ~MsgDecoder() = default;

  virtual void decode(std::span<char> message, const MsgDecoderKey& key) = 0;
  virtual void encode(std::span<char> message, const MsgDecoderKey& key) = 0;
};

/// XORs the body with a one-byte key. That obscures it and protects nothing.
class MsgDecoder_Simple final : public MsgDecoder {
 public:
  void decode(std::span<char> message, const MsgDecoderKey& key) override;
  void encode(std::span<char> message, const MsgDecoderKey& key) override { decode(message, key); }
};

}  // namespace nimbo
