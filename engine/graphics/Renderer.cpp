/*
 * Holds the process-wide pointer to the current renderer, null until one is set.
 */
#include "engine/graphics/Renderer.h"

namespace engine {
namespace {

Renderer* current = nullptr;

}  // namespace

Renderer* renderer() { return current; }

void setRenderer(Renderer* renderer) { current = renderer; }

}  // namespace engine
