/*
 * Keeps the one transport pointer that the engine shares, null until set.
 */
#include "engine/net/Transport.h"

namespace engine {
namespace {

Transport* current = nullptr;

}  // namespace

Transport* transport() { return current; }

void setTransport(Transport* transport) { current = transport; }

}  // namespace engine
