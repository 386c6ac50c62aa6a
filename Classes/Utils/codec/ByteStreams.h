#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

/// The value forms of a big-endian stream, over whatever source offers `readBytes`.
template <typename Source>
class BigEndianReader {
 public:
  uint8_t readByte() { return read<uint8_t>(); }
  int16_t readShort() { return read<int16_t>(); }
  int32_t readInt() { return read<int32_t>(); }
  float readFloat() { return std::bit_cast<float>(readInt()); }

  /// A short that counts bytes, then those bytes. A negative count gives the empty string.
  std::string readCachedString() {
    std::string text(std::max<int16_t>(readShort(), 0), '\0');
    static_cast<Source*>(this)->readBytes(text.data(), text.size());
    return text;
  }

 protected:
  template <typename Integer>
  Integer read() {
    char bytes[sizeof(Integer)];
    static_cast<Source*>(this)->readBytes(bytes, sizeof bytes);
    uint64_t value = 0;
    for (const char byte : bytes) value = value << 8 | static_cast<uint8_t>(byte);
    return static_cast<Integer>(value);
  }
};

/// Reads big-endian values from memory that the caller keeps alive. Bytes past the end read as zero.
class CDataStream : public BigEndianReader<CDataStream> {
 public:
  explicit CDataStream(std::string_view data) : rest_(data) {}

  bool readBool() { return readByte() != 0; }
  std::string readUTF8() { return readCachedString(); }
  void readBytes(char* out, std::size_t count);

  /// The number of bytes not read yet.
  std::size_t remaining() const { return rest_.size(); }

 private:
  std::string_view rest_;
};

/// Reads big-endian values from a stream. Bytes past the end read as zero and leave the stream failed.
class CFileInputStream : public BigEndianReader<CFileInputStream> {
 public:
  explicit CFileInputStream(std::istream& stream) : stream_(stream) {}

  uint8_t readUnsignedByte() { return readByte(); }
  uint16_t readUnsignedShort() { return read<uint16_t>(); }
  uint32_t readUnsignedInt() { return read<uint32_t>(); }
  int64_t readLong() { return read<int64_t>(); }
  uint64_t readUnsignedLong() { return read<uint64_t>(); }
  std::string readUTF() { return readCachedString(); }
  void readBytes(char* out, std::size_t count);

 private:
  std::istream& stream_;
};

/// Writes big-endian values to a stream, whose state tells whether that worked.
class CFileOutputStream {
 public:
  explicit CFileOutputStream(std::ostream& stream) : stream_(stream) {}

  void writeByte(uint8_t value) { write(value, sizeof value); }
  void writeShort(int16_t value) { write(value, sizeof value); }
  void writeInt(int32_t value) { write(value, sizeof value); }
  void writeLong(int64_t value) { write(value, sizeof value); }
  void writeFloat(float value) { writeInt(std::bit_cast<int32_t>(value)); }
  void writeBytes(std::string_view bytes);

 private:
  void write(int64_t value, int byteCount);

  std::ostream& stream_;
};
