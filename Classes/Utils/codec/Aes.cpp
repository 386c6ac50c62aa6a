/*
 * Builds the AES tables at compile time, expands keys into round keys and runs both directions
 * through transformBlock(). The decryption schedule is the encryption schedule reversed and partly
 * unmixed, which lets the inverse cipher keep the same order of steps with other tables. A
 * schedule therefore fits only the direction it was expanded for. The CBC functions call the ECB
 * ones block by block and carry the chain between them.
 */
#include "Utils/codec/Aes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <functional>

namespace {

constexpr int kNullArgument = -1;
constexpr int kUnsupportedKeySize = -2;
constexpr int kColumns = 4;

using Substitution = std::array<uint8_t, 256>;
using State = std::array<uint32_t, kColumns>;
using Block = std::array<uint8_t, kAesBlockSize>;

/// Multiplication in GF(2^8) modulo x^8 + x^4 + x^3 + x + 1.
constexpr uint8_t multiply(uint8_t a, uint8_t b) {
  uint8_t product = 0;
  // Adds up `a` times each set bit of `b`. When doubling pushes out bit 7, 0x1B brings the result
  // back into the field: 0x80 doubled gives 0x1B.
  for (; b != 0; b >>= 1) {
    if ((b & 1) != 0) product ^= a;
    a = static_cast<uint8_t>(a << 1 ^ ((a & 0x80) != 0 ? 0x1B : 0));
  }
  return product;
}

/// The multiplicative inverse followed by the affine transformation. The powers of 3 run through the whole field, and
/// the powers of its inverse run through the inverses in step.
constexpr Substitution kSubstitution = [] {
  constexpr uint8_t kAffineConstant = 0x63;
  constexpr uint8_t kInverseOfThree = 0xF6;
  // This sets entry 0 alone. Zero has no inverse and is no power of 3, so the loop never reaches
  // it.
  Substitution box{kAffineConstant};
  uint8_t element = 1;
  uint8_t inverse = 1;
  // The test comes last because the walk starts at 1, the very value that ends it after 255 turns.
  do {
    box[element] = inverse ^ std::rotl(inverse, 1) ^ std::rotl(inverse, 2) ^ std::rotl(inverse, 3) ^
                   std::rotl(inverse, 4) ^ kAffineConstant;
    element = multiply(element, 3);
    inverse = multiply(inverse, kInverseOfThree);
  } while (element != 1);
  return box;
}();

constexpr Substitution kInverseSubstitution = [] {
  Substitution box{};
  // The substitution is a permutation, so every entry is written exactly once.
  for (std::size_t i = 0; i < box.size(); ++i) box[kSubstitution[i]] = static_cast<uint8_t>(i);
  return box;
}();

/// What tells the cipher from the equivalent inverse cipher.
struct Direction {
  Substitution box;
  /// Row r of a column comes from the column `r * rowShift` places on.
  int rowShift;
  /// Substitution and column mixing in one look-up, for each row.
  std::array<std::array<uint32_t, 256>, 4> mixed{};

  constexpr Direction(const Substitution& substitution, int shift, std::array<uint8_t, 4> mixColumn)
      : box(substitution), rowShift(shift) {
    for (std::size_t i = 0; i < box.size(); ++i) {
      uint32_t word = 0;
      // Row 0 ends up in the top byte. For encryption, entry 0 has box value 0x63 and becomes
      // 0xC66363A5; the table for row 1 holds the same word turned by a byte, 0xA5C66363.
      for (const uint8_t factor : mixColumn) word = word << 8 | multiply(box[i], factor);
      for (int row = 0; row < 4; ++row) mixed[row][i] = std::rotr(word, 8 * row);
    }
  }
};

constexpr Direction kEncrypt(kSubstitution, 1, {2, 1, 1, 3});
// A shift of 3 is a shift of -1 modulo 4 and undoes the encryption's shift of 1; the factors are
// those of the inverse column mixing.
constexpr Direction kDecrypt(kInverseSubstitution, 3, {14, 9, 13, 11});

constexpr uint8_t byteOf(uint32_t word, int row) { return static_cast<uint8_t>(word >> (24 - 8 * row)); }

uint32_t loadWord(const uint8_t* bytes) {
  return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

uint32_t substituteWord(uint32_t word) {
  uint32_t result = 0;
  for (int row = 0; row < 4; ++row) result = result << 8 | kSubstitution[byteOf(word, row)];
  return result;
}

uint32_t unmixColumn(uint32_t word) {
  // The tables substitute before they mix, so substitute the other way first.
  uint32_t result = 0;
  for (int row = 0; row < 4; ++row) result ^= kDecrypt.mixed[row][kSubstitution[byteOf(word, row)]];
  return result;
}

// The whole input is in `state` before the first output byte is written, which is what lets `in`
// and `out` be the same.
void transformBlock(const Direction& direction, const aes_key_schedule& schedule, const uint8_t* in, uint8_t* out) {
  const uint32_t* key = schedule.words;
  State state;
  for (int column = 0; column < kColumns; ++column) state[column] = loadWord(in + 4 * column) ^ *key++;

  const auto shifted = [&](int column, int row) {
    // When decrypting, row 1 of column 0 comes from column 3; when encrypting, from column 1.
    return byteOf(state[(column + row * direction.rowShift) % kColumns], row);
  };
  for (int round = 1; round < schedule.rounds; ++round) {
    // Each new column draws on all four old ones, so the old state must stay whole until the round
    // is done.
    State next;
    for (int column = 0; column < kColumns; ++column) {
      next[column] = *key++;
      for (int row = 0; row < 4; ++row) next[column] ^= direction.mixed[row][shifted(column, row)];
    }
    state = next;
  }
  // The last round has no column mixing, hence the plain box. `key` has moved on to the last four
  // words by now.
  for (int column = 0; column < kColumns; ++column) {
    for (int row = 0; row < 4; ++row) *out++ = direction.box[shifted(column, row)] ^ byteOf(key[column], row);
  }
}

}  // namespace

int aes_setks_encrypt(const uint8_t* key, int bits, aes_key_schedule* schedule) {
  if (key == nullptr || schedule == nullptr) return kNullArgument;
  if (bits != 128 && bits != 192 && bits != 256) return kUnsupportedKeySize;

  const int keyWords = bits / 32;
  // A 128-bit key gives 4 words, 10 rounds and 44 schedule words; a 256-bit key gives 8, 14 and
  // 60, which just fills the array.
  schedule->rounds = keyWords + 6;
  uint32_t* words = schedule->words;
  for (int i = 0; i < keyWords; ++i) words[i] = loadWord(key + 4 * i);

  uint8_t roundConstant = 1;
  for (int i = keyWords; i < kColumns * (schedule->rounds + 1); ++i) {
    uint32_t word = words[i - 1];
    if (i % keyWords == 0) {
      word = substituteWord(std::rotl(word, 8)) ^ uint32_t { roundConstant } << 24;
      // Doubling in the field goes on past a byte's range: after 0x80 come 0x1B and 0x36, the last
      // two that a 128-bit key needs.
      roundConstant = multiply(roundConstant, 2);
    } else if (keyWords > 6 && i % keyWords == 4) {
      // Only 256-bit keys, with 8 words, get this extra substitution halfway through each group.
      word = substituteWord(word);
    }
    words[i] = words[i - keyWords] ^ word;
  }
  return 0;
}

int aes_setks_decrypt(const uint8_t* key, int bits, aes_key_schedule* schedule) {
  if (const int error = aes_setks_encrypt(key, bits, schedule); error != 0) return error;

  uint32_t* const first = schedule->words;
  uint32_t* const last = first + kColumns * schedule->rounds;
  // Reverses the order of the round keys but not of the four words within each. With 10 rounds the
  // middle one, round key 5, stays where it is.
  for (uint32_t *low = first, *high = last; low < high; low += kColumns, high -= kColumns) {
    std::swap_ranges(low, low + kColumns, high);
  }
  // The table rounds add the key after the inverse mixing, so the inner round keys must go through
  // that mixing too. The first and last keys are added outside those rounds and stay as they are.
  std::transform(first + kColumns, last, first + kColumns, unmixColumn);
  return 0;
}

void aes_ecb_encrypt(const uint8_t* in, uint8_t* out, const aes_key_schedule* schedule) {
  transformBlock(kEncrypt, *schedule, in, out);
}

void aes_ecb_decrypt(const uint8_t* in, uint8_t* out, const aes_key_schedule* schedule) {
  transformBlock(kDecrypt, *schedule, in, out);
}

void aes_cbc_encrypt(const uint8_t* in, uint8_t* out, uint8_t* chain, std::size_t blocks,
                     const aes_key_schedule* schedule) {
  for (; blocks > 0; --blocks, in += kAesBlockSize, out += kAesBlockSize) {
    std::transform(in, in + kAesBlockSize, chain, out, std::bit_xor<uint8_t>());
    aes_ecb_encrypt(out, out, schedule);
    std::copy_n(out, kAesBlockSize, chain);
  }
}

void aes_cbc_decrypt(const uint8_t* in, uint8_t* out, uint8_t* chain, std::size_t blocks,
                     const aes_key_schedule* schedule) {
  for (; blocks > 0; --blocks, in += kAesBlockSize, out += kAesBlockSize) {
    Block ciphertext;
    // With `in` equal to `out`, decryption overwrites the ciphertext that the next block needs as
    // its chain, so it is kept here.
    std::copy_n(in, kAesBlockSize, ciphertext.begin());
    aes_ecb_decrypt(in, out, schedule);
    std::transform(out, out + kAesBlockSize, chain, out, std::bit_xor<uint8_t>());
    std::ranges::copy(ciphertext, chain);
  }
}
