#include <gtest/gtest.h>

#include "support/Process.h"
#include "support/TempDir.h"

namespace {

// Unlike the driver's own server this one keeps real time and outlives the games, so a player is offline only because
// the socket of that game has closed.
TEST(SharedServer, OnePlayerRaidsAnotherWhoSeesTheReportAndTakesRevenge) {
  const support::TempDir folder;
  const support::ServerProcess server(TOVRA_SERVER_PROGRAM, folder.path() / "server.db", "veteran");
  support::Process players({TOVRA_DRIVE_PROGRAM, "--server", "127.0.0.1:" + std::to_string(server.httpPort),
                            "--chat-port", std::to_string(server.chatPort), "--data-dir", folder.path() / "games",
                            "--out", folder.path(), TOVRA_SCRIPT});
  EXPECT_EQ(players.wait(), 0);
}

}  // namespace
