#pragma once

#include <string>
#include <vector>

#include "Utils/codec/PacketTag.h"
#include "helpers/Zlib.h"

namespace support {

/// An entry of a packed image file in 32-bit RGBA. Its sizes are written as given, whatever the pixels are.
struct PackedEntry {
  std::string name = {};
  std::string tag = std::string(kPacketTag);
  int width = 2;
  int height = 2;
  int bytesPerPixel = 4;
  bool compressed = false;
  std::string pixels = "0123456789abcdef";
};

inline std::string pack(const std::vector<PackedEntry>& entries) {
  std::string file;
  const auto number = [&](int bytes, auto value) {
    while (bytes-- > 0) file += static_cast<char>(static_cast<uint64_t>(value) >> 8 * bytes);
  };
  number(4, entries.size());
  for (const PackedEntry& entry : entries) {
    for (const std::string& text : {entry.name, entry.tag}) {
      number(2, text.size());
      file += text;
    }
    const std::string data = entry.compressed ? zlibPack(entry.pixels) : entry.pixels;
    number(5, 0);
    number(1, entry.compressed);
    number(1, entry.bytesPerPixel);
    number(2, entry.width);
    number(2, entry.height);
    number(4, data.size());
    number(5, 0);
    file += data;
  }
  return file;
}

}  // namespace support
