#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Callback.h"

namespace engine {

/// Broadcasts by name. Observers may come and go during a post.
class NotificationCenter {
 public:
  void addObserver(std::string name, Callback<> callback);
  /// Removes the callbacks that have this target.
  void removeObserver(const Ref* target);
  void post(std::string_view name);

 private:
  struct Observer {
    int id;
    std::string name;
    Callback<> callback;
  };

  std::vector<Observer> observers_;
  int nextId_ = 0;
};

NotificationCenter& notificationCenter();

}  // namespace engine
