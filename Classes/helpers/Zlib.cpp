/*
 * Packs in one call and unpacks in chunks, since a stream doesn't tell its unpacked size
 * beforehand.
 */
#include "helpers/Zlib.h"

#define ZLIB_CONST
#include <zlib.h>

#include <array>

std::string zlibPack(std::string_view bytes) {
  // The worst-case size; compress replaces it with the real one, to which the text is then cut.
  uLongf size = compressBound(bytes.size());
  std::string stream(size, '\0');
  const int status = compress(reinterpret_cast<Bytef*>(stream.data()), &size,
                              reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
  stream.resize(status == Z_OK ? size : 0);
  return stream;
}

std::optional<std::string> zlibUnpack(std::string_view stream, std::size_t maxSize) {
  z_stream inflater{};
  if (inflateInit(&inflater) != Z_OK) return std::nullopt;
  inflater.next_in = reinterpret_cast<const Bytef*>(stream.data());
  inflater.avail_in = static_cast<uInt>(stream.size());

  std::string bytes;
  std::array<char, 16384> chunk;
  int status = Z_OK;
  // Checked after every chunk, so the output passes maxSize by at most 16384 bytes before the loop
  // stops. A stream cut short ends it with Z_BUF_ERROR.
  while (status == Z_OK && bytes.size() <= maxSize) {
    inflater.next_out = reinterpret_cast<Bytef*>(chunk.data());
    inflater.avail_out = chunk.size();
    status = inflate(&inflater, Z_NO_FLUSH);
    bytes.append(chunk.data(), chunk.size() - inflater.avail_out);
  }
  inflateEnd(&inflater);
  if (status != Z_STREAM_END || bytes.size() > maxSize) return std::nullopt;
  return bytes;
}
