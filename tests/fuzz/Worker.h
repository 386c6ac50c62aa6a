#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace fuzz {

/// What a copy of the process printed before it crashed, threw, or used up its processor time or 2 GiB.
using Report = std::optional<std::string>;

/// Runs a job in a copy of this process, which is made when first needed and again after its end. The game's singletons
/// can be ended but not reset, and this is the only way back to the state in which a target was set up.
class Worker {
 public:
  /// The time is for each input.
  Worker(std::function<void(std::string_view)> job, int cpuSeconds) : job_(std::move(job)), cpuSeconds_(cpuSeconds) {}
  ~Worker() { retire(); }
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  /// Nothing when the job returned, or ended the copy with status 0.
  Report run(std::string_view input);
  /// Ends the copy.
  Report retire();
  /// How many inputs the present copy has had.
  int age() const { return age_; }

 private:
  void start();
  [[noreturn]] void serve(int socket) noexcept;  // NOLINT(bugprone-exception-escape): see the body.

  std::function<void(std::string_view)> job_;
  int cpuSeconds_;
  int age_ = 0;
  pid_t copy_ = 0;
  int socket_ = -1;
  int output_ = -1;
};

}  // namespace fuzz
