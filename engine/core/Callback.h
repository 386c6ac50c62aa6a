#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Ref.h"

namespace engine {

/// A function and the object on whose behalf it runs. The target is not owned, only held while a call lasts, so it
/// may remove itself and carry on; the callback itself may be replaced or destroyed during its call, too.
///
///     Callback<int>(this, &Form::onPick)    Callback<int>(this, [this](int) {...})    Callback<int>([](int) {...})
template <class... Args>
class Callback {
 public:
  Callback() = default;
  Callback(std::nullptr_t) {}

  template <class Function>
  requires(!std::is_same_v<Function, Callback> && std::is_invocable_v<Function&, Args...>) Callback(Function function)
      : function_(std::make_shared<Stored>(std::move(function))) {}

  template <class Target, class Function>
  Callback(Target* target, Function function) {
    if constexpr (std::is_convertible_v<Target*, Ref*>) target_ = target;
    if constexpr (std::is_member_function_pointer_v<Function>) {
      function_ = std::make_shared<Stored>([target, function](Args... args) { (target->*function)(args...); });
    } else {
      function_ = std::make_shared<Stored>(std::move(function));
    }
  }

  explicit operator bool() const { return function_ != nullptr; }
  Ref* target() const { return target_; }

  /// An empty callback does nothing.
  void operator()(Args... args) const {
    const RefPtr<Ref> held(target_);
    if (const auto function = function_) (*function)(args...);
  }

 private:
  using Stored = std::function<void(Args...)>;

  Ref* target_ = nullptr;
  std::shared_ptr<Stored> function_;
};

}  // namespace engine
