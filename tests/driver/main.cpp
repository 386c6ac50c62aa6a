/*
 * Reads the command line, prepares the folders, and has a player run either a script or a number
 * of random steps. It exits with 0 when the play ends well; an exception ends it with 1 and a line
 * on the standard error. A run that resumes an earlier one keeps its scratch folder and hands the
 * player the saved state's name first.
 */
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <iostream>

#include "desktop/host/Host.h"
#include "driver/Player.h"

namespace {

/// The data folder of a run that was given none. The process keeps its id through a restart, and so its folder.
class ScratchFolder {
 public:
  // Process ids are used again, so a new run may find the folder of an older one and empties it.
  explicit ScratchFolder(bool resumed) {
    if (!resumed) clear();
  }
  ~ScratchFolder() { clear(); }

  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("tovra-drive-" + std::to_string(getpid()));

 private:
  void clear() const {
    // With an error code, a file that cannot be removed does not throw out of the destructor; a
    // folder that does not exist is no error.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

// DriveTest.cpp finds the failure by this prefix and expects the exit code 1.
int report(const std::exception& failure) {
  std::cerr << "tovra-drive: " << failure.what() << '\n';
  return 1;
}

}  // namespace

int main(int argc, char** argv) try {
  driver::Player::Run run{.setup = {}, .screenshots = ".", .commandLine = {argv, argv + argc}};
  std::string script;
  std::uint32_t monkeySteps = 0;
  std::string handover;

  CLI::App app("Plays Tovra with no window, on a virtual clock. tests/play/README.md has the commands.", "tovra-drive");
  run.setup.host.addTo(app);
  app.add_option("--seed", run.setup.seed, "For the chance of the game and of the practice server")->type_name("N");
  app.add_option("--out", run.screenshots, "Where screenshots go")->type_name("DIR");
  app.add_flag("--lenient", run.setup.lenient, "Go on after an assertion or a missing resource");
  app.add_flag("--verbose", run.setup.verbose, "Show the game's log");
  CLI::Option_group* task = app.add_option_group("Task");
  task->add_option("script", script, "The script to play");
  task->add_option("--monkey", monkeySteps, "Play at random instead")->type_name("STEPS");
  // Exactly one of the two: a script or `--monkey`.
  task->require_option(1);
  app.add_option("--resume", handover)->group("");
  if (const std::optional<int> exitCode = desktop::parseCommandLine(app, argc, argv)) return *exitCode;
  // Leaves the command line as it was without `--resume` and its value. They must be the last two
  // arguments, as separate words.
  if (!handover.empty()) run.commandLine.resize(run.commandLine.size() - 2);

  // Declared before the player, so it is destroyed after it, when nothing of the player's is left
  // to use the folder.
  const ScratchFolder scratch(!handover.empty());
  if (run.setup.host.dataDir.empty()) run.setup.host.dataDir = scratch.path;
  // Before the first command, which would otherwise be named as the one at fault.
  desktop::Host::useFolders(run.setup.host);

  // Random play is a script of one command, so both take the same path through the player.
  const driver::Command monkey{"--monkey", {"monkey", std::to_string(monkeySteps)}};
  driver::Player player(std::move(run), script.empty() ? std::vector{monkey} : driver::readScript(script));
  if (!handover.empty()) player.resumeFrom(handover);
  // Caught here and not only by the handler of `main`, which runs when the player is already
  // destroyed and could not explain anything.
  try {
    player.play();
  } catch (const desktop::Failure& failure) {
    player.explain(std::cerr);
    return report(failure);
  }
  return 0;
} catch (const std::exception& failure) {
  return report(failure);
}
