#pragma once

#include <functional>
#include <memory>

#include "engine/net/Transport.h"

namespace engine {

/// Runs any number of HTTP requests side by side on one thread of its own, and calls back on that thread.
/// A request has its connect time-out to connect, and its read time-out on top of that to finish.
class HttpWorker {
 public:
  HttpWorker();
  ~HttpWorker();

  void fetch(HttpCall call, std::function<void(HttpOutcome)> done);

 private:
  class Loop;
  std::unique_ptr<Loop> loop_;
};

}  // namespace engine
