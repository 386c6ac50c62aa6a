/*
 * Holds big-endian readers for streams and byte spans, and the arithmetic that reverses PNG row
 * filters. Recon finds the neighbours of one byte, predict turns them into a guess by filter type,
 * and their sum is the original byte.
 */
#include "Utils/platform/PngFilters.h"

#include <cstdlib>

namespace {

enum PngFilter { kSub = 1, kUp = 2, kAverage = 3, kPaeth = 4 };

size_t widthOf(uint32_t mask) {
  switch (mask) {
    case 0xffff:
      return 2;
    case 0xffffff:
      return 3;
    case 0xffffffff:
      return 4;
    default:
      return 1;
  }
}

// Works in int, so the average of 200 and 100 is 150 with no overflow. Other filter types predict
// 0 and leave the byte as it is.
int predict(int filterType, int left, int up, int upLeft) {
  switch (filterType) {
    case kSub:
      return left;
    case kUp:
      return up;
    case kAverage:
      return (left + up) / 2;
    case kPaeth:
      return PaethPredictor(left, up, upLeft);
    default:
      return 0;
  }
}

}  // namespace

uint8_t CStreamReader::readByte() {
  char byte = 0;
  stream_.get(byte);
  return static_cast<uint8_t>(byte);
}

int16_t CStreamReader::readShort() {
  const int high = readByte();
  return static_cast<int16_t>(high << 8 | readByte());
}

int32_t CStreamReader::readInt() {
  // The casts to uint16_t stop sign extension: a low half of 0x8000 would otherwise overwrite the
  // high half with ones.
  const uint32_t high = static_cast<uint16_t>(readShort());
  return static_cast<int32_t>(high << 16 | static_cast<uint16_t>(readShort()));
}

int32_t readNumber(CStreamReader& reader, uint32_t mask) {
  const size_t width = widthOf(mask);
  // The bytes ff fe give -2 here, but 65534 in the span overload.
  if (width == 2) return reader.readShort();
  uint32_t value = 0;
  for (size_t i = 0; i < width; ++i) value = value << 8 | reader.readByte();
  return static_cast<int32_t>(value);
}

uint32_t readNumber(std::span<const uint8_t> bytes, uint32_t mask, size_t position) {
  uint32_t value = 0;
  for (size_t i = position; i < position + widthOf(mask); ++i) value = value << 8 | (i < bytes.size() ? bytes[i] : 0U);
  return value;
}

int PaethPredictor(int a, int b, int c) {
  const int estimate = a + b - c;
  const int toA = std::abs(estimate - a);
  const int toB = std::abs(estimate - b);
  const int toC = std::abs(estimate - c);
  // Ties prefer a, then b. For a = 10, b = 20, c = 12 the estimate is 18, the distances are 8, 2
  // and 6, and b wins.
  if (toA <= toB && toA <= toC) return a;
  return toB <= toC ? b : c;
}

uint8_t Recon(std::span<const uint8_t> data, size_t position, size_t stride, size_t bytesPerPixel, int filterType) {
  // Column 0 holds the filter type, so with 4 bytes per pixel columns 1 to 4 have no left
  // neighbour and column 5 is the first that has.
  const bool hasLeft = position % stride > bytesPerPixel;
  const bool hasUp = position >= stride;
  const int left = hasLeft ? data[position - bytesPerPixel] : 0;
  const int up = hasUp ? data[position - stride] : 0;
  const int upLeft = hasLeft && hasUp ? data[position - stride - bytesPerPixel] : 0;
  // The cast wraps modulo 256: 200 + 100 gives 44.
  return static_cast<uint8_t>(data[position] + predict(filterType, left, up, upLeft));
}
