/*
 * Splits a form-encoded text into named values and hands them out checked. The constructor decodes
 * the values but not the names, and number() reads through text(), so a missing parameter is
 * refused before any parsing.
 */
#include "server/wire/Request.h"

#include <algorithm>
#include <charconv>

#include "Utils/codec/Url.h"

namespace server {

Request::Request(std::string_view form) {
  while (!form.empty()) {
    const std::string_view pair = form.substr(0, form.find('&'));
    // The last pair has no & after it, so min() keeps the cut within the text: for b=2 it removes
    // 3 characters, not 4.
    form.remove_prefix(std::min(pair.size() + 1, form.size()));
    const std::size_t equals = pair.find('=');
    require(equals != std::string_view::npos, Refusal::Malformed, "A parameter has no value.");
    // The account binding names a second "uid" after the session's own.
    std::string name(pair.substr(0, equals));
    if (has(name)) name += "#2";
    // A third uid is named uid#2 again, which emplace() does not add.
    const bool added = values_.emplace(std::move(name), kesh::UrlDecode(pair.substr(equals + 1))).second;
    require(added, Refusal::Malformed, "A parameter is given too often.");
  }
}

const std::string& Request::text(std::string_view name, std::size_t maxBytes) const {
  const auto found = values_.find(name);
  if (found == values_.end()) throw Refusal(Refusal::Malformed, "The request lacks " + std::string(name) + ".");
  if (found->second.size() > maxBytes) throw Refusal(Refusal::Malformed, std::string(name) + " is too long.");
  return found->second;
}

int64_t Request::number(std::string_view name, int64_t min, int64_t max) const {
  const std::string& digits = text(name);
  const char* const end = digits.data() + digits.size();
  int32_t value = 0;
  // Parsing stops at the first unfit character, so 12x leaves stop short of end; 3000000000
  // overflows int32_t and sets error.
  const auto [stop, error] = std::from_chars(digits.data(), end, value);
  if (error != std::errc() || stop != end || value < min || value > max) {
    throw Refusal(Refusal::Malformed, std::string(name) + " is not a number in its range.");
  }
  return value;
}

std::string Request::action() const {
  constexpr std::string_view kEnvelope[] = {"uid", "sid", "handle", "zlib", "systime", "msgnums"};
  std::string action;
  for (const auto& [name, value] : values_) {
    // The map is sorted by name, so the order in which the parameters came does not matter.
    if (std::ranges::count(kEnvelope, name) == 0) action.append(name).append("=").append(value).append("&");
  }
  return action;
}

}  // namespace server
