#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

/// Reads big-endian values from bytes that it does not own. A read that would pass the end gives zero or nothing, and
/// so does every read after it.
class CFileStream {
 public:
  explicit CFileStream(std::span<const uint8_t> buffer) : buffer_(buffer) {}

  uint8_t readByte();
  int16_t readShort();
  int32_t readInt();
  /// A 16-bit length and that many bytes.
  std::string readUTF();
  std::span<const uint8_t> readBytes(int64_t count);
  void skipBytes(int64_t count) { readBytes(count); }

  size_t getOffsetIndex() const { return offset_; }
  /// Whether a read has passed the end or was given a negative length.
  bool failed() const { return failed_; }

 private:
  uint32_t readBigEndian(int width);

  std::span<const uint8_t> buffer_;
  size_t offset_ = 0;
  bool failed_ = false;
};
