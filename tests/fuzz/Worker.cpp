#include "fuzz/Worker.h"

#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <utility>
#include <vector>

#include "helpers/Files.h"

namespace fuzz {
namespace {

volatile std::sig_atomic_t secondsLeft = 0;

void onCpuSecond(int) {
  constexpr long kMaxKiB = 2 << 20;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  secondsLeft = secondsLeft - 1;
  if (secondsLeft > 0 && usage.ru_maxrss < kMaxKiB) return;
  std::fputs("out of time or memory\n", stderr);
  std::abort();
}

void check(bool succeeded) {
  if (!succeeded) throw std::system_error(errno, std::generic_category(), "cannot copy the process");
}

}  // namespace

Report Worker::run(std::string_view input) {
  if (age_++ == 0) start();
  // An empty message would read as the end of the connection.
  const std::string message = std::string(input) + '.';
  check(send(socket_, message.data(), message.size(), MSG_NOSIGNAL) > 0);
  char done = 0;
  while (recv(socket_, &done, 1, 0) < 0 && errno == EINTR) continue;
  return done != 0 ? Report() : retire();
}

Report Worker::retire() {
  if (std::exchange(age_, 0) == 0) return {};
  close(socket_);
  int status = -1;
  while (waitpid(copy_, &status, 0) < 0 && errno == EINTR) continue;
  std::string printed = readWholeFile("/proc/self/fd/" + std::to_string(output_)).value_or("");
  close(output_);
  if (WIFSIGNALED(status)) printed += "ended by signal " + std::to_string(WTERMSIG(status)) + '\n';
  return status != 0 ? Report(printed) : Report();
}

void Worker::start() {
  int ends[2];
  check(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends) == 0);
  check((output_ = memfd_create("output", 0)) >= 0);
  std::fflush(nullptr);
  // Plain fork() has AddressSanitizer lock, and so copy, megabytes of its tables.
  check((copy_ = _Fork()) >= 0);
  close(ends[copy_ == 0 ? 0 : 1]);
  if (copy_ == 0) serve(ends[1]);
  socket_ = ends[0];
}

// NOLINTNEXTLINE(bugprone-exception-escape): an exception is a finding, and must end the worker where it is thrown.
void Worker::serve(int socket) noexcept {
  dup2(output_, STDOUT_FILENO);
  dup2(output_, STDERR_FILENO);
  std::signal(SIGPROF, onCpuSecond);
  for (ssize_t size = 0; (size = recv(socket, nullptr, 0, MSG_PEEK | MSG_TRUNC)) > 0; send(socket, "!", 1, 0)) {
    // Of exactly the input's size, so that a read past its end is seen.
    std::vector<char> input(static_cast<std::size_t>(size - 1));
    recv(socket, input.data(), input.size(), 0);
    check(ftruncate(output_, 0) == 0 && lseek(output_, 0, SEEK_SET) == 0);
    secondsLeft = cpuSeconds_;
    const itimerval everySecond{{1, 0}, {1, 0}};
    setitimer(ITIMER_PROF, &everySecond, nullptr);
    job_({input.data(), input.size()});
  }
  _exit(EXIT_SUCCESS);
}

}  // namespace fuzz
