#pragma once

#include <bit>
#include <cstdint>

namespace nimbo {

/// An integer whose plain value stands nowhere in memory, out of reach of memory editors. Sums wrap at 32 bits.
/// Until its first assignment it holds a constant, which is not 0.
class EncryptInt {
 public:
  constexpr void set(int32_t value) { word_ = std::rotl(static_cast<uint32_t>(value), kRotation) ^ kMask; }
  constexpr int32_t get() const { return static_cast<int32_t>(std::rotr(word_ ^ kMask, kRotation)); }

  constexpr operator int32_t() const { return get(); }

  constexpr EncryptInt& operator=(int32_t value) {
    set(value);
    return *this;
  }
  constexpr EncryptInt& operator+=(int32_t amount) { return *this = static_cast<int32_t>(int64_t{get()} + amount); }
  constexpr EncryptInt& operator-=(int32_t amount) { return *this = static_cast<int32_t>(int64_t{get()} - amount); }

 private:
  static constexpr int kRotation = 8;
  static constexpr uint32_t kMask = 0x6B3DC719;

  uint32_t word_ = 0;
};

}  // namespace nimbo
