#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

/// Hands one named node of a layout to the form's member of that name:
///
///     return MemberBinder(name, node).bind("GainGold", gainGold).bind("GainCup", gainCup).bound();
///
/// A node of another type leaves the member null, and is logged as an assertion at the form's line.
///
/// Run through the same binding once the layouts are loaded, `unboundIn` lists instead the names whose member is still
/// null: those that the layouts lack or gave with another type.
class MemberBinder {
 public:
  MemberBinder(std::string_view name, engine::Node* node, const char* file = __builtin_FILE(),
               const char* function = __builtin_FUNCTION(), int line = __builtin_LINE())
      : name_(name), node_(node), file_(file), function_(function), line_(line) {}

  /// Binds nothing; each name whose member is null is added to `names`.
  static MemberBinder unboundIn(std::vector<std::string>& names) {
    MemberBinder lister({}, nullptr);
    lister.unbound_ = &names;
    return lister;
  }

  template <class T>
  MemberBinder& bind(std::string_view name, T*& member) {
    if (unbound_) {
      if (!member) unbound_->emplace_back(name);
    } else if (name == name_) {
      member = take<T>();
    }
    return *this;
  }

  /// For a node that the form takes out of the tree and still needs.
  template <class T>
  MemberBinder& bind(std::string_view name, engine::RefPtr<T>& member) {
    if (unbound_) {
      if (!member) unbound_->emplace_back(name);
    } else if (name == name_) {
      member = take<T>();
    }
    return *this;
  }

  /// Binds "Star1", "Star2", ... to the elements in order.
  template <class Member, std::size_t Count>
  MemberBinder& bindNumbered(std::string_view prefix, std::array<Member, Count>& members, std::size_t first = 1) {
    for (std::size_t i = 0; i < Count; ++i) bind(std::string(prefix) + std::to_string(first + i), members[i]);
    return *this;
  }

  /// Whether any member had the name.
  bool bound() const { return bound_; }

 private:
  template <class T>
  T* take() {
    bound_ = true;
    T* typed = dynamic_cast<T*>(node_);
    if (!typed) engine::logAssertion(file_, function_, line_);
    return typed;
  }

  std::string_view name_;
  engine::Node* node_;
  const char* file_;
  const char* function_;
  int line_;
  bool bound_ = false;
  std::vector<std::string>* unbound_ = nullptr;
};
