/*
 * Turns the command line into server options, starts the server and then waits until SIGINT or
 * SIGTERM ends the process. Standard output gets one line with the ports that the running server
 * reports, and faults go to standard error behind the program's name. The exit status is 0 after a
 * signal or --help, 1 when the server does not start or an exception gets this far, and 2 for a
 * bad command line.
 */
#include <CLI/CLI.hpp>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <string>

#include "server/PracticeServer.h"

namespace {

/// The build leaves the content beside the folder of the programs.
std::filesystem::path builtContent() {
  // If the link cannot be read, the path comes back empty instead of an exception, and the default
  // becomes the relative path "content". Otherwise /opt/tovra/bin/tovra-server gives
  // /opt/tovra/content.
  std::error_code ignored;
  return std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path().parent_path() / "content";
}

}  // namespace

int main(int argc, char** argv) try {
  server::Options options;
  options.httpPort = 8000;
  options.chatPort = 8080;
  std::string database = "tovra-server.db";
  std::string content = builtContent().string();
  std::string preset = "new";

  CLI::App app("Tovra's practice server. It trusts its players: keep it off the open internet.", "tovra-server");
  // Options take over these defaults when they are added, so this has to come before the first
  // add_option.
  app.option_defaults()->always_capture_default();
  app.failure_message(
      [](const CLI::App*, const CLI::Error& error) { return std::string("tovra-server: ") + error.what() + '\n'; });
  app.add_option("--bind", options.bindAddress, "The address to listen on");
  app.add_option("--port", options.httpPort, "The HTTP port; 0 picks a free one");
  app.add_option("--chat-port", options.chatPort,
                 "The WebSocket port of clans and chat; 0 picks a free one. Unless it is 8080, players give tovra the "
                 "same --chat-port");
  app.add_option("--db", database, "The file that holds the state");
  app.add_option("--content", content, "The built content folder");
  app.add_option("--preset", preset, "What a newly registered player gets")->check(CLI::IsMember({"new", "veteran"}));
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // Only --help ends well; any other fault of the command line is a usage error, 2 as for every program here.
    return app.exit(error) == 0 ? 0 : 2;
  }
  options.database = database;
  options.content = content;
  options.preset = preset == "veteran" ? server::Preset::Veteran : server::Preset::New;

  // Blocked before the server's thread exists, so that they can only end the wait below.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  std::string error;
  const auto running = server::PracticeServer::start(options, error);
  if (!running) {
    std::cerr << "tovra-server: " << error << '\n';
    return 1;
  }
  // The flush of endl matters when the output is a pipe: a program that waits for this line gets
  // it at once.
  std::cout << "listening http=" << running->httpPort() << " ws=" << running->chatPort() << std::endl;

  int received = 0;
  sigwait(&stopSignals, &received);
  return 0;
} catch (const std::exception& failure) {
  std::cerr << "tovra-server: " << failure.what() << '\n';
  return 1;
}
