/*
 * Keeps one queue of tasks behind a mutex, filled by posts and emptied whole.
 */
#include "engine/core/MainThread.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {

struct Mailbox {
  std::mutex mutex;
  std::vector<std::function<void()>> tasks;
};

Mailbox& mailbox() {
  static auto* instance = new Mailbox;
  return *instance;
}

}  // namespace

void postToMainThread(std::function<void()> task) {
  const std::lock_guard lock(mailbox().mutex);
  mailbox().tasks.push_back(std::move(task));
}

void runPostedTasks() {
  std::vector<std::function<void()>> tasks;
  {
    const std::lock_guard lock(mailbox().mutex);
    // Releases the lock before any task runs, so a task can post without a deadlock.
    tasks.swap(mailbox().tasks);
  }
  for (const auto& task : tasks) task();
}

void discardPostedTasks() {
  // Declared before the lock and so destroyed after it: what the tasks hold dies with the mutex
  // free.
  std::vector<std::function<void()>> tasks;
  const std::lock_guard lock(mailbox().mutex);
  tasks.swap(mailbox().tasks);
}

}  // namespace engine
