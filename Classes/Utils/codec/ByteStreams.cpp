/*
 * Moves raw bytes for the big-endian readers and writer, and fills up short reads with zeros.
 */
#include "Utils/codec/ByteStreams.h"

#include <istream>
#include <ostream>

void CDataStream::readBytes(char* out, std::size_t count) {
  const std::size_t copied = rest_.copy(out, count);
  std::fill(out + copied, out + count, '\0');
  rest_.remove_prefix(copied);
}

void CFileInputStream::readBytes(char* out, std::size_t count) {
  stream_.read(out, static_cast<std::streamsize>(count));
  // A short read leaves its count in gcount(), so only the missing tail is zeroed.
  std::fill(out + stream_.gcount(), out + count, '\0');
}

void CFileOutputStream::writeBytes(std::string_view bytes) {
  stream_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The highest byte goes first: 0x0102 in two bytes is written as 0x01, 0x02.
void CFileOutputStream::write(int64_t value, int byteCount) {
  while (byteCount-- > 0) stream_.put(static_cast<char>(value >> 8 * byteCount));
}
