#pragma once

#include <mutex>

namespace nimbo {

/// A mutex that its holder may lock again. Both operations return 0.
class LockImp {
 public:
  int Lock() {
    mutex_.lock();
    return 0;
  }
  int Unlock() {
    mutex_.unlock();
    return 0;
  }

 private:
  std::recursive_mutex mutex_;
};

/// Holds a lock for the enclosing scope.
template <typename Lockable>
class AutoLock {
 public:
  explicit AutoLock(Lockable& lock) : lock_(lock) { lock_.Lock(); }
  ~AutoLock() { lock_.Unlock(); }
  AutoLock(const AutoLock&) = delete;
  AutoLock& operator=(const AutoLock&) = delete;

 private:
  Lockable& lock_;
};

}  // namespace nimbo
