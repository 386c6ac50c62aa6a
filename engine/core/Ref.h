#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {

/// Base of the reference-counted objects; main thread only.
///
/// An object starts with its maker's reference. One that is a member or lives in static storage never gives that
/// reference back, so holding and releasing it is safe.
class Ref {
 public:
  Ref() { ++liveCount_; }
  virtual ~Ref() { --liveCount_; }
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;

  void retain() { ++references_; }
  void release() {
    if (--references_ == 0) destroy();
  }
  /// Gives one reference back at the end of the frame.
  void autorelease();

  /// How many objects exist, for leak checks.
  static std::int32_t liveCount() { return liveCount_; }
  /// Carries out the pending `autorelease` calls. The director does so after every frame.
  static void drainAutoreleased();

 private:
  void destroy();

  static inline std::int32_t liveCount_ = 0;
  std::int32_t references_ = 1;
};

/// Holds one reference. Converts to and from the raw pointer, which stands for "only looked at".
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* object) : object_(object) {
    if (object_) object_->retain();
  }
  RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
  RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  template <class U>
  requires std::convertible_to<U*, T*> RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
  ~RefPtr() {
    if (object_) object_->release();
  }

  RefPtr& operator=(RefPtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  void reset() { *this = nullptr; }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  operator T*() const { return object_; }

 private:
  T* object_ = nullptr;
};

/// Constructs an object that lasts until the frame ends, or longer if it is retained.
template <class T, class... Args>
T* make(Args&&... args) {
  T* object = new T(std::forward<Args>(args)...);
  object->autorelease();
  return object;
}

/// Two-phase creation: constructs, then calls `init(args...)`. When that fails the object is destroyed at once and
/// the result is null; otherwise the object is autoreleased.
template <class T, class... Args>
T* create(Args&&... args) {
  T* object = new T;
  if (!object->init(std::forward<Args>(args)...)) {
    object->release();
    return nullptr;
  }
  object->autorelease();
  return object;
}

}  // namespace engine
