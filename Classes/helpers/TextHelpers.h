#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "helpers/CheckedFormat.h"

/// printf into a string of at most 102399 characters. For formats that stand in the source.
[[gnu::format(printf, 1, 2)]] std::string formatString(const char* format, ...);

/// The same for a format that is only known at run time, which is checked against the values.
template <std::same_as<std::string> Format, typename... Values>
std::string formatString(const Format& format, const Values&... values) {
  return formatChecked(format, {FormatValue(values)...});
}

/// The localised text of a key; empty when there is none.
std::string localText(std::string_view key);

/// The localised text of a key with its placeholders filled: localText("need_level", 5).
template <typename... Values>
std::string localText(std::string_view key, const Values&... values) {
  return formatString(localText(key), values...);
}

std::string intToString(int value);

/// Reads like atoi with a 32-bit long: white space, a sign, digits. 0 without digits; saturates.
int32_t parseInt(std::string_view text);

/// "1d 2h ", "2h 5m ", "5m 3s": the two largest units. Ends in a blank unless it ends in seconds.
std::string formatDuration(int64_t seconds, bool withSeconds);
std::string formatDurationMs(int64_t milliseconds, bool withSeconds);

/// "1h 5m ago", for a moment in seconds of the server clock.
std::string formatTimeAgo(int64_t moment, bool withSeconds);
