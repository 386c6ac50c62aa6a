#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

/// Hands one named node of a layout to the form's member of that name:
///
///     return MemberBinder(name, node).bind("GainGold", gainGold).bind("GainCup", gainCup).bound();
///
/// A node of another type leaves the member null, and is logged as an assertion at the form's line.
///
/// The same binding also says what each layout of the form must give. A member bound before any `in` is one of the
/// first layout that the form loads; one bound after `in(layouts)` is one of those layouts, and `in({})` marks members
/// that the form looks for before it uses them. A layout that does not give all of its members is refused (`Census`).
class MemberBinder {
 public:
  MemberBinder(std::string_view name, engine::Node* node, const char* file = __builtin_FILE(),
               const char* function = __builtin_FUNCTION(), int line = __builtin_LINE())
      : name_(name), node_(node), file_(file), function_(function), line_(line), census_(openCensus) {}

  /// While it lives, every binding that takes a node notes its name in `taken`, as do those around it: the members
  /// that a load gave.
  class Taking {
   public:
    explicit Taking(std::vector<std::string>& taken) : taken_(taken), outer_(std::exchange(taking, this)) {}
    ~Taking() { taking = outer_; }
    Taking(const Taking&) = delete;
    Taking& operator=(const Taking&) = delete;

   private:
    friend class MemberBinder;

    std::vector<std::string>& taken_;
    Taking* outer_;
  };

  /// While it lives, every binding that is run binds nothing and lists instead, in `missing`, the members of `layout`
  /// that are not in `taken`. `first` says whether the layout is the first that the form loads.
  class Census {
   public:
    Census(std::string_view layout, bool first, const std::vector<std::string>& taken,
           std::vector<std::string>& missing)
        : layout_(layout), first_(first), taken_(taken), missing_(missing), outer_(std::exchange(openCensus, this)) {}
    ~Census() { openCensus = outer_; }
    Census(const Census&) = delete;
    Census& operator=(const Census&) = delete;

   private:
    friend class MemberBinder;

    void check(std::string_view name, const std::vector<std::string_view>* section) {
      const bool required = section ? std::ranges::find(*section, layout_) != section->end() : first_;
      if (required && std::ranges::find(taken_, name) == taken_.end()) missing_.emplace_back(name);
    }

    std::string_view layout_;
    bool first_;
    const std::vector<std::string>& taken_;
    std::vector<std::string>& missing_;
    Census* outer_;
  };

  /// The members bound after this belong to these layouts.
  MemberBinder& in(std::initializer_list<std::string_view> layouts) {
    section_.assign(layouts.begin(), layouts.end());
    inSection_ = true;
    return *this;
  }

  template <class T>
  MemberBinder& bind(std::string_view name, T*& member) {
    if (census_) {
      census_->check(name, inSection_ ? &section_ : nullptr);
    } else if (name == name_) {
      member = take<T>();
    }
    return *this;
  }

  /// For a node that the form takes out of the tree and still needs.
  template <class T>
  MemberBinder& bind(std::string_view name, engine::RefPtr<T>& member) {
    if (census_) {
      census_->check(name, inSection_ ? &section_ : nullptr);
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

  /// Whether any member had the name. Never during a census, so that a binding that goes on to another runs whole.
  bool bound() const { return bound_; }

 private:
  template <class T>
  T* take() {
    bound_ = true;
    T* typed = dynamic_cast<T*>(node_);
    if (!typed) engine::logAssertion(file_, function_, line_);
    for (Taking* record = typed ? taking : nullptr; record; record = record->outer_) record->taken_.emplace_back(name_);
    return typed;
  }

  static inline Taking* taking = nullptr;
  static inline Census* openCensus = nullptr;

  std::string_view name_;
  engine::Node* node_;
  const char* file_;
  const char* function_;
  int line_;
  Census* census_;
  bool bound_ = false;
  bool inSection_ = false;
  std::vector<std::string_view> section_;
};
