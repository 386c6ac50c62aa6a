#pragma once

#include <functional>
#include <string_view>
#include <type_traits>

#include "engine/ui/ControlButton.h"

/// Finds the form's method for one named button callback of a layout:
///
///     return CallbackResolver(this, name).on("menuCloseCallback", &MailUI::menuCloseCallback).resolved();
///
/// A method takes as much of (engine::ControlButton* sender, engine::ControlEvent event) as it needs: both, the sender
/// or nothing. The form is held while the method runs, so it may close itself and carry on.
template <class Form>
class CallbackResolver {
 public:
  CallbackResolver(Form* form, std::string_view name) : form_(form), name_(name) {}

  template <class Method>
  CallbackResolver& on(std::string_view name, Method method) {
    if (name == name_) {
      callback_ = {form_, [form = form_, method](engine::Ref* sender, engine::ControlEvent event) {
                     call(method, form, dynamic_cast<engine::ControlButton*>(sender), event);
                   }};
    }
    return *this;
  }

  /// Empty when no method had the name.
  engine::ControlCallback resolved() const { return callback_; }

 private:
  template <class Method>
  static void call(Method method, Form* form, [[maybe_unused]] engine::ControlButton* sender,
                   [[maybe_unused]] engine::ControlEvent event) {
    if constexpr (std::is_invocable_v<Method, Form*, engine::ControlButton*, engine::ControlEvent>) {
      std::invoke(method, form, sender, event);
    } else if constexpr (std::is_invocable_v<Method, Form*, engine::ControlButton*>) {
      std::invoke(method, form, sender);
    } else {
      std::invoke(method, form);
    }
  }

  Form* form_;
  std::string_view name_;
  engine::ControlCallback callback_;
};
