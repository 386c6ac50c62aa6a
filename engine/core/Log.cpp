/*
 * Turns each report into one line of text and hands it, under a lock, to the installed sink or
 * else to standard error. The public loggers differ in the text and kind that they pass to `emit`.
 */
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct Output {
  // Recursive, since the sink runs with the lock held: a sink that logs enters `emit` again on its
  // own thread.
  std::recursive_mutex mutex;
  LogSink sink;
};

Output& output() {
  static auto* instance = new Output;  // Outlives the static objects that log as they die.
  return *instance;
}

void emit(LogKind kind, const std::string& line) {
  const std::lock_guard lock(output().mutex);
  if (output().sink) {
    output().sink(kind, line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

}  // namespace

void setLogSink(LogSink sink) {
  const std::lock_guard lock(output().mutex);
  output().sink = std::move(sink);
}

void log(const char* format, ...) {
  char line[4096];
  va_list arguments;
  va_start(arguments, format);
  // A longer message is cut to 4095 characters.
  std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  emit(LogKind::Message, line);
}

void logMissing(std::string_view kind, std::string_view name) {
  emit(LogKind::Missing, "missing or broken " + std::string(kind) + " \"" + std::string(name) + '"');
}

void logAssertion(const char* file, const char* function, int line) {
  emit(LogKind::Assertion,
       std::string("assertion failed: ") + file + ", " + function + ", line " + std::to_string(line));
}

}  // namespace engine
