/*
 * Runs a child program with its standard output tied to a pipe and reads that pipe line by line.
 * The methods share pid_: it is nonzero from a successful spawn until wait() reaps the child, and
 * kill() and the destructor act only while it is.
 */
#include "support/Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <utility>

namespace support {

Process::Process(std::vector<std::string> commandLine) {
  // The extra last element stays null, which ends the argument list for posix_spawn.
  std::vector<char*> arguments(commandLine.size() + 1);
  for (std::size_t i = 0; i < commandLine.size(); ++i) arguments[i] = commandLine[i].data();

  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  const int error = posix_spawn(&pid_, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While this copy of the write end is open, readLine() would never see the end of output.
  close(ends[1]);
  if (error != 0) throw std::runtime_error("cannot start " + commandLine[0]);
  output_ = fdopen(ends[0], "r");
}

Process::~Process() {
  kill();
  if (pid_ != 0) wait();
  std::fclose(output_);
}

std::optional<std::string> Process::readLine() {
  std::string line;
  for (int character = 0; (character = std::fgetc(output_)) != EOF; line += static_cast<char>(character)) {
    if (character == '\n') return line;
  }
  return std::nullopt;
}

void Process::kill() const {
  if (pid_ != 0) ::kill(pid_, SIGKILL);
}

int Process::wait() {
  int status = 0;
  // Clearing pid_ here keeps a later kill() from signalling a reused process id.
  waitpid(std::exchange(pid_, 0), &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

ServerProcess::ServerProcess(const std::string& program, const std::string& database, const std::string& preset)
    : process({program, "--port=0", "--chat-port=0", "--db", database, "--preset", preset}) {
  const std::string greeting = process.readLine().value_or("");
  if (std::sscanf(greeting.c_str(), "listening http=%hu ws=%hu", &httpPort, &chatPort) != 2) {
    throw std::runtime_error("the server did not start");
  }
}

}  // namespace support
