#pragma once

#include <concepts>
#include <utility>

#include "engine/core/Ref.h"

namespace engine {

namespace singletons {

/// Notes an object that was just made, and how to end it.
void enlist(void* slot, void (*end)(void* slot));

/// Ends every object that a `Singleton` made, the latest first, along with any that their destructors make in turn,
/// then drops the posted tasks and runs the pending releases, so that the next use starts as a new process would.
/// The game never calls it: its objects live until the process ends. A test program calls it after each case.
void endAll();

}  // namespace singletons

/// Holds the one object of its kind, made on first use, main thread only. A function-local static of this type is
/// initialised at compile time and has no destructor, so the object outlives the other static objects, as a leaked
/// pointer would. Ending a reference-counted object gives back its maker's reference: it goes once nobody holds it.
template <class T>
class Singleton {
 public:
  constexpr Singleton() = default;
  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

  /// The object, made with `new T` when there is none.
  T& get() {
    return get([] { return new T; });
  }

  /// The object, made by `make` (which returns a new T) when there is none.
  template <class Make>
  T& get(Make make) {
    if (object_ == nullptr) {
      object_ = make();
      singletons::enlist(this, &Singleton::end);
    }
    return *object_;
  }

 private:
  static void end(void* slot) {
    T* object = std::exchange(static_cast<Singleton*>(slot)->object_, nullptr);
    if constexpr (std::derived_from<T, Ref>) {
      static_cast<Ref*>(object)->release();
    } else {
      delete object;
    }
  }

  T* object_ = nullptr;
};

}  // namespace engine
