#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/targets/Practice.h"
#include "support/EngineTest.h"

namespace fuzz {

/// The whole game on the built content, without a renderer. README.md lists the lines that it plays.
class Game : private support::EngineRig {
 public:
  /// Starts the game, and runs it until it has passed the version check and waits for its login.
  explicit Game(const std::filesystem::path& content);

  /// Has the game start over as after a long absence, up to the same point.
  void restart();
  /// Lets the server answer, until the base is shown.
  void logIn();
  /// Plays the lines. The game's requests get empty answers, so it hears only the replies among them.
  void play(std::string_view lines);
  /// Plays the lines with the server answering, and returns them with its replies in between. A step that names
  /// something that is not on the screen is thrown when `strict`, and skipped otherwise.
  std::string playServed(std::string_view lines, bool strict);

 private:
  void passVersionCheck();
  bool step(std::string_view line);
  bool tap(std::string_view place);
  void pressButton(int number);
  void wait(int ms);
  void stayAway(int seconds);
  void hear(std::string_view message);
  void receive(std::string body);
  void receiveBatch(const std::vector<std::string>& replies);

  /// Moves the game's requests to `unserved_`, giving each an empty answer.
  void takeRequests();
  /// Has the server answer `unserved_`, and returns the replies as lines. It is asked only once for each kind of
  /// request, so that no input changes it for the next.
  std::string serve();

  Practice server_;
  std::vector<engine::HttpCall> unserved_;
  std::map<std::string, std::vector<std::string>> answers_;
  int framesLeft_ = 0;
};

}  // namespace fuzz
