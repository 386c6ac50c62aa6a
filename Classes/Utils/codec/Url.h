#pragma once

#include <string>
#include <string_view>

namespace kesh {

/// Percent-encodes every byte but ASCII letters and digits; a blank becomes "%20".
std::string UrlEncode(std::string_view text);

/// Reads "+" as a blank and drops a "%" that two hexadecimal digits do not follow.
std::string UrlDecode(std::string_view text);

}  // namespace kesh
