#pragma once

#include <memory>

#include "driver/Script.h"
#include "driver/Stage.h"
#include "driver/Values.h"

namespace driver {

/// Carries out a script.
///
/// The game's singletons live as long as its process, so to restart the game the driver replaces itself with a new
/// process that takes up the script where this one left off. To the game and its server that is a kill.
class Player {
 public:
  struct Run {
    Stage::Setup setup;  ///< Its data folder is the root: players other than the first get folders inside it.
    std::filesystem::path screenshots;
    std::vector<std::string> commandLine;  ///< With which to start the next process.
  };

  Player(Run run, std::vector<Command> script);

  /// Takes over from the process that wrote this file.
  void resumeFrom(const std::filesystem::path& handover);
  /// Throws `desktop::Failure`, naming the line.
  void play();
  /// Goes on with another script in the same game.
  void play(std::vector<Command> script);
  /// The game, launched when first needed.
  Stage& stage();
  /// What is on the screen and the end of the log, to go with a failure.
  void explain(std::ostream& out) const;

 private:
  using Arguments = std::span<const std::string>;
  struct Verb;

  static const Verb& verbOf(const Command& command);
  engine::Point touchable(const std::string& place);
  void await(const std::function<bool()>& condition, float seconds);

  void wait(Arguments arguments);
  void waitFor(Arguments arguments);
  void waitGone(Arguments arguments);
  void waitUntil(Arguments arguments);
  void expect(Arguments arguments);
  void expectShown(Arguments arguments);
  void expectHidden(Arguments arguments);
  void let(Arguments arguments);
  void tap(Arguments arguments);
  void tapIfShown(Arguments arguments);
  void hold(Arguments arguments);
  void drag(Arguments arguments);
  void pinch(Arguments arguments);
  void finger(Arguments arguments);
  void lookAt(Arguments arguments);
  void type(Arguments arguments);
  void search(Arguments arguments);
  void back(Arguments arguments);
  void pause(Arguments arguments);
  void loseContext(Arguments arguments);
  void network(Arguments arguments);
  void preset(Arguments arguments);
  void player(Arguments arguments);
  void restart(Arguments arguments);
  void followTutorial(Arguments arguments);
  void monkey(Arguments arguments);
  void wayHome(Arguments arguments);
  void quit(Arguments arguments);
  void screenshot(Arguments arguments);
  void print(Arguments arguments);

  Run run_;
  std::vector<Command> script_;
  std::size_t next_ = 0;
  std::string player_;
  Variables variables_;
  std::unique_ptr<Stage> stage_;
};

}  // namespace driver
