/*
 * Builds the JSON batch that answers a request and turns it into the response body. Reply::add()
 * puts each reply into the batch under a numbered key, and packed() serialises and compresses the
 * whole without changing it.
 */
#include "server/wire/Reply.h"

#include <json/reader.h>
#include <json/writer.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>

#include "server/wire/Request.h"

namespace server {

Json::Value object(Members members) {
  Json::Value result(Json::objectValue);
  for (const auto& [name, value] : members) {
    const bool integer = value.type() == Json::intValue;
    // 3000000000 goes out as 2147483647; texts and lists pass unchanged.
    result[name] = integer ? Json::Value(std::clamp<int64_t>(value.asInt64(), INT32_MIN, INT32_MAX)) : value;
  }
  return result;
}

std::optional<Json::Value> parseObject(std::string_view text) {
  Json::CharReaderBuilder builder;
  builder["stackLimit"] = 32;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  try {
    if (reader->parse(text.data(), text.data() + text.size(), &root, nullptr) && root.isObject()) return root;
  } catch (const Json::Exception&) {
    // Nested too deeply.
  }
  return std::nullopt;
}

std::string toText(const Json::Value& value) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  return Json::writeString(builder, value);
}

Json::Value& Reply::add(const char* name, Members members) {
  // nums is both the count and the next free index: the first reply becomes c0 and leaves nums at
  // 1.
  const int index = batch_["nums"].asInt();
  batch_["nums"] = index + 1;
  Json::Value& reply = batch_[indexed("c", index)] = object(members);
  reply["cid"] = name;
  return reply;
}

std::string Reply::packed() const {
  const std::string text = toText(batch_);
  // compressBound() is the worst case; compress() then sets size to the length really written, to
  // which the stream is cut.
  uLongf size = compressBound(text.size());
  std::string stream(size, '\0');
  const int status = compress(reinterpret_cast<Bytef*>(stream.data()), &size,
                              reinterpret_cast<const Bytef*>(text.data()), text.size());
  if (status != Z_OK) throw std::bad_alloc();
  stream.resize(size);
  return std::to_string(text.size()) + ' ' + stream;
}

}  // namespace server
