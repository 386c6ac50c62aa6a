#pragma once

#include <cstdint>
#include <span>
#include <string>

class CPngPacketDelegate {
 public:
  virtual ~CPngPacketDelegate() = default;

  /// Takes one image. The pixels are valid only during the call, and are as many as the file claims: whoever knows the
  /// pixel format has to check that they are enough.
  virtual void onDecodeSuccessed(const std::string& name, int pixelFormat, int bytesPerPixel, int width, int height,
                                 std::span<const uint8_t> pixels) = 0;
};

/// Reads packed image files (".pxs"). All numbers are big-endian: a 32-bit count of entries, and for each
///
///   name, tag              16-bit length and bytes
///   reserved               4 bytes
///   pixel format           1 byte, the engine's number
///   compressed             1 byte; not 0 for a zlib stream
///   bytes per pixel        1 byte
///   width, height          16 bits each
///   length of the data     32 bits
///   reserved               5 bytes
///   data                   the pixels, row by row, ready for upload
class CPngPacket {
 public:
  static CPngPacket* getInstance();

  /// Sets the tag that every entry must carry.
  static void setSercetKey(std::string tag);
  void setDelegate(CPngPacketDelegate* delegate) { delegate_ = delegate; }

  /// Hands each image to the delegate, up to the first entry that is cut off or wrongly tagged. False if anything in
  /// the file was damaged.
  bool decodePacket(std::span<const uint8_t> data);

  void rebuildImage() {}

 private:
  struct Entry;

  bool deliver(const Entry& entry);

  CPngPacketDelegate* delegate_ = nullptr;
  std::string tag_;
};
