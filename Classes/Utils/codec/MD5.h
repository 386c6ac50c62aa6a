#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

/// The message digest of RFC 1321.
class MD5 {
 public:
  using Digest = std::array<uint8_t, 16>;

  MD5() = default;
  MD5(const void* bytes, std::size_t length) { update(bytes, length); }
  explicit MD5(std::string_view bytes) { update(bytes); }
  explicit MD5(std::ifstream& file) { update(file); }

  void update(const void* bytes, std::size_t length);
  void update(std::string_view bytes);
  /// Adds the rest of the file and closes it; a stream that has already failed is left alone.
  void update(std::ifstream& file);
  void reset() { *this = MD5(); }

  /// The digest of everything added since the last reset. More may be added afterwards.
  Digest digest() const;
  /// In lower-case hex, as md5sum prints it.
  std::string toString() const { return bytesToHexString(digest()); }

  static std::string bytesToHexString(std::span<const uint8_t> bytes);

 private:
  static constexpr std::size_t kBlockSize = 64;

  void add(uint8_t byte);
  void compressBlock();

  std::array<uint32_t, 4> state_{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};
  std::array<uint8_t, kBlockSize> block_{};
  uint64_t byteCount_ = 0;
};
