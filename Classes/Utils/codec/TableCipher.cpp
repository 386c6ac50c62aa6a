/*
 * Turns table text into AES-128 CBC ciphertext in Base64 and back. encryptData() fills up,
 * encrypts and then encodes; decryptData() undoes these steps in reverse and gives no value when
 * the length or the fill is wrong.
 */
#include "Utils/codec/TableCipher.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "Utils/codec/Aes.h"
#include "Utils/codec/Base64.h"

namespace {

constexpr std::string_view kTableKey = TOVRA_TABLE_KEY;
constexpr int kKeyBits = 128;
static_assert(kTableKey.size() == kAesBlockSize, "TOVRA_TABLE_KEY must have 16 characters");

// Works in place on whole blocks, so the length must already be a multiple of 16. Both functions
// passed in must be for the same direction.
void runCipher(std::string& bytes, decltype(aes_setks_encrypt) expandKey, decltype(aes_cbc_encrypt) runChain) {
  std::array<uint8_t, kAesBlockSize> key;
  std::ranges::copy(kTableKey, key.begin());
  aes_key_schedule schedule;
  expandKey(key.data(), kKeyBits, &schedule);
  auto* data = reinterpret_cast<uint8_t*>(bytes.data());
  runChain(data, data, /*chain=*/key.data(), bytes.size() / kAesBlockSize, &schedule);
}

}  // namespace

std::string encryptData(std::string_view plain) {
  // There is always some fill: 5 bytes get 11 more, and 16 bytes get a whole block of 16.
  const std::size_t fill = kAesBlockSize - plain.size() % kAesBlockSize;
  std::string bytes(plain);
  bytes.append(fill, static_cast<char>(fill));
  runCipher(bytes, aes_setks_encrypt, aes_cbc_encrypt);
  return Base64::Encode(bytes);
}

std::optional<std::string> decryptData(std::string_view stored) {
  std::string bytes = Base64::Decode(stored);
  // Rules out the empty text before back() reads its last byte.
  if (bytes.empty() || bytes.size() % kAesBlockSize != 0) return std::nullopt;
  runCipher(bytes, aes_setks_decrypt, aes_cbc_decrypt);
  // The fill is 1 to 16 bytes, each of them its length; a text cut at the end of a block ends in none.
  const std::size_t fill = static_cast<uint8_t>(bytes.back());
  // At least 16 bytes are present, so this limit also keeps the subtraction below from wrapping.
  if (fill == 0 || fill > kAesBlockSize) return std::nullopt;
  const std::string_view fillBytes = std::string_view(bytes).substr(bytes.size() - fill);
  const auto isFill = [&](char byte) { return static_cast<uint8_t>(byte) == fill; };
  if (!std::ranges::all_of(fillBytes, isFill)) return std::nullopt;
  bytes.resize(bytes.size() - fill);
  return bytes;
}
