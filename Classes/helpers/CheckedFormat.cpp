/*
 * Walks the format from left to right, copying plain text and cutting out one placeholder at a
 * time. Each is matched against the type of the next value before snprintf sees it, so a format
 * from outside can't make snprintf read an argument of another type.
 */
#include "helpers/CheckedFormat.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "engine/core/Log.h"

namespace {

// Keeps width and precision below 1000. In "%1234d" the width ends at 123 and '4' becomes the
// conversion, which no value fits, so "%1234" stays in the text.
constexpr std::size_t kMaxWidthDigits = 3;

struct Placeholder {
  std::string_view text;    ///< As written.
  std::string_view layout;  ///< "%", flags, width and precision.
  char conversion = '\0';
};

/// Splits the placeholder at the start of `format`. Its size prefix is dropped, since the value knows its own size.
Placeholder readPlaceholder(std::string_view format) {
  // Relies on the caller to pass a view that starts with '%'.
  std::size_t at = 1;
  const auto skip = [&](std::string_view characters, std::size_t limit) {
    for (; limit > 0 && at < format.size() && characters.find(format[at]) != std::string_view::npos; --limit) ++at;
  };
  skip("-+ #0", format.size());
  skip("0123456789", kMaxWidthDigits);
  if (format.substr(at).starts_with('.')) {
    ++at;
    skip("0123456789", kMaxWidthDigits);
  }
  // Taken before the size prefix is skipped: "%-5.2lld" gives the layout "%-5.2" and the
  // conversion 'd'.
  const std::string_view layout = format.substr(0, at);
  skip("hljzt", 2);
  return {format.substr(0, at + 1), layout, at < format.size() ? format[at] : '\0'};
}

template <typename Value>
std::string print(const Placeholder& placeholder, std::string_view sizePrefix, Value value) {
  const std::string format = std::string(placeholder.layout).append(sizePrefix) + placeholder.conversion;
  // The first call only measures; an error, reported as a negative length, becomes an empty text.
  std::string text(std::max(std::snprintf(nullptr, 0, format.c_str(), value), 0), '\0');
  std::snprintf(text.data(), text.size() + 1, format.c_str(), value);
  return text;
}

std::optional<std::string> fill(const Placeholder& placeholder, const FormatValue& argument) {
  const auto isOneOf = [&](std::string_view conversions) {
    return conversions.find(placeholder.conversion) != std::string_view::npos;
  };
  if (const auto* whole = std::get_if<int64_t>(&argument.value)) {
    if (isOneOf("di")) return print(placeholder, "ll", static_cast<long long>(*whole));
    // A negative number wraps to 64 bits, so -1 under "%x" prints sixteen f's.
    if (isOneOf("uoxX")) return print(placeholder, "ll", static_cast<unsigned long long>(*whole));
    if (isOneOf("c")) return print(placeholder, "", static_cast<int>(*whole));
  } else if (const auto* real = std::get_if<double>(&argument.value)) {
    if (isOneOf("fFeEgG")) return print(placeholder, "", *real);
  } else if (isOneOf("s")) {
    // The view need not end in a zero, so a copy supplies one; it lives until print returns.
    return print(placeholder, "", std::string(std::get<std::string_view>(argument.value)).c_str());
  }
  return std::nullopt;
}

}  // namespace

std::string formatChecked(std::string_view format, std::initializer_list<FormatValue> values) {
  std::string text;
  const FormatValue* next = values.begin();
  std::string_view rest = format;
  for (std::size_t percent; (percent = rest.find('%')) != std::string_view::npos;) {
    text += rest.substr(0, percent);
    const Placeholder placeholder = readPlaceholder(rest.substr(percent));
    rest.remove_prefix(percent + placeholder.text.size());
    // Consumes no value.
    if (placeholder.text == "%%") {
      text += '%';
    } else if (const auto filled = next != values.end() ? fill(placeholder, *next++) : std::nullopt) {
      text += *filled;
    } else {
      // A value of the wrong kind is used up all the same, so later ones keep their places: "%d
      // %s" with "a" and "b" gives "%d b".
      engine::logMissing("value for a placeholder of", format);
      text += placeholder.text;
    }
  }
  text += rest;
  text.resize(std::min<std::size_t>(text.size(), kMaxFormattedLength));
  return text;
}
