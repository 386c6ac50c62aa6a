/*
 * Turns XML attributes into typed values. The typed getters hand a parser to read(), which skips
 * an absent attribute and sets the shared broken flag when the parser yields nothing. Child
 * elements carry the same flag, so one malformed value at any depth marks the file.
 */
#include "engine/layout/Element.h"

#include <tuple>

#include "engine/core/Numbers.h"

namespace engine {
namespace {

// With a whole of 200, "100%-36" gives 200 * 100 / 100 - 36 = 164. A text that ends at the percent
// sign adds 0 points, and one without the sign is plain points.
std::optional<float> parseLength(std::string_view text, float whole) {
  const std::size_t percent = text.find('%');
  if (percent == std::string_view::npos) return parseFloat(text);
  const std::optional<float> share = parseFloat(text.substr(0, percent));
  const std::optional<float> points = percent + 1 < text.size() ? parseFloat(text.substr(percent + 1)) : 0.0f;
  return share && points ? std::optional(whole * *share / 100 + *points) : std::nullopt;
}

template <class T>
std::optional<T> parseInteger(std::string_view text, int base) {
  T value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // The end must be reached, so "12px" is malformed rather than 12; a number out of range for T is
  // refused too.
  return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

}  // namespace

std::vector<Element> Element::children() const {
  std::vector<Element> elements;
  for (const pugi::xml_node child : node_.children()) {
    // Comments and text between the tags are nodes as well and are skipped.
    if (child.type() == pugi::node_element) elements.emplace_back(child, broken_);
  }
  return elements;
}

std::optional<float> Element::number(const char* name) const { return read<float>(name, parseFloat); }

std::optional<int> Element::integer(const char* name) const {
  return read<int>(name, [](std::string_view text) { return parseInteger<int>(text, 10); });
}

std::optional<float> Element::length(const char* name, float whole) const {
  return read<float>(name, [&](std::string_view text) { return parseLength(text, whole); });
}

std::optional<Point> Element::pair(const char* name, Size whole) const {
  return read<Point>(name, [&](std::string_view text) -> std::optional<Point> {
    const std::size_t comma = text.find(',');
    const auto x = parseLength(text.substr(0, comma), whole.width);
    // Without a comma both sides parse the whole text, each against its own side: "50%" of 200 by
    // 100 gives (100, 50).
    const auto y = parseLength(comma != std::string_view::npos ? text.substr(comma + 1) : text, whole.height);
    return x && y ? std::optional(Point(*x, *y)) : std::nullopt;
  });
}

std::optional<Rect> Element::rect(const char* name) const {
  return read<Rect>(name, [](std::string_view text) -> std::optional<Rect> {
    const auto sides = parseFloats<4>(text);
    return sides ? std::optional(std::make_from_tuple<Rect>(*sides)) : std::nullopt;
  });
}

std::optional<Color3> Element::color(const char* name) const {
  return read<Color3>(name, [](std::string_view text) -> std::optional<Color3> {
    // Exactly a '#' and six hex digits. "#FF8000" becomes 0xFF8000, and the shifts by 16, 8 and 0
    // cut out 255, 128 and 0.
    const auto bits =
        text.size() == 7 && text[0] == '#' ? parseInteger<std::uint32_t>(text.substr(1), 16) : std::nullopt;
    if (!bits) return std::nullopt;
    const auto byte = [&](int shift) { return static_cast<std::uint8_t>(*bits >> shift); };
    return Color3{byte(16), byte(8), byte(0)};
  });
}

}  // namespace engine
