#pragma once

#include "engine/core/Log.h"

namespace nimbo {

/// Returns the condition, and logs a failed assertion with that text, at the caller's place, when it is false.
inline bool expect(bool condition, const char* text, const char* file = __builtin_FILE(),
                   const char* function = __builtin_FUNCTION(), int line = __builtin_LINE()) {
  if (!condition) {
    engine::log("%s", text);
    engine::logAssertion(file, function, line);
  }
  return condition;
}

}  // namespace nimbo
