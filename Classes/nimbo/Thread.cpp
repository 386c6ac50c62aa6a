#include "nimbo/Thread.h"

#include <pthread.h>

namespace nimbo {

int Thread::start() {
  pthread_t handle;
  const int error = pthread_create(&handle, nullptr, &Thread::_threadfunc, this);
  // Nobody joins, and a thread that is neither joined nor detached keeps its stack for ever.
  if (error == 0) pthread_detach(handle);
  return error;
}

int Thread::run() {
  if (entry_ != nullptr) entry_(entryArg_);
  return 0;
}

void Thread::setFunc(Entry entry, void* argument) {
  entry_ = entry;
  entryArg_ = argument;
}

void* Thread::_threadfunc(void* thread) {
  auto& self = *static_cast<Thread*>(thread);
  self.runState_ = State::Running;
  self.run();
  self._cleanUp();
  return nullptr;
}

}  // namespace nimbo
