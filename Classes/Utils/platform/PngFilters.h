#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <span>

// What a packing format with filtered rows would need. Packed images are stored unfiltered, so CPngPacket uses none of
// it.

/// Reads big-endian values from a stream; bytes past its end read as 0.
class CStreamReader {
 public:
  explicit CStreamReader(std::istream& stream) : stream_(stream) {}

  uint8_t readByte();
  int16_t readShort();
  int32_t readInt();

 private:
  std::istream& stream_;
};

/// A big-endian number of two, three or four bytes for the masks 0xffff, 0xffffff and 0xffffffff, else of one. The
/// two-byte form is signed.
int32_t readNumber(CStreamReader& reader, uint32_t mask);

/// The same from `position` on, but always unsigned. Bytes past the end read as 0.
uint32_t readNumber(std::span<const uint8_t> bytes, uint32_t mask, size_t position);

/// Whichever of the left, upper and upper-left neighbours is nearest to a + b - c (RFC 2083, 6.6).
int PaethPredictor(int a, int b, int c);

/// Undoes a PNG row filter for the byte at `position`, whose predecessors are already reconstructed. Each row of
/// `stride` bytes starts with its filter type.
uint8_t Recon(std::span<const uint8_t> data, size_t position, size_t stride, size_t bytesPerPixel, int filterType);
