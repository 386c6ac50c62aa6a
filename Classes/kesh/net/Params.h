#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Utils/codec/Url.h"

namespace kesh {

/// The parameter text of a request: the operation's code, then named values in the order in which they are added.
class Params {
 public:
  explicit Params(int ctrl) : text_("ctrl=" + std::to_string(ctrl)) {}

  Params& add(std::string_view name, int64_t value) { return verbatim(name, std::to_string(value)); }
  /// A coordinate of a cell; the wire counts from 1.
  Params& cell(std::string_view name, int coordinate) { return add(name, int64_t{coordinate} + 1); }
  Params& at(int x, int y) { return cell("x", x).cell("y", y); }
  /// An entry of a list, under a name such as "pid3".
  Params& entry(std::string_view name, int index, int value) {
    return add(std::string(name) + std::to_string(index), value);
  }
  Params& encoded(std::string_view name, std::string_view text) { return verbatim(name, UrlEncode(text)); }
  /// Only for a text that needs no encoding.
  Params& verbatim(std::string_view name, std::string_view text) {
    text_.append("&").append(name).append("=").append(text);
    return *this;
  }

  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace kesh
