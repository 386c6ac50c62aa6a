#pragma once

#include <atomic>
#include <cstdint>

namespace nimbo {

/// Runs an entry function on a system thread. Nothing here waits for that thread or stops it, so the object must
/// live until `isFinished()`.
class Thread {
 public:
  using Entry = void* (*)(void*);

  explicit Thread(Entry entry = nullptr, void* argument = nullptr) : entry_(entry), entryArg_(argument) {}
  virtual ~Thread() = default;

  /// Returns 0, or the system's error number when no thread could be created. The thread may begin later.
  int start();

  /// The thread's work: calls the entry function, if there is one.
  virtual int run();

  /// Only asks: the running code has to poll `_isEnd()` and return.
  void exitThread() { runState_ = State::ExitRequested; }
  bool _isEnd() const { return runState_ == State::ExitRequested; }
  bool isRunning() const { return runState_ == State::Running; }
  bool isFinished() const { return runState_ == State::Finished; }

  void setFunc(Entry entry, void* argument);
  void setData(void* data) { userData_ = data; }
  void* getData() const { return userData_; }

  /// These three return at once.
  void waitForExitThread() {}
  void _sleep(int) {}
  void wakeUp() {}

 private:
  enum class State : int32_t { Created = 0, Running = 2, ExitRequested = 3, Finished = 4 };

  static void* _threadfunc(void* thread);
  void _cleanUp() { runState_ = State::Finished; }

  Entry entry_;
  void* entryArg_;
  void* userData_ = nullptr;
  std::atomic<State> runState_ = State::Created;
};

}  // namespace nimbo
