#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "server/PracticeServer.h"

namespace CLI {
class App;
}

namespace desktop {

/// Why a program cannot go on, as one line for its user.
struct Failure : std::runtime_error {
  using runtime_error::runtime_error;
};

/// The flags that `tovra` and `tovra-drive` share.
struct Options {
  std::string server;  ///< HOST:PORT; empty for the practice server in this process.
  std::optional<std::uint16_t> chatPort;
  std::filesystem::path dataDir;  ///< Empty for the program's own default.
  std::filesystem::path content;
  int width = 960;
  int height = 640;
  server::Preset preset = server::Preset::New;

  void addTo(CLI::App& app);
};

/// The content that the build leaves beside the folder of the programs.
std::filesystem::path builtContent();

/// "new" or "veteran".
std::optional<server::Preset> presetNamed(std::string_view name);

/// Parses the command line. Gives the exit code when the program is to end at once: after its help, or after one line
/// on what is wrong.
std::optional<int> parseCommandLine(CLI::App& app, int argc, char** argv);

}  // namespace desktop
