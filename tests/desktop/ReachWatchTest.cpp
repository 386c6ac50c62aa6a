/*
 * Checks when the watch on the network tells the player that the server cannot be reached. The
 * watch wraps a transport that holds back each request, so the test decides the order of outcomes
 * and whether the watch is still alive when they arrive.
 */
#include <gmock/gmock.h>

#include <memory>
#include <sstream>
#include <vector>

#include "desktop/host/ReachWatch.h"

namespace {

/// Keeps each request until the test ends it.
struct HeldNetwork : engine::Transport {
  void fetch(engine::HttpCall, std::function<void(engine::HttpOutcome)> done) override {
    held.push_back(std::move(done));
  }
  std::unique_ptr<engine::SocketLink> connect(const std::string&, engine::SocketEvents) override { return nullptr; }

  std::vector<std::function<void(engine::HttpOutcome)>> held;
};

// Status 0 stands for no answer at all. A 500 is still an answer, so it silences the watch just as
// a 200 does.
const engine::HttpOutcome kNobody{0, "", "refused"};
const engine::HttpOutcome kAnswer{200, "{}", ""};
const engine::HttpOutcome kServerError{500, "", ""};

TEST(ReachWatch, SpeaksOnceAndOnlyOfAServerThatNeverAnswered) {
  const struct {
    std::vector<engine::HttpOutcome> outcomes;
    bool watched;
    bool endedFirst;
    int lines;
  } cases[] = {
      {{kNobody}, true, false, 1},
      {{kNobody, kNobody, kAnswer, kNobody}, true, false, 1},
      {{kAnswer, kNobody}, true, false, 0},
      {{kServerError, kNobody}, true, false, 0},
      {{kNobody}, false, false, 0},
      // Closing the game fails what is under way; that says nothing of the server.
      {{kNobody}, true, true, 0},
  };
  for (const auto& [outcomes, watched, endedFirst, lines] : cases) {
    HeldNetwork network;
    std::ostringstream terminal;
    auto watch = std::make_unique<desktop::ReachWatch>(network, "tovra", terminal);
    if (watched) watch->watch("games.example.org:8000");
    int finished = 0;
    // All requests are under way before the first one ends, and held[i] belongs to the i-th of
    // them.
    for (std::size_t i = 0; i < outcomes.size(); ++i) watch->fetch({}, [&](const engine::HttpOutcome&) { ++finished; });
    // The network and the terminal outlive the watch, so outcomes can still come in after it is
    // gone.
    if (endedFirst) watch.reset();
    for (std::size_t i = 0; i < outcomes.size(); ++i) network.held[i](outcomes[i]);

    // Every caller gets its outcome, even when the watch was destroyed first.
    EXPECT_EQ(finished, static_cast<int>(outcomes.size()));
    const std::string said = terminal.str();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), lines) << said;
    if (lines > 0) {
      EXPECT_EQ(said,
                "tovra: cannot reach the server at games.example.org:8000 (refused); the game waits for it, as a phone "
                "does, and tries again at each OK\n");
    }
  }
}

}  // namespace
