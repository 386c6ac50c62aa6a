#pragma once

#include <vector>

namespace content {

/// A base for things that are declared as constants next to their code and found by the builder without a central list.
template <typename T>
class Registered {
 public:
  Registered(const Registered&) = delete;
  Registered& operator=(const Registered&) = delete;

  static const std::vector<const T*>& all() { return instances(); }

 protected:
  Registered() = default;
  static void enlist(const T* instance) { instances().push_back(instance); }

 private:
  static std::vector<const T*>& instances() {
    static std::vector<const T*> list;
    return list;
  }
};

}  // namespace content
