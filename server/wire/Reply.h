#pragma once

#include <json/value.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace server {

using Members = std::initializer_list<std::pair<const char*, Json::Value>>;

/// A JSON object whose integers are cut to the 32 bits that the game reads.
Json::Value object(Members members);

/// Nothing unless the text is one JSON object.
std::optional<Json::Value> parseObject(std::string_view text);

/// Compact JSON. Texts go out byte for byte as the players sent them.
std::string toText(const Json::Value& value);

/// The replies to one request, which travel as one response.
class Reply {
 public:
  /// Returns the new reply, for the members of its lists.
  Json::Value& add(const char* name, Members members = {});

  /// The response body: the length of the batch's text, a blank, and the text as a zlib stream.
  std::string packed() const;

 private:
  Json::Value batch_ = object({{"cid", "cmbmsg"}, {"nums", 0}});
};

}  // namespace server
