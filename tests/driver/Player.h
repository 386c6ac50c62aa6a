#pragma once

#include <functional>
#include <memory>
#include <random>

#include "driver/MoneyAudit.h"
#include "driver/Script.h"
#include "driver/Stage.h"
#include "driver/Values.h"

namespace kesh {
class Building;
}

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
  void drillBarracks(Arguments arguments);
  void wayHome(Arguments arguments);
  /// Keeps the game's money and army, and where it was, for the check after the new start.
  void noteMoneyBeforeRestart(const Holdings& had, const std::string& unsettled, const std::string& where);
  /// Throws unless, after a new start, the server and the game hold the money and the army that were noted.
  void checkMoneyAfterNewStart();
  void quit(Arguments arguments);
  void screenshot(Arguments arguments);
  void print(Arguments arguments);

  // The barracks drill.
  struct DrillMove;
  void drillRestart();
  void drillAnswerTimeOut();
  void drillAwaitBase();
  void drillClaimGift();
  std::int64_t serverNumber(const std::string& name);
  /// Keeps the server's troops and money, from which the checks count.
  void drillRemember();
  /// Throws unless the server's troops and money are what the game has paid, and the game shows that money.
  void drillCheck();
  /// Before the game ends or goes away: keeps the game's army, when it has sent all of it, for the next check.
  void drillSettle(bool everythingSent);
  /// Selects the barracks at that position in the scene's list.
  void drillSelect(int barracks);
  void drillSelect(const kesh::Building& building, const std::string& place);
  void drillOpenForm();
  /// Counts the money that the action spends other than on troops: the gems, or with 3 currencies all of it.
  void drillTally(const std::function<void()>& act, int currencies = 1);
  bool drillQueue(std::mt19937& random);
  bool drillTakeOut(std::mt19937& random);
  bool drillOtherBarracks(std::mt19937& random);
  bool drillWait(std::mt19937& random);
  /// Puts the app into the background for that long, and checks after a new start.
  void drillAway(float seconds);
  bool drillPause(std::mt19937& random);
  bool drillPauseWhileTraining(std::mt19937& random);
  bool drillUpgrade(std::mt19937& random);
  bool drillClose(std::mt19937& random);
  bool drillFinish(std::mt19937& random);
  bool drillResearch(std::mt19937& random);
  /// Opens the laboratory's form; false when the laboratory offers no research now.
  bool drillOpenLab(std::mt19937& random);
  void drillCloseLab();
  bool drillStartResearch(std::mt19937& random);
  bool drillFinishResearch(std::mt19937& random);
  bool drillStore(std::mt19937& random);
  bool drillKill(std::mt19937& random);
  bool drillQuit(std::mt19937& random);
  /// Carries out one line as a script would.
  void perform(const std::string& line);

  Run run_;
  std::vector<Command> script_;
  std::size_t next_ = 0;
  std::string player_;
  Variables variables_;
  std::unique_ptr<Stage> stage_;
};

}  // namespace driver
