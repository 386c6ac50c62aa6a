/*
 * Each numeric read goes through readBigEndian and readBytes, the one place that checks bounds,
 * moves the offset and sets the lasting failure flag.
 */
#include "Utils/platform/CFileStream.h"

#include <utility>

uint8_t CFileStream::readByte() { return static_cast<uint8_t>(readBigEndian(1)); }

int16_t CFileStream::readShort() { return static_cast<int16_t>(readBigEndian(2)); }

int32_t CFileStream::readInt() { return static_cast<int32_t>(readBigEndian(4)); }

std::string CFileStream::readUTF() {
  // The length is signed, so 0x8000 and above come out negative and fail the stream.
  const auto text = readBytes(readShort());
  return {text.begin(), text.end()};
}

std::span<const uint8_t> CFileStream::readBytes(int64_t count) {
  // The offset never exceeds the size, so this subtraction cannot wrap as adding a huge count
  // could.
  failed_ = failed_ || count < 0 || std::cmp_greater(count, buffer_.size() - offset_);
  if (failed_) return {};
  const auto bytes = buffer_.subspan(offset_, static_cast<size_t>(count));
  offset_ += bytes.size();
  return bytes;
}

uint32_t CFileStream::readBigEndian(int width) {
  uint32_t value = 0;
  for (const uint8_t byte : readBytes(width)) value = value << 8 | byte;
  return value;
}
