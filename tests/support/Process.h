#pragma once

#include <sys/types.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace support {

/// Another program, whose standard output is read here. It is killed with the object.
class Process {
 public:
  explicit Process(std::vector<std::string> commandLine);
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  /// Waits for the next whole line; nothing once the program has ended.
  std::optional<std::string> readLine();
  /// With no warning, as `kill -9` does.
  void kill() const;
  /// Waits for the end. The exit code, or the number of the signal that ended it, negated.
  int wait();

 private:
  pid_t pid_ = 0;
  std::FILE* output_ = nullptr;
};

/// `tovra-server` on free ports.
struct ServerProcess {
  ServerProcess(const std::string& program, const std::string& database, const std::string& preset = "new");

  Process process;
  unsigned short httpPort = 0;
  unsigned short chatPort = 0;
};

}  // namespace support
