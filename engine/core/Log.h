#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogKind {
  Message,
  Assertion,
  Missing,  ///< Something that the game asked for by name is absent or broken.
};

using LogSink = std::function<void(LogKind, const std::string& line)>;

/// Replaces the platform log, which is standard error. An empty sink brings it back. Any thread may log.
void setLogSink(LogSink sink);

[[gnu::format(printf, 1, 2)]] void log(const char* format, ...);

/// Reports an absent or broken resource: logMissing("frame", "coin.png"). A look-up with a fallback reports nothing.
void logMissing(std::string_view kind, std::string_view name);

void logAssertion(const char* file, const char* function, int line);

}  // namespace engine

/// Logs the place when the condition is false, and goes on.
#define ENGINE_ASSERT(condition) ((condition) ? void() : ::engine::logAssertion(__FILE__, __func__, __LINE__))
