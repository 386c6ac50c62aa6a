/*
 * Keeps a stack of made objects with the functions that end them, and unwinds it on request.
 */
#include "engine/core/Singleton.h"

#include <vector>

#include "engine/core/MainThread.h"
#include "engine/core/Ref.h"

namespace engine::singletons {
namespace {

struct Enlisted {
  void* slot;
  void (*end)(void* slot);
};

std::vector<Enlisted>& enlisted() {
  static auto* objects = new std::vector<Enlisted>;
  return *objects;
}

}  // namespace

void enlist(void* slot, void (*end)(void* slot)) { enlisted().push_back({slot, end}); }

void endAll() {
  Ref::drainAutoreleased();
  while (!enlisted().empty()) {
    // Popped before it ends, since its destructor may enlist another object, which is then the
    // next to go.
    const Enlisted last = enlisted().back();
    enlisted().pop_back();
    last.end(last.slot);
    Ref::drainAutoreleased();
  }
  discardPostedTasks();
  Ref::drainAutoreleased();
}

}  // namespace engine::singletons
