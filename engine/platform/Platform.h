#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

/// Passes as a "java/util/HashMap" of strings.
using TextMap = std::vector<std::pair<std::string, std::string>>;

/// An argument or a result; `std::monostate` is void. Texts are UTF-8.
using PlatformValue = std::variant<std::monostate, bool, std::int32_t, float, std::string, TextMap>;

/// A method of the platform layer, named as the JVM names it.
struct PlatformMethod {
  std::string_view className;
  std::string_view name;
  std::string_view signature;
  /// For an instance method, the static method of the class that gives the object; empty for a static method.
  std::string_view instanceGetter = {};
};

/// The seam to the platform layer: a JVM on the phone, the host program on the desktop.
class Platform {
 public:
  virtual ~Platform() = default;
  /// Nothing if the platform has no such method.
  virtual std::optional<PlatformValue> call(const PlatformMethod& method, std::span<const PlatformValue> arguments) = 0;
};

/// Not owned. With none, every method is missing.
void setPlatform(Platform* platform);

/// Nothing if the platform has no such method.
std::optional<PlatformValue> callPlatform(const PlatformMethod& method,
                                          std::initializer_list<PlatformValue> arguments = {});

/// The result of a method that returns a T; `T{}` when the method is missing.
template <class T>
T askPlatform(const PlatformMethod& method, std::initializer_list<PlatformValue> arguments = {}) {
  const std::optional<PlatformValue> result = callPlatform(method, arguments);
  const T* value = result ? std::get_if<T>(&*result) : nullptr;
  return value ? *value : T{};
}

}  // namespace engine
