/*
 * Holds the one pointer through which engine calls reach the platform layer, and answers with
 * nothing while that pointer is null.
 */
#include "engine/platform/Platform.h"

namespace engine {
namespace {

Platform* current = nullptr;

}  // namespace

void setPlatform(Platform* platform) { current = platform; }

std::optional<PlatformValue> callPlatform(const PlatformMethod& method,
                                          std::initializer_list<PlatformValue> arguments) {
  return current ? current->call(method, {arguments.begin(), arguments.size()}) : std::nullopt;
}

}  // namespace engine
