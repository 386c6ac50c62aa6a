#pragma once

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace engine {

/// Reads a finite decimal number that fills the whole text, whatever the locale.
inline std::optional<float> parseFloat(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  const bool whole = error == std::errc() && end == text.data() + text.size();
  return whole && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

/// Reads exactly N numbers with commas between them.
template <std::size_t N>
std::optional<std::array<float, N>> parseFloats(std::string_view text) {
  std::array<float, N> values{};
  for (std::size_t i = 0; i < N; ++i) {
    const std::size_t end = i + 1 < N ? text.find(',') : text.size();
    const std::optional<float> value = end != std::string_view::npos ? parseFloat(text.substr(0, end)) : std::nullopt;
    if (!value) return std::nullopt;
    values[i] = *value;
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return values;
}

}  // namespace engine
