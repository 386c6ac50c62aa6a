/*
 * Computes MD5 by feeding input through add() byte by byte, which compresses the 64-byte block
 * each time it fills. All progress lives in the state, the block and the byte count, so input may
 * arrive in pieces of any size. digest() finishes a copy and leaves the running object open for
 * more.
 */
#include "Utils/codec/MD5.h"

#include <bit>
#include <fstream>

namespace {

/// floor(2^32 * |sin(step + 1)|)
constexpr uint32_t kSines[64] = {
    0xD76AA478, 0xE8C7B756, 0x242070DB, 0xC1BDCEEE, 0xF57C0FAF, 0x4787C62A, 0xA8304613, 0xFD469501,
    0x698098D8, 0x8B44F7AF, 0xFFFF5BB1, 0x895CD7BE, 0x6B901122, 0xFD987193, 0xA679438E, 0x49B40821,
    0xF61E2562, 0xC040B340, 0x265E5A51, 0xE9B6C7AA, 0xD62F105D, 0x02441453, 0xD8A1E681, 0xE7D3FBC8,
    0x21E1CDE6, 0xC33707D6, 0xF4D50D87, 0x455A14ED, 0xA9E3E905, 0xFCEFA3F8, 0x676F02D9, 0x8D2A4C8A,
    0xFFFA3942, 0x8771F681, 0x6D9D6122, 0xFDE5380C, 0xA4BEEA44, 0x4BDECFA9, 0xF6BB4B60, 0xBEBFBC70,
    0x289B7EC6, 0xEAA127FA, 0xD4EF3085, 0x04881D05, 0xD9D4D039, 0xE6DB99E5, 0x1FA27CF8, 0xC4AC5665,
    0xF4292244, 0x432AFF97, 0xAB9423A7, 0xFC93A039, 0x655B59C3, 0x8F0CCC92, 0xFFEFF47D, 0x85845DD1,
    0x6FA87E4F, 0xFE2CE6E0, 0xA3014314, 0x4E0811A1, 0xF7537E82, 0xBD3AF235, 0x2AD7D2BB, 0xEB86D391};

constexpr int kRotations[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

/// The message word that a round takes at a step is (stride * step + first) mod 16.
constexpr struct {
  int stride;
  int first;
} kWordOrder[4] = {{1, 0}, {5, 1}, {3, 5}, {7, 0}};

// In round 0 each bit of `b` chooses between `c` and `d`; in round 1 each bit of `d` chooses
// between `b` and `c`.
constexpr uint32_t mix(int round, uint32_t b, uint32_t c, uint32_t d) {
  switch (round) {
    case 0:
      return (b & c) | (~b & d);
    case 1:
      return (b & d) | (c & ~d);
    case 2:
      return b ^ c ^ d;
    default:
      return c ^ (b | ~d);
  }
}

}  // namespace

void MD5::update(const void* bytes, std::size_t length) {
  for (const uint8_t byte : std::span(static_cast<const uint8_t*>(bytes), length)) add(byte);
}

void MD5::update(std::string_view bytes) { update(bytes.data(), bytes.size()); }

void MD5::update(std::ifstream& file) {
  if (!file) return;
  std::array<char, 1024> piece;
  while (file) {
    file.read(piece.data(), piece.size());
    // The last read usually falls short and ends the loop, yet its bytes still count, so gcount()
    // is used and not the piece's size.
    update(piece.data(), static_cast<std::size_t>(file.gcount()));
  }
  file.close();
}

MD5::Digest MD5::digest() const {
  // Taken before the padding, because add() counts padding bytes too.
  const uint64_t bitCount = byteCount_ * 8;
  MD5 padded = *this;
  // Padding runs up to 8 bytes before a block's end. After 3 bytes of input it is 0x80 and 52
  // zeros; after 56 bytes the length no longer fits, and a second block is filled.
  padded.add(0x80);
  while (padded.byteCount_ % kBlockSize != kBlockSize - sizeof bitCount) padded.add(0);
  // The length goes in lowest byte first. Its eighth byte fills the block, so add() compresses it
  // and the state is final.
  for (std::size_t i = 0; i < sizeof bitCount; ++i) padded.add(static_cast<uint8_t>(bitCount >> 8 * i));

  Digest bytes;
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(padded.state_[i / 4] >> 8 * (i % 4));
  return bytes;
}

std::string MD5::bytesToHexString(std::span<const uint8_t> bytes) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string text;
  for (const uint8_t byte : bytes) text += {kDigits[byte >> 4], kDigits[byte & 0xF]};
  return text;
}

void MD5::add(uint8_t byte) {
  // The count doubles as the write position in the block.
  block_[byteCount_++ % kBlockSize] = byte;
  if (byteCount_ % kBlockSize == 0) compressBlock();
}

void MD5::compressBlock() {
  std::array<uint32_t, 16> words{};
  for (std::size_t i = 0; i < kBlockSize; ++i) words[i / 4] |= uint32_t{block_[i]} << 8 * (i % 4);

  auto [a, b, c, d] = state_;
  for (int step = 0; step < 64; ++step) {
    const int round = step / 16;
    // Step 17 is in round 1 and takes word (5 * 17 + 1) % 16 = 6.
    const uint32_t word = words[(kWordOrder[round].stride * step + kWordOrder[round].first) % 16];
    const uint32_t sum = a + mix(round, b, c, d) + kSines[step] + word;
    a = d;
    d = c;
    // `c` must take the old `b` before the next line changes it.
    c = b;
    b += std::rotl(sum, kRotations[round][step % 4]);
  }
  state_ = {state_[0] + a, state_[1] + b, state_[2] + c, state_[3] + d};
}
