#pragma once

#include <initializer_list>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

/// An element of a layout file with typed attributes. One that is absent gives nothing; one that is malformed gives
/// nothing too, and marks the whole file as broken.
class Element {
 public:
  Element(pugi::xml_node node, bool& broken) : node_(node), broken_(broken) {}

  std::string_view kind() const { return node_.name(); }
  std::vector<Element> children() const;

  /// The empty text when absent.
  std::string text(const char* name) const { return node_.attribute(name).value(); }
  std::optional<float> number(const char* name) const;
  std::optional<int> integer(const char* name) const;
  std::optional<bool> flag(const char* name) const { return choice<bool>(name, {{"true", true}, {"false", false}}); }
  /// Points, a share of `whole`, or both: "100%-36".
  std::optional<float> length(const char* name, float whole) const;
  /// Two lengths; one alone stands for both.
  std::optional<Point> pair(const char* name, Size whole = {}) const;
  std::optional<Rect> rect(const char* name) const;
  std::optional<Color3> color(const char* name) const;

  template <class T>
  std::optional<T> choice(const char* name, std::initializer_list<std::pair<std::string_view, T>> choices) const {
    return read<T>(name, [&](std::string_view word) -> std::optional<T> {
      for (const auto& [key, value] : choices) {
        if (key == word) return value;
      }
      return std::nullopt;
    });
  }

 private:
  template <class T, class Parser>
  std::optional<T> read(const char* name, Parser parse) const {
    const pugi::xml_attribute attribute = node_.attribute(name);
    if (!attribute) return std::nullopt;
    const std::optional<T> value = parse(std::string_view(attribute.value()));
    if (!value) broken_ = true;
    return value;
  }

  pugi::xml_node node_;
  bool& broken_;
};

}  // namespace engine
