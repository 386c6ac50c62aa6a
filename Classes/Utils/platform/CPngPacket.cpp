/*
 * Walks the entries of a packed image file, unpacks the compressed ones and hands each to the
 * delegate synchronously. The tag and the delegate are state of the shared instance and have to be
 * set before decoding. A structural error ends the walk, since the start of the next entry is then
 * unknown, while bad pixel data merely makes the final result false.
 */
#include "Utils/platform/CPngPacket.h"

#include <zlib.h>

#include <cstdio>
#include <memory>
#include <new>
#include <utility>

#include "Utils/platform/CFileStream.h"
#include "engine/core/Singleton.h"

namespace {

/// Four bytes for each pixel of a texture 8192 pixels square, more than any device takes.
constexpr int64_t kMaxImageBytes = int64_t{4} * 8192 * 8192;

constexpr int kReservedAfterTag = 4;
constexpr int kReservedBeforeData = 5;

}  // namespace

struct CPngPacket::Entry {
  std::string name;
  uint8_t pixelFormat = 0;
  bool compressed = false;
  uint8_t bytesPerPixel = 0;
  int16_t width = 0;
  int16_t height = 0;
  // Points into the caller's buffer, which has to outlive the entry.
  std::span<const uint8_t> data;

  /// Reads what follows the tag; false if it is cut off or makes no sense.
  bool readImage(CFileStream& stream) {
    stream.skipBytes(kReservedAfterTag);
    pixelFormat = stream.readByte();
    compressed = stream.readByte() != 0;
    bytesPerPixel = stream.readByte();
    width = stream.readShort();
    height = stream.readShort();
    const int32_t length = stream.readInt();
    stream.skipBytes(kReservedBeforeData);
    data = stream.readBytes(length);
    // One check at the end is enough, because reads after a failure give zero or nothing.
    return !stream.failed() && width >= 0 && height >= 0;
  }
};

CPngPacket* CPngPacket::getInstance() {
  static engine::Singleton<CPngPacket> instance;
  return &instance.get([] { return new CPngPacket; });
}

void CPngPacket::setSercetKey(std::string tag) { getInstance()->tag_ = std::move(tag); }

bool CPngPacket::decodePacket(std::span<const uint8_t> data) {
  CFileStream stream(data);
  const int32_t count = stream.readInt();
  bool sound = !stream.failed();
  for (int32_t i = 0; i < count; ++i) {
    Entry entry;
    entry.name = stream.readUTF();
    const std::string tag = stream.readUTF();
    // Tested before the tag, so that a cut-off file is not reported as a wrong key.
    if (stream.failed()) return false;
    if (tag != tag_) {
      std::puts("Image Packet Decode : Sercet Key Error!");
      return false;
    }
    if (!entry.readImage(stream)) return false;
    // deliver stands first so that && cannot skip it: after one damaged image the later ones are
    // still delivered.
    sound = deliver(entry) && sound;
  }
  return sound;
}

bool CPngPacket::deliver(const Entry& entry) {
  std::span<const uint8_t> pixels = entry.data;
  std::unique_ptr<uint8_t[]> unpacked;
  bool sound = true;
  if (entry.compressed) {
    // Widened first, as 32767 * 32767 * 255 does not fit 32 bits.
    const int64_t size = int64_t{entry.width} * entry.height * entry.bytesPerPixel;
    if (size > kMaxImageBytes) return false;
    // Zeros, so that what a damaged stream leaves unwritten is no leftover memory. A phone may well refuse this much.
    unpacked.reset(new (std::nothrow) uint8_t[static_cast<size_t>(size)]());
    if (!unpacked) return false;
    uLongf length = static_cast<uLongf>(size);
    // uncompress takes the buffer's capacity in length and overwrites it with the bytes written.
    // The span below uses size instead, so the delegate gets the full image even after an error.
    sound = uncompress(unpacked.get(), &length, entry.data.data(), entry.data.size()) == Z_OK;
    if (!sound) std::puts("uncompress pixels data error!");
    pixels = {unpacked.get(), static_cast<size_t>(size)};
  }
  if (delegate_) {
    delegate_->onDecodeSuccessed(entry.name, entry.pixelFormat, entry.bytesPerPixel, entry.width, entry.height, pixels);
  }
  return sound;
}
