/*
 * Inflates a whole body with one zlib call into a buffer of fixed size.
 */
#include "Utils/network/CNetData.h"

#define ZLIB_CONST
#include <zlib.h>

int CNetData::httpgzdecompress(std::string_view data, std::span<char> out, std::size_t& outLength) {
  constexpr int kDetectHeader = 32;
  z_stream stream{};
  if (inflateInit2(&stream, MAX_WBITS + kDetectHeader) != Z_OK) return -1;
  stream.next_in = reinterpret_cast<const Bytef*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  // Z_FINISH asks for everything in this one call, so a short input or a short buffer ends in a
  // status other than Z_STREAM_END.
  const int status = inflate(&stream, Z_FINISH);
  inflateEnd(&stream);
  if (status != Z_STREAM_END) return -1;
  outLength = stream.total_out;
  return 0;
}
