// Kills the game at random moments of play against a server of its own process. TOVRA_KILLS says how often.

#include <gmock/gmock.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include "support/Process.h"
#include "support/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

/// The player carries a builder's hut from stop to stop along a strip of open land.
constexpr int kStops = 5;

std::string stop(int number) { return "cell:" + std::to_string(36 + 4 * (number % kStops)) + ",6"; }

/// Ends with a line of output, by which time the move has been saved.
std::string carryHut(const std::string& from, const std::string& to) {
  return "tap " + from + "\ndrag " + from + ' ' + to + " 0.05\nexpect at:" + to + " 20201\nprint 1\n";
}

/// The wait lets the requests that follow a login through: lost, they would put a box over the base.
const std::string kStart = "wait-for MainUI\nwait 1\nlook-at cell:44,9\n";
const std::string kIdle = "wait 1000000\n";

class Kills : public testing::Test {
 protected:
  support::Process launch(const std::string& script) {
    folder_.write("play.script", script);
    return support::Process({TOVRA_DRIVE_PROGRAM, "--server", "127.0.0.1:" + std::to_string(server_.httpPort),
                             "--chat-port", std::to_string(server_.chatPort), "--data-dir", folder_.path() / "game",
                             folder_.path() / "play.script"});
  }

  /// Plays a script that never ends, and returns the number of lines that it had printed by the kill.
  int playAndKill(const std::string& script, Seconds within) {
    support::Process game = launch(script + kIdle);
    std::this_thread::sleep_for(within * std::uniform_real_distribution()(random_));
    game.kill();
    EXPECT_EQ(game.wait(), -SIGKILL) << "the game ended by itself";
    int lines = 0;
    while (game.readLine()) ++lines;
    return lines;
  }

  struct Sighting {
    std::string player;
    int hutAt = -1;
  };

  Sighting startAndLook() {
    std::string script = kStart + "print game:uid";
    for (int number = 0; number < kStops; ++number) script += " at:" + stop(number);
    support::Process game = launch(script);
    Sighting seen{game.readLine().value_or("")};
    for (int number = 0; number < kStops; ++number) {
      if (game.readLine().value_or("").ends_with("= 20201")) seen.hutAt = number;
    }
    EXPECT_EQ(game.wait(), 0) << "the game did not reach the base";
    return seen;
  }

  bool hasSavedActions() const { return !folder_.read("game/normal.msg").empty(); }

  std::mt19937 random_{std::random_device()()};

 private:
  support::TempDir folder_;
  support::ServerProcess server_{TOVRA_SERVER_PROGRAM, folder_.path() / "server.db", "veteran"};
};

TEST_F(Kills, TheSamePlayerComesBackAndNoSavedActionIsLost) {
  const char* wanted = std::getenv("TOVRA_KILLS");
  const int kills = wanted ? std::stoi(wanted) : 12;
  ASSERT_EQ(launch(kStart + carryHut("cell:42,12", stop(0)) + "wait 1").wait(), 0);
  const auto began = Clock::now();
  Sighting last = startAndLook();
  const Seconds startTime = Clock::now() - began;

  int withSavedActions = 0;
  for (int kill = 0; kill < kills && !HasFailure(); ++kill) {
    const bool losesNetwork = kill % 2 == 0;
    const int moves = losesNetwork ? 1 + static_cast<int>(random_() % 4) : 2000;
    std::string script = kStart;
    for (int move = 0; move < moves; ++move) {
      if (losesNetwork && move + 1 == moves) script += "network down\n";
      script += carryHut(stop(last.hutAt + move), stop(last.hutAt + move + 1));
    }
    const int done = playAndKill(script, 3 * startTime);
    if (hasSavedActions()) {
      ++withSavedActions;
      playAndKill("", startTime);  // Perhaps while it sends them again.
    }

    // The move that was under way may have been saved too.
    const Sighting now = startAndLook();
    EXPECT_EQ(now.player, last.player);
    EXPECT_THAT(now.hutAt,
                testing::AnyOf((last.hutAt + done) % kStops, (last.hutAt + std::min(done + 1, moves)) % kStops));
    last = now;
  }
  std::cout << withSavedActions << " of " << kills << " kills left saved actions\n";
}

}  // namespace
