/*
 * Runs a script of commands against the game: play() takes each command in turn, verbOf() finds
 * its row in a table and checks the argument count, and the member named there gets the remaining
 * words. The game itself is built by stage() at first need, so commands before that can still
 * change the setup it starts with. A restart replaces the whole process: restart() writes the
 * script position, clock, network state, preset, player and variables to a file, and resumeFrom()
 * reads them back. Whatever a long command must remember across restarts therefore lives in
 * variables_.
 */
#include "driver/Player.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <iostream>

#include "GameWorld.h"
#include "driver/Locator.h"
#include "driver/MoneyAudit.h"
#include "driver/Monkey.h"
#include "driver/Pupil.h"
#include "engine/Engine.h"
#include "kesh/net/HttpClient.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/WorldSceneNode.h"

namespace driver {
namespace {

using desktop::Failure;
using engine::Point;

constexpr float kPatience = 60;
// Serves as the upper limit for commands that take a list of words.
constexpr std::size_t kAnyNumber = 99;

float numberOr(std::span<const std::string> arguments, std::size_t index, float fallback) {
  return index < arguments.size() ? toNumber(arguments[index]) : fallback;
}

/// `lose:S`, `slow:S` or `fail`.
WatchedNetwork::Outcome outcomeNamed(std::string_view word) {
  using Outcome = WatchedNetwork::Outcome;
  // The colon belongs to the stem, so what follows it is the number alone: "slow:3" gives Slow
  // with 3 seconds.
  constexpr std::pair<std::string_view, Outcome::Kind> kTimed[] = {{"lose:", Outcome::Lose}, {"slow:", Outcome::Slow}};
  if (word == "fail") return {Outcome::Fail, 0};
  for (const auto& [stem, kind] : kTimed) {
    if (!word.starts_with(stem)) continue;
    const float seconds = toNumber(word.substr(stem.size()));
    // Written as a negation so that NaN is refused too; a test for seconds < 0 would let it
    // through.
    if (!(seconds >= 0)) throw Failure("expected seconds after " + std::string(stem));
    return {kind, seconds};
  }
  throw Failure("expected lose:S, slow:S or fail, not " + std::string(word));
}

}  // namespace

// The argument counts leave out the command word itself.
struct Player::Verb {
  std::string_view name;
  std::size_t fewestArguments;
  std::size_t mostArguments;
  void (Player::*carryOut)(Arguments);
};

// Needs at least one word in the command. The reference returned points into a static table and
// stays valid.
const Player::Verb& Player::verbOf(const Command& command) {
  static constexpr Verb kVerbs[] = {
      {"wait", 1, 1, &Player::wait},
      {"wait-for", 1, 2, &Player::waitFor},
      {"wait-gone", 1, 2, &Player::waitGone},
      {"wait-until", 2, kAnyNumber, &Player::waitUntil},
      {"expect", 2, kAnyNumber, &Player::expect},
      {"expect-shown", 1, 1, &Player::expectShown},
      {"expect-hidden", 1, 1, &Player::expectHidden},
      {"let", 2, kAnyNumber, &Player::let},
      {"tap", 1, 2, &Player::tap},
      {"tap-if-shown", 1, 1, &Player::tapIfShown},
      {"hold", 2, 2, &Player::hold},
      {"drag", 2, 3, &Player::drag},
      {"pinch", 1, 2, &Player::pinch},
      {"finger", 2, 3, &Player::finger},
      {"look-at", 1, 1, &Player::lookAt},
      {"type", 1, 1, &Player::type},
      {"search", 0, 0, &Player::search},
      {"back", 0, 0, &Player::back},
      {"pause", 1, 1, &Player::pause},
      {"lose-context", 0, 0, &Player::loseContext},
      {"network", 1, kAnyNumber, &Player::network},
      {"preset", 1, 1, &Player::preset},
      {"player", 1, 2, &Player::player},
      {"restart", 0, 1, &Player::restart},
      {"follow-tutorial", 0, 2, &Player::followTutorial},
      {"monkey", 1, 1, &Player::monkey},
      {"drill-barracks", 1, 1, &Player::drillBarracks},
      {"way-home", 0, 0, &Player::wayHome},
      {"quit", 0, 0, &Player::quit},
      {"screenshot", 1, 1, &Player::screenshot},
      {"print", 0, kAnyNumber, &Player::print},
  };
  const auto verb = std::ranges::find(kVerbs, command.words[0], &Verb::name);
  if (verb == std::end(kVerbs)) throw Failure(command.origin + ": there is no command " + command.words[0]);
  // "tap X 3" has three words and so two arguments, the most that tap takes.
  const std::size_t count = command.words.size() - 1;
  if (count < verb->fewestArguments || count > verb->mostArguments) {
    throw Failure(command.origin + ": wrong number of arguments for " + command.words[0]);
  }
  return *verb;
}

// Looks up each command just for the check, so a misspelt word or a wrong argument count fails
// before the game is started.
Player::Player(Run run, std::vector<Command> script) : run_(std::move(run)), script_(std::move(script)) {
  for (const Command& command : script_) verbOf(command);
}

// Must read the fields in the order in which restart() writes them. Values and the player are
// quoted and may hold spaces; variable names are written bare, so they must not.
void Player::resumeFrom(const std::filesystem::path& handover) {
  std::ifstream in(handover);
  int preset = 0;
  in >> next_ >> run_.setup.clockMs >> run_.setup.networkDown >> preset >> std::quoted(player_);
  if (!in) throw Failure("cannot read " + handover.string());
  run_.setup.host.preset = static_cast<server::Preset>(preset);
  for (std::string name; in >> name;) in >> std::quoted(variables_[name]);
}

void Player::play() {
  while (next_ < script_.size()) {
    // The position moves on before the command runs, so a restart inside it hands over the command
    // that follows. A command that wants to be taken up again after a restart steps next_ back
    // first.
    const Command& command = script_[next_++];
    try {
      (this->*verbOf(command).carryOut)(std::span(command.words).subspan(1));
    } catch (const std::exception& failure) {
      throw Failure(command.origin + ": " + command.words[0] + ": " + failure.what());
    }
  }
}

// Starts at the first command of the new script but keeps the running game and the variables.
// These commands are checked as their turn comes, not beforehand.
void Player::play(std::vector<Command> script) {
  script_ = std::move(script);
  next_ = 0;
  play();
}

void Player::explain(std::ostream& out) const {
  constexpr std::size_t kLogLines = 12;
  if (!stage_) return;
  out << "On the screen:\n";
  printScreen(out);
  out << "The end of the log:\n";
  const std::vector<std::string> log = stage_->log();
  // last() must not be asked for more lines than there are, hence the minimum.
  for (const std::string& line : std::span(log).last(std::min(log.size(), kLogLines)))
    out << line.substr(0, 200) << '\n';
}

// Builds the game on the first call and returns the same one afterwards. The changes go into a
// copy of the setup, so run_ keeps the plain data directory, which restart() needs.
Stage& Player::stage() {
  if (stage_) return *stage_;
  Stage::Setup setup = run_.setup;
  // Taken before the player is appended to the directory, so players share one database: with "d"
  // and player "ann" the database is d/practice.db and the data directory d/ann.
  setup.database = setup.host.dataDir / "practice.db";
  setup.host.dataDir /= player_;
  // Looks ahead from the current command, which is at next_ - 1 because play() has already moved
  // on, to the next restart or player. Rendering is switched on if a command in that stretch needs
  // it; what comes later is for the next process to decide.
  for (const Command& command : std::span(script_).subspan(next_ - 1)) {
    const std::string& verb = command.words[0];
    if (verb == "restart" || verb == "player") break;
    setup.rendered |= verb == "screenshot" || verb == "lose-context";
  }
  stage_ = std::make_unique<Stage>(setup);
  stage_->frame();
  return *stage_;
}

// The game must be there before a place can be located, hence the call whose result is dropped.
Point Player::touchable(const std::string& place) {
  stage();
  const Point point = locate(place);
  if (!isOnScreen(point)) throw Failure(place + " lies off the screen");
  return point;
}

void Player::await(const std::function<bool()>& condition, float seconds) {
  if (!stage().waitUntil(condition, seconds))
    throw Failure("not within " + std::to_string(std::lround(seconds)) + " s");
}

void Player::wait(Arguments arguments) { stage().wait(toNumber(arguments[0])); }

void Player::waitFor(Arguments arguments) {
  await([&] { return !findNodes(arguments[0]).empty(); }, numberOr(arguments, 1, kPatience));
}

void Player::waitGone(Arguments arguments) {
  await([&] { return findNodes(arguments[0]).empty(); }, numberOr(arguments, 1, kPatience));
}

// A condition that cannot be evaluated counts as not yet true. When time runs out, expect()
// evaluates it once more without that leniency, so the failure tells the value found or what was
// wrong.
void Player::waitUntil(Arguments arguments) {
  const auto holds = [&] {
    try {
      return compare(arguments, stage(), variables_).holds;
    } catch (const Failure&) {
      return false;  // What it names may yet appear; if not, `expect` says so.
    }
  };
  if (!stage().waitUntil(holds, kPatience)) expect(arguments);
}

void Player::expect(Arguments arguments) {
  const Verdict verdict = compare(arguments, stage(), variables_);
  if (!verdict.holds) throw Failure("found " + verdict.found);
}

void Player::expectShown(Arguments arguments) {
  stage();
  findNode(arguments[0]);
}

void Player::expectHidden(Arguments arguments) {
  stage();
  if (!findNodes(arguments[0]).empty()) throw Failure(arguments[0] + " is shown");
}

void Player::let(Arguments arguments) {
  // The right side is evaluated first, so an expression that fails adds no empty variable.
  variables_[arguments[0]] = evaluate(arguments.subspan(1), stage(), variables_);
}

void Player::tap(Arguments arguments) {
  // The count is rounded, and zero or less taps nothing. The place is located anew for each tap,
  // so a target that moves after the first is still hit.
  for (auto times = std::lround(numberOr(arguments, 1, 1)); times > 0; --times) {
    stage().press(touchable(arguments[0]), 2 * Stage::kFrame);
  }
}

void Player::tapIfShown(Arguments arguments) {
  stage();
  if (!findNodes(arguments[0]).empty()) tap(arguments);
}

void Player::hold(Arguments arguments) { stage().press(touchable(arguments[0]), toNumber(arguments[1])); }

void Player::drag(Arguments arguments) {
  constexpr float kUsualSeconds = 0.25f;
  const Point from = touchable(arguments[0]);
  // Only the start has to lie on the screen; the drag may end beyond its edge.
  stage().drag(from, locate(arguments[1]), numberOr(arguments, 2, kUsualSeconds));
}

void Player::pinch(Arguments arguments) {
  stage().pinch(touchable(arguments.size() > 1 ? arguments[1] : "50%,50%"), toNumber(arguments[0]));
}

void Player::finger(Arguments arguments) {
  using enum engine::TouchPhase;
  static const std::map<std::string, engine::TouchPhase> kPhases = {
      {"down", Began}, {"move", Moved}, {"up", Ended}, {"cancel", Cancelled}};
  if (!kPhases.contains(arguments[0])) throw Failure("expected down, move, up or cancel");
  // The finger's number defaults to 0. Giving other numbers lets a script hold several fingers
  // down across commands.
  stage().touch(kPhases.at(arguments[0]), {{static_cast<int>(numberOr(arguments, 2, 0)), touchable(arguments[1])}});
}

void Player::lookAt(Arguments arguments) {
  stage();
  kesh::PlayerScene* scene = kesh::PlayerScene::getSingleton();
  // Turns a screen position into one relative to the world node: a target at 500,300 with the node
  // at -200,-100 gives 700,400.
  const Point center = locate(arguments[0]) - scene->worldNode->getPosition();
  scene->setCenterPos(center.x, center.y);
  stage().frame();
}

void Player::type(Arguments arguments) { stage().type(evaluate(arguments, stage(), variables_)); }

void Player::search(Arguments) {
  stage();
  if (!GameWorld::current()) throw Failure("the game scene is not running");
  kesh::LogicInfo::getSingleton()->findAttackUser();
  GameWorld::current()->showChgScene(COVER_SEARCH);
  stage().frame();
}

void Player::back(Arguments) { stage().backKey(); }

void Player::pause(Arguments arguments) { stage().stayAway(toNumber(arguments[0])); }

void Player::loseContext(Arguments) { stage().loseContext(); }

void Player::network(Arguments arguments) {
  if (arguments[0] == "next") {
    if (arguments.size() == 1) throw Failure("expected the outcomes of the next attempts");
    std::vector<WatchedNetwork::Outcome> outcomes;
    // The words are converted before the network is told anything, so one bad word leaves it
    // unchanged. "next fail slow:3" gives two outcomes, Fail and then Slow with 3 seconds.
    std::ranges::transform(arguments.subspan(1), std::back_inserter(outcomes), outcomeNamed);
    // A restart starts without those that are left.
    return stage().network().endNextAttempts(outcomes);
  }
  if (arguments.size() != 1 || (arguments[0] != "up" && arguments[0] != "down")) {
    throw Failure("expected up, down or next");
  }
  run_.setup.networkDown = arguments[0] == "down";
  // Asks for stage_ rather than stage(), so that setting the network does not start the game. The
  // value kept in run_ reaches a game built later and goes along through a restart.
  if (stage_) stage_->network().setDown(run_.setup.networkDown);
}

void Player::preset(Arguments arguments) {
  const std::optional<server::Preset> preset = desktop::presetNamed(arguments[0]);
  if (!preset) throw Failure("expected new or veteran");
  // A running game is not touched; the preset counts when the next one is built.
  run_.setup.host.preset = *preset;
}

void Player::player(Arguments arguments) {
  // Set before the restart, which writes the player into the handover file.
  player_ = arguments[0];
  restart(arguments.subspan(1));
}

void Player::restart(Arguments arguments) {
  // Seconds away become milliseconds on the game's clock: 2.5 gives 2500, and without an argument
  // it is 1000.
  const std::int64_t awayMs = std::llround(numberOr(arguments, 0, 1) * 1000.0);
  // With no game running there is nothing to end, so moving the clock is enough and the script
  // goes on in this process.
  if (!stage_) {
    run_.setup.clockMs += awayMs;
    return;
  }

  const std::filesystem::path handover = run_.setup.host.dataDir / "script-state";
  std::ofstream out(handover);
  out << next_ << ' ' << stage_->clock().nowMs() + awayMs << ' ' << run_.setup.networkDown << ' '
      << static_cast<int>(run_.setup.host.preset) << ' ' << std::quoted(player_) << '\n';
  for (const auto& [name, value] : variables_) out << name << ' ' << std::quoted(value) << '\n';
  // Closed by hand because execv runs no destructors, and text still in the buffer would be lost.
  // The flush of std::cout below has the same reason.
  out.close();

  std::vector<std::string> words = run_.commandLine;
  words.insert(words.end(), {"--resume", handover});
  // execv wants an array of pointers that ends in null. They point into the strings of words,
  // which must not change from here on.
  std::vector<char*> pointers;
  std::ranges::transform(words, std::back_inserter(pointers), [](std::string& word) { return word.data(); });
  pointers.push_back(nullptr);
  std::cout.flush();
  // Keeps open files and sockets from leaking into the new process. They are marked to close on
  // exec, not closed at once, so this process still has them if execv fails.
  close_range(STDERR_FILENO + 1, ~0u, CLOSE_RANGE_CLOEXEC);
  // Runs the same program again in this process and returns only on failure, so callers need not
  // expect restart() to come back once a game is running.
  execv("/proc/self/exe", pointers.data());
  throw Failure("cannot start the driver again");
}

// Without a goal it plays the tutorial to its end, with a position it stops there, and with
// "killed" it restarts the game once at each position it comes to.
void Player::followTutorial(Arguments arguments) {
  const std::string goal = arguments.empty() ? "" : arguments[0];
  Pupil pupil(stage());
  while (!pupil.hasFinished() && pupil.position() != goal) {
    std::string& killedAt = variables_["tutorial-kills"];
    // The brackets keep one position from being found inside another: "(1,2)" does not occur in
    // "(11,2)".
    if (const std::string here = '(' + pupil.position() + ')';
        goal == "killed" && killedAt.find(here) == killedAt.npos) {
      // Noted before the restart so that the handover carries it; otherwise the next process would
      // restart at this same position again and again.
      killedAt += here;
      --next_;  // The next process takes this command up again.
      restart(arguments.subspan(1));
    }
    if (run_.setup.verbose) std::cout << "The tutorial is at " << pupil.position() << std::endl;
    pupil.doAsAsked();
  }
  // A goal with a comma is a position and must have been reached. "killed" and the empty goal have
  // none and are met when the tutorial ends.
  if (goal.find(',') != goal.npos && pupil.position() != goal) throw Failure("the tutorial never came to " + goal);
  // Lets a later follow-tutorial with "killed" begin with no positions noted.
  variables_.erase("tutorial-kills");
}

void Player::monkey(Arguments arguments) {
  const auto steps = static_cast<std::uint32_t>(std::stoul(arguments[0]));
  // Holds the number of steps begun, as text, so that the count survives a restart. Empty means
  // that the command is starting afresh.
  std::string& done = variables_["monkey-steps"];
  std::string& seen = variables_["monkey-forms"];
  if (done.empty()) std::cout << "The monkey takes " << steps << " steps with --seed " << run_.setup.seed << std::endl;

  Monkey monkey(stage(), run_.setup.seed);
  // Checks what an earlier process noted before it restarted in the midst of this command.
  checkMoneyAfterNewStart();
  // A step can pay, and then start the game anew by itself: a tap that confirms a building can be followed, in the
  // same step, by one on the OK of "Disconnected". What counts then is the game as it stood at its base just before.
  struct AtBase {
    Holdings had;
    std::string unsettled;
  } lastAtBase;
  stage().watchBeforeEachMove([&lastAtBase] {
    if (GameWorld::current()) lastAtBase = {Holdings::ofGame(), whyUnsettled(Ending::ByTheGame)};
  });
  // The watcher refers to lastAtBase, so it must be gone before that variable is. Declared later,
  // this is destroyed first, also when an exception leaves the function.
  const struct Unwatch {
    Stage& stage;
    ~Unwatch() { stage.watchBeforeEachMove({}); }
  } unwatch{stage()};
  // The leading zero lets an empty text parse as 0 and changes nothing otherwise: "17" becomes
  // "017", which std::stoul reads in base ten as 17.
  for (auto step = static_cast<std::uint32_t>(std::stoul('0' + done)); step < steps; ++step) {
    // Stored before the step is taken, so a step that ends the game is not repeated: if step 4
    // kills it, the next process goes on with 5.
    done = std::to_string(step + 1);
    // The game's own quit box takes the forms along, so what the game has and what was under way are noted before the
    // step, which ends the game with a kill or the quit box's OK and pays nothing.
    const Holdings had = Holdings::ofGame();
    const std::string unsettled = whyUnsettled(Ending::ByTheGame);
    // Which way the step will end the game is not known yet, so the answer for both endings is
    // taken now.
    const std::string unsettledByKill = whyUnsettled(Ending::Killed);
    const std::string where = whereTheGameIs();
    const bool wasAtBase = GameWorld::current();
    lastAtBase = {had, unsettled};
    try {
      if (!monkey.step(step)) {
        // A game that cannot go on would end again at each restart.
        if (const std::string& fault = engine::director().fault(); !fault.empty()) {
          throw Failure("the game ended for a fault: " + fault);
        }
        // The host is over when the game quit by itself; otherwise the monkey killed it.
        noteMoneyBeforeRestart(had, stage().host().isOver() ? unsettled : unsettledByKill, where);
        --next_;  // The next process takes this command up again.
        restart({});
      }
      // The game has started anew by itself: its boot scene has taken the base's place.
      if (wasAtBase && !GameWorld::current()) {
        // Uses the state from just before the last move at the base, not that from the start of
        // the step, since an earlier move in the same step may have changed the money.
        noteMoneyBeforeRestart(lastAtBase.had, lastAtBase.unsettled, where);
        // As at a restart, the new start finds the network up.
        stage().network().restore();
        checkMoneyAfterNewStart();
      }
    } catch (const Failure& failure) {
      throw Failure("step " + done + " of --seed " + std::to_string(run_.setup.seed) + ": " + failure.what());
    }
    if (!GameWorld::current()) continue;
    for (const engine::Node* form : GameWorld::current()->getChildren()) {
      if (const std::string name = ' ' + classOf(*form); seen.find(name) == std::string::npos) seen += name;
    }
  }
  std::cout << "It has seen" << seen << '\n';
  // A later monkey command then starts from step 0. The forms seen are kept and add up over the
  // script.
  done.clear();
}

// Kept as variables because these cross a restart. An empty unsettled text means that nothing was
// under way, so the money must match exactly.
void Player::noteMoneyBeforeRestart(const Holdings& had, const std::string& unsettled, const std::string& where) {
  variables_["monkey-audit"] = had.toText();
  variables_["monkey-audit-unsettled"] = unsettled;
  variables_["monkey-audit-where"] = where;
}

// After a new start the server holds what the game had before it ended, and the game shows it, once the actions that
// the game left unsent have gone out.
void Player::checkMoneyAfterNewStart() {
  const auto noted = variables_.find("monkey-audit");
  if (noted == variables_.end()) return;
  // Against a server of its own the driver cannot read what that server holds.
  if (!stage().host().practiceServer()) return;
  const std::optional<Holdings> had = Holdings::fromText(noted->second);
  // Erased after its text has been parsed, so each note is checked once and a later start does not
  // compare against old money.
  variables_.erase(noted);
  if (!had) throw Failure("the money noted before the restart cannot be read");
  const kesh::HttpClient& client = *kesh::HttpClient::getSingleton();
  await(
      [&] {
        // Waits until the base is shown uncovered and no traffic or loading is left. Compared any
        // earlier, the game and the server could differ merely because an action was still on its
        // way.
        return GameWorld::current() && findNodes("ChgScene").empty() && !client.hasRequests() && !client.hasReplies() &&
               client.loadState != kesh::HttpClient::LOAD_PENDING &&
               client.loadState != kesh::HttpClient::LOAD_REPLAYING;
      },
      kPatience);
  const Holdings server = Holdings::ofServer(stage());
  const std::string unsettled = variables_["monkey-audit-unsettled"];
  // Whatever the game left unfinished, once it has started anew it shows what the server holds.
  std::string found = differences(Holdings::ofGame(), "the game shows", server, "the server");
  // The money from before the restart is compared only if nothing was under way then; an
  // unfinished action may rightly have changed it.
  if (unsettled.empty()) found += differences(*had, "the game had", server, "the server");
  if (!found.empty()) {
    throw Failure("after the new start that followed step " + variables_["monkey-steps"] + " (" +
                  variables_["monkey-audit-where"] + "):" + found);
  }
}

// Carries out one line as if it stood in the script, with the same check of its arguments. The
// script position stays as it is, so a restart from here goes on with the script's next command.
void Player::perform(const std::string& line) {
  const Command command{"the barracks drill", splitOutsideQuotes(line, ' ')};
  (this->*verbOf(command).carryOut)(std::span(command.words).subspan(1));
}

void Player::wayHome(Arguments) { Monkey(stage(), run_.setup.seed).judge(); }

void Player::quit(Arguments) { stage().host().terminate(); }

void Player::screenshot(Arguments arguments) {
  const std::string png = engine::encodePng(stage().screenshot());
  // The name may contain directories, which are created below. That there is a picture to take
  // depends on stage() having seen this command ahead when it built the game.
  const std::filesystem::path file = run_.screenshots / unquote(arguments[0]);
  std::filesystem::create_directories(file.parent_path());
  if (!engine::replaceFile(file, png)) throw Failure("cannot write " + file.string());
}

void Player::print(Arguments arguments) {
  stage();
  if (arguments.empty()) printScreen(std::cout);
  for (const std::string& value : arguments) {
    // Each argument is evaluated by itself as a span of one word, so "print a b" gives two lines.
    std::cout << value << " = " << evaluate({&value, 1}, stage(), variables_) << std::endl;
  }
}

}  // namespace driver
