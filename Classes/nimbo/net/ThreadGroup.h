#pragma once

#include <functional>
#include <memory>

namespace nimbo {

/// Threads that can be waited for from anywhere, even by one of them. They may outlive the group.
class ThreadGroup {
 public:
  ThreadGroup();

  void launch(std::function<void()> work);
  /// Returns when every thread has ended. One of the group waits neither for itself nor for another that is waiting.
  void wait();

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace nimbo
