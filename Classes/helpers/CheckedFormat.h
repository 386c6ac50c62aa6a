#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

inline constexpr int kMaxFormattedLength = 102399;

/// One value for a placeholder: a whole number, a real number or a text. A text is only looked at.
struct FormatValue {
  template <typename T>
  explicit FormatValue(const T& from) {
    if constexpr (std::is_convertible_v<T, std::string_view>) {
      value = std::string_view(from);
    } else if constexpr (std::is_floating_point_v<T>) {
      value = static_cast<double>(from);
    } else {
      value = static_cast<int64_t>(from);
    }
  }

  std::variant<int64_t, double, std::string_view> value;
};

/// Fills printf's placeholders in a format that came from a file or a peer. A placeholder that is malformed, has no
/// value or has one of the wrong kind is reported and stays in the text as it is. Surplus values are ignored.
std::string formatChecked(std::string_view format, std::initializer_list<FormatValue> values);
