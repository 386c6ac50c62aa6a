/*
 * Turns the command line into an Options. addTo fills in the default content folder and binds each
 * flag to a field, so the object must stay in place until the parse is over: CLI11 writes through
 * those references, and the lambdas hold its address. parseCommandLine runs the parse and turns a
 * failure into an exit code.
 */
#include "desktop/host/Options.h"

#include <CLI/CLI.hpp>
#include <regex>

#include "helpers/Settings.h"

namespace desktop {
namespace {

constexpr int kSmallestSide = 200;
constexpr int kLargestSide = 4096;

// Returns an empty string for a good address, as CLI11 expects of a check. The pattern allows five
// digits at most, so stoi cannot overflow; 65535 passes, while 65536 and 0 do not.
std::string checkServer(const std::string& address) {
  std::smatch parts;
  const bool good = std::regex_match(address, parts, std::regex("[A-Za-z0-9.-]+:([1-9][0-9]{0,4})"));
  return good && std::stoi(parts[1]) <= UINT16_MAX ? "" : "expected HOST:PORT, not " + address;
}

}  // namespace

std::filesystem::path builtContent() {
  std::error_code ignored;
  // Goes up twice from the program: /x/build/bin/tovra gives /x/build/content. If the link cannot
  // be read, the result is the relative path "content".
  return std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path().parent_path() / "content";
}

void Options::addTo(CLI::App& app) {
  content = builtContent();

  const auto readSize = [this](const std::string& text) {
    std::smatch sides;
    const bool good = std::regex_match(text, sides, std::regex("([0-9]{1,4})x([0-9]{1,4})"));
    // Text that does not match sets both sides to 0, so the range check below refuses it too.
    width = good ? std::stoi(sides[1]) : 0;
    height = good ? std::stoi(sides[2]) : 0;
    if (std::min(width, height) < kSmallestSide || std::max(width, height) > kLargestSide) {
      throw CLI::ValidationError("--size", "expected WxH with sides of 200 to 4096, not " + text);
    }
  };
  const auto readPreset = [this](const std::string& name) {
    const std::optional<server::Preset> named = presetNamed(name);
    if (!named) throw CLI::ValidationError("--preset", "expected new or veteran, not " + name);
    preset = *named;
  };

  app.add_option("--server", server, "Play on this server instead of the built-in practice server")
      ->type_name("HOST:PORT")
      ->check(CLI::Validator(checkServer, ""));
  app.add_option("--chat-port", chatPort,
                 "The port of the clan and chat socket. With --server, the --chat-port that tovra-server was given (" +
                     std::to_string(settings().chatPort) + " when it was given none); without, the built-in server's")
      ->type_name("N");
  app.add_option("--data-dir", dataDir,
                 "Where the player's state and the log are kept; tovra has a folder of $XDG_DATA_HOME/tovra for each "
                 "server and preset")
      ->type_name("DIR");
  app.add_option("--content", content, "The built tables, layouts, art and sounds")->type_name("DIR");
  app.add_option_function<std::string>("--size", readSize, "The screen in pixels (960x640)")->type_name("WxH");
  app.add_option_function<std::string>(
         "--preset", readPreset, "What the practice server gives a new player; a --data-dir that holds one keeps him")
      ->type_name("new|veteran");
}

std::optional<server::Preset> presetNamed(std::string_view name) {
  if (name == "new") return server::Preset::New;
  if (name == "veteran") return server::Preset::Veteran;
  return std::nullopt;
}

std::optional<int> parseCommandLine(CLI::App& app, int argc, char** argv) {
  app.failure_message(
      [](const CLI::App* failed, const CLI::Error& error) { return failed->get_name() + ": " + error.what() + '\n'; });
  try {
    app.parse(argc, argv);
    return std::nullopt;
  } catch (const CLI::ParseError& error) {
    // Help comes as a ParseError as well, with exit code 0; all other codes become 2.
    return app.exit(error) == 0 ? 0 : 2;
  }
}

}  // namespace desktop
