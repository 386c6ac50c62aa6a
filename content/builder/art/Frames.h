#pragma once

#include <string>

namespace content::art {

/// The name of an animation's frame: the prefix, and the number in three digits.
inline std::string numbered(const std::string& prefix, int number) {
  return prefix + std::to_string(1000 + number).substr(1);
}

}  // namespace content::art
