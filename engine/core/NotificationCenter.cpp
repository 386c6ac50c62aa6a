/*
 * Keeps the observers in order of registration and calls those whose name matches a post.
 */
#include "engine/core/NotificationCenter.h"

#include <algorithm>

#include "engine/core/Singleton.h"

namespace engine {

void NotificationCenter::addObserver(std::string name, Callback<> callback) {
  observers_.push_back({nextId_++, std::move(name), std::move(callback)});
}

void NotificationCenter::removeObserver(const Ref* target) {
  std::erase_if(observers_, [&](const Observer& observer) { return observer.callback.target() == target; });
}

void NotificationCenter::post(std::string_view name) {
  // Walks a copy, since a callback that adds or removes observers would invalidate iterators into
  // the list. An observer added meanwhile waits for the next post.
  for (const Observer& observer : std::vector(observers_)) {
    const bool stillThere = std::ranges::find(observers_, observer.id, &Observer::id) != observers_.end();
    if (stillThere && observer.name == name) observer.callback();
  }
}

NotificationCenter& notificationCenter() {
  static Singleton<NotificationCenter> instance;
  return instance.get();
}

}  // namespace engine
