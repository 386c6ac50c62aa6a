#pragma once

#include <cstddef>
#include <cstdint>

/// The AES block cipher of FIPS-197, block by block (ECB) or chained (CBC).

inline constexpr std::size_t kAesBlockSize = 16;

extern "C" {

/// One key, expanded for one direction.
struct aes_key_schedule {
  uint32_t words[60];
  int32_t rounds;
};

/// Expands a key of 128, 192 or 256 bits. Returns 0; -1 for a null argument or -2 for another size, and then leaves
/// the schedule untouched.
int aes_setks_encrypt(const uint8_t* key, int bits, aes_key_schedule* schedule);
int aes_setks_decrypt(const uint8_t* key, int bits, aes_key_schedule* schedule);

/// One block; `in` and `out` may be the same.
void aes_ecb_encrypt(const uint8_t* in, uint8_t* out, const aes_key_schedule* schedule);
void aes_ecb_decrypt(const uint8_t* in, uint8_t* out, const aes_key_schedule* schedule);

/// `chain` holds the initialisation vector and is left as the last ciphertext block, so that a further call continues
/// the chain. `in` and `out` may be the same.
void aes_cbc_encrypt(const uint8_t* in, uint8_t* out, uint8_t* chain, std::size_t blocks,
                     const aes_key_schedule* schedule);
void aes_cbc_decrypt(const uint8_t* in, uint8_t* out, uint8_t* chain, std::size_t blocks,
                     const aes_key_schedule* schedule);
}
