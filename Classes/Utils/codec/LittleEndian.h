#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

inline void appendLittleEndian(std::string& bytes, int32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>(value >> shift));
}

/// Reads little-endian records from memory that the caller keeps alive.
class LittleEndianReader {
 public:
  explicit LittleEndianReader(std::string_view bytes) : rest_(bytes) {}

  /// Bytes past the end read as zero.
  int32_t readInt() {
    uint32_t value = 0;
    int shift = 0;
    for (const char byte : readBytes(sizeof value)) {
      value |= uint32_t{static_cast<uint8_t>(byte)} << shift;
      shift += 8;
    }
    return static_cast<int32_t>(value);
  }

  /// Fewer than `count` when the end comes first.
  std::string_view readBytes(std::size_t count) {
    const std::string_view bytes = rest_.substr(0, count);
    rest_.remove_prefix(bytes.size());
    return bytes;
  }

  std::size_t remaining() const { return rest_.size(); }

 private:
  std::string_view rest_;
};
