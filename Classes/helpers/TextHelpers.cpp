/*
 * Builds display texts and reads integers. The duration functions all end in durationParts, which
 * picks the units; their callers differ in clamping and in the unit text for seconds.
 */
#include "helpers/TextHelpers.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <limits>

#include "helpers/ServerClock.h"
#include "nimbo/ViewString.h"

namespace {

constexpr int64_t kMinute = 60;
constexpr int64_t kHour = 60 * kMinute;
constexpr int64_t kDay = 24 * kHour;

std::string durationParts(int64_t total, bool withSeconds, std::string_view secondsUnit) {
  const auto days = static_cast<int32_t>(total / kDay);
  const int64_t hours = total % kDay / kHour;
  const int64_t minutes = total % kHour / kMinute;

  std::string text;
  if (days > 0) text += std::to_string(days) + "d ";
  if (hours > 0) text += std::to_string(hours) + "h ";
  // Minutes give way once there are days: 93900 seconds give "1d 2h ", though 5 minutes remain.
  if (days == 0 && minutes > 0) text += std::to_string(minutes) + "m ";
  // Seconds show only below an hour; zero gives "0s", or an empty text without seconds.
  if (days == 0 && hours == 0 && withSeconds) text.append(std::to_string(total % kMinute)).append(secondsUnit);
  return text;
}

}  // namespace

std::string formatString(const char* format, ...) {
  va_list values;
  va_start(values, format);
  const int length = std::vsnprintf(nullptr, 0, format, values);
  va_end(values);

  std::string text(std::clamp(length, 0, kMaxFormattedLength), '\0');
  // The measuring pass used up the argument list, so it has to be started again.
  va_start(values, format);
  std::vsnprintf(text.data(), text.size() + 1, format, values);
  va_end(values);
  // Cuts at the first zero character, such as one printed by "%c"; without one, find returns npos
  // and the size stays.
  text.resize(std::min(text.size(), text.find('\0')));
  return text;
}

std::string localText(std::string_view key) { return nimbo::ViewString::getValue(key); }

std::string intToString(int value) { return std::to_string(value); }

int32_t parseInt(std::string_view text) {
  using Limits = std::numeric_limits<int32_t>;
  // A text of nothing but white space is removed whole, which leads to 0.
  text.remove_prefix(std::min(text.size(), text.find_first_not_of(" \t\n\v\f\r")));
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);

  int64_t magnitude = 0;
  for (const char digit : text) {
    // Stopping once the magnitude exceeds the 32-bit maximum keeps the next step within 64 bits.
    // "2147483648" is read in full and then clamped to 2147483647, while "-2147483648" fits
    // exactly.
    if (digit < '0' || digit > '9' || magnitude > Limits::max()) break;
    magnitude = magnitude * 10 + (digit - '0');
  }
  return static_cast<int32_t>(std::clamp<int64_t>(negative ? -magnitude : magnitude, Limits::min(), Limits::max()));
}

std::string formatDuration(int64_t seconds, bool withSeconds) {
  using Limits = std::numeric_limits<int32_t>;
  return durationParts(std::clamp<int64_t>(seconds, Limits::min(), Limits::max()), withSeconds, "s");
}

std::string formatDurationMs(int64_t milliseconds, bool withSeconds) {
  return formatDuration(milliseconds / kMsPerSecond, withSeconds);
}

std::string formatTimeAgo(int64_t moment, bool withSeconds) {
  // The seconds unit brings its own blank, so 42 seconds read "42s ago".
  return durationParts(getServerSeconds() - moment, withSeconds, "s ") + "ago";
}
