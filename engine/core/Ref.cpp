#include "engine/core/Ref.h"

#include <vector>

namespace engine {
namespace {

std::vector<Ref*>& autoreleased() {
  static auto* objects = new std::vector<Ref*>;
  return *objects;
}

}  // namespace

void Ref::autorelease() { autoreleased().push_back(this); }

void Ref::drainAutoreleased() {
  // By index, since a destructor may add more.
  for (std::size_t i = 0; i < autoreleased().size(); ++i) autoreleased()[i]->release();
  autoreleased().clear();
}

void Ref::destroy() {
  references_ = 1;  // A destructor may pass the object to something that holds it for a moment.
  delete this;
}

}  // namespace engine
