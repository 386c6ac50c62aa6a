/*
 * Starts the built programs as a user would from a shell and checks what they print and the exit
 * code they end with. Each test prepares temporary folders, runs a table of flags through run()
 * and compares the text with the expected message. Status 1 stands for a folder, database or port
 * that cannot be used, and 2 for a flag that cannot be parsed. Most faults must also fit in a
 * single line, which is checked by counting newlines.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <string>

#include "server/state/Store.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

struct Said {
  std::string text;
  int status = 0;
};

/// All that a program writes on the terminal, and its exit code. `tovra` stops where it finds no display.
Said run(const std::string& program, const std::string& flags) {
  // The shell splits the flags at spaces, so a path among them must hold none. 2>&1 folds the
  // error stream into the text that is read.
  support::Process process({"/bin/sh", "-c", "SDL_VIDEODRIVER=none " + program + " " + flags + " 2>&1"});
  Said said;
  while (const std::optional<std::string> line = process.readLine()) said.text += *line + '\n';
  // Waits only after reading to the end of the output, so a program that writes a lot cannot block
  // on a full pipe.
  said.status = process.wait();
  return said;
}

std::string saidBy(const std::string& flags) {
  const Said said = run(TOVRA_PROGRAM, flags);
  // Without a display the game cannot go on, so success here would mean that it never got as far
  // as looking for one.
  EXPECT_NE(said.status, 0) << said.text;
  return said.text;
}

TEST(Tovra, WarnsOfAPresetThatCannotCount) {
  const support::TempDir registered;
  const support::TempDir unregistered;
  const support::TempDir fresh;
  // The built-in server makes its database as it starts, and binds the device to a player at its first login.
  server::Store(registered.path() / "practice.db").bind("a device", 1);
  { const server::Store made(unregistered.path() / "practice.db"); }
  // Kept to show later that looking for a bound device does not alter the file.
  const std::string database = registered.read("practice.db");
  const std::string inRegistered = " --data-dir " + registered.path().string();
  const std::string inUnregistered = " --data-dir " + unregistered.path().string();
  const std::string inFresh = " --data-dir " + fresh.path().string();
  const struct {
    std::string flags;
    bool warns;
  } cases[] = {
      {"--preset veteran" + inRegistered, true},
      {"--preset new --server 127.0.0.1:9" + inFresh, true},
      {"--preset veteran" + inUnregistered, false},
      {"--preset veteran" + inFresh, false},
      {inRegistered, false},
  };
  // A preset only counts for a player yet to be made on the built-in server. It is ignored where a
  // device is bound already or where --server names another server, and a database without a bound
  // device brings no warning.
  for (const auto& [flags, warns] : cases) {
    const std::string said = saidBy(flags);
    EXPECT_EQ(said.find("--preset is ignored") != std::string::npos, warns) << flags << ":\n" << said;
    // The run must get past the warning to the display, so a preset that is ignored does not end
    // the game.
    EXPECT_THAT(said, HasSubstr("no display")) << flags;
  }
  EXPECT_EQ(registered.read("practice.db"), database);
  // A write-ahead log beside the database would show that it had been opened for more than
  // reading.
  EXPECT_FALSE(registered.has("practice.db-wal"));
}

TEST(Programs, NameTheFolderFlagAtFaultInOneLine) {
  const support::TempDir folder;
  // A plain file where a folder is expected: it can be neither the data folder itself nor the
  // parent of one.
  folder.write("file", "");
  // This one sheet is enough for the folder to be taken for the content sources instead of the
  // built content.
  folder.write("sources/sheets.csv", "name,form,format,painters\n");
  folder.write("empty/readme", "");
  const std::string file = (folder.path() / "file").string();
  const std::string sources = (folder.path() / "sources").string();
  const std::string empty = (folder.path() / "empty").string();
  const struct {
    std::string program;
    std::string flags;
    std::string says;
  } cases[] = {
      {TOVRA_PROGRAM, "--data-dir " + file, "tovra: --data-dir " + file + " is a file"},
      {TOVRA_PROGRAM, "--data-dir " + file + "/below", "tovra: cannot make or write in --data-dir " + file + "/below"},
      {TOVRA_PROGRAM, "--content " + sources, "the build makes of them, " TOVRA_CONTENT_DIR},
      {TOVRA_PROGRAM, "--content " + empty, "tovra: --content " + empty + " holds no game content"},
      {TOVRA_DRIVE_PROGRAM, "--monkey 5 --data-dir " + file + "/below",
       "tovra-drive: cannot make or write in --data-dir " + file + "/below\n"},
      {TOVRA_DRIVE_PROGRAM, "--monkey 5 --content " + sources, "tovra-drive: --content " + sources + " holds the"},
      {TOVRA_CONTENT_PROGRAM, "--source " + sources + " --out " + file + "/below prune", "tovra-content: "},
  };
  for (const auto& [program, flags, says] : cases) {
    const Said said = run(program, flags);
    // --monkey is passed to the driver in some cases but is not at fault, so the message must not
    // mention it.
    EXPECT_THAT(said.text, AllOf(HasSubstr(says), Not(HasSubstr("--monkey")))) << flags;
    EXPECT_EQ(std::count(said.text.begin(), said.text.end(), '\n'), 1) << flags << ":\n" << said.text;
    EXPECT_EQ(said.status, 1) << flags;
  }
}

TEST(Programs, NameADamagedPracticeDatabaseAndEnd) {
  const support::TempDir folder;
  const std::filesystem::path file = folder.path() / "practice.db";
  {
    server::Store store(file);
    // 300 rows of 400 characters come to some 120 kB, so half of the file still cuts deep into the
    // rows and leaves the start whole.
    for (int64_t id = 1; id <= 300; ++id) store.add({.id = id, .attacker = 1, .detail = std::string(400, '.')});
  }
  // Cut in half, past the pages that hold the schema.
  std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
  const std::string refused = "cannot use the database " + file.string() + ": ";

  // A server that takes the file would listen until it is stopped.
  const Said server = run("timeout 20 " TOVRA_SERVER_PROGRAM, "--port 0 --chat-port 0 --db " + file.string());
  EXPECT_THAT(server.text, testing::StartsWith("tovra-server: " + refused));
  EXPECT_EQ(std::count(server.text.begin(), server.text.end(), '\n'), 1) << server.text;
  EXPECT_EQ(server.status, 1);

  // The driver shows the screen and the log above its last line.
  const Said game = run(TOVRA_DRIVE_PROGRAM, "--monkey 5 --data-dir " + folder.path().string());
  EXPECT_THAT(game.text, HasSubstr("the game ended for a fault: " + refused)) << game.text;
  EXPECT_EQ(game.status, 1);
}

// The numbers lie just outside their ranges: 65536 is one above the highest port, and 61 one above
// the limit of --after.
TEST(Programs, RefuseABadFlagInOneLineAndExitWithTwo) {
  const struct {
    std::string program;
    std::string flags;
    std::string says;
  } cases[] = {
      {TOVRA_PROGRAM, "--frobnicate", "tovra: The following argument was not expected: --frobnicate"},
      {TOVRA_PROGRAM, "--size 1x1", "tovra: --size: expected WxH"},
      {TOVRA_DRIVE_PROGRAM, "--monkey 5 --preset old", "tovra-drive: --preset: expected new or veteran, not old"},
      {TOVRA_SERVER_PROGRAM, "--frobnicate", "tovra-server: The following argument was not expected: --frobnicate"},
      {TOVRA_SERVER_PROGRAM, "--port 65536", "tovra-server: "},
      {TOVRA_SERVER_PROGRAM, "--preset old", "tovra-server: --preset: old not in {new,veteran}"},
      {TOVRA_PREVIEW_PROGRAM, "main_ui shot.png --after 61", "tovra-preview: --after: Value 61 not in range 0 to 60"},
      {TOVRA_CONTENT_PROGRAM, "--frobnicate", "tovra-content: "},
  };
  for (const auto& [program, flags, says] : cases) {
    const Said said = run(program, flags);
    EXPECT_THAT(said.text, HasSubstr(says)) << program << ' ' << flags;
    EXPECT_EQ(std::count(said.text.begin(), said.text.end(), '\n'), 1) << program << ' ' << flags << ":\n" << said.text;
    EXPECT_EQ(said.status, 2) << program << ' ' << flags;
    // Asking for help is no error, so the same program that refuses the flag must end with 0 here.
    EXPECT_EQ(run(program, "--help").status, 0) << program;
  }
}

TEST(Programs, NameABusyPortInOneLine) {
  const support::TempDir folder;
  // Holds both ports until the test ends, as it is destroyed only when the function returns.
  const support::ServerProcess holder(TOVRA_SERVER_PROGRAM, (folder.path() / "holder.db").string());
  const std::string http = std::to_string(holder.httpPort);
  const std::string chat = std::to_string(holder.chatPort);
  // A database of its own, so that the port is the only thing the second server can stumble over.
  const std::string database = " --db " + (folder.path() / "second.db").string();
  const struct {
    std::string program;
    std::string flags;
    std::string says;
  } cases[] = {
      {TOVRA_SERVER_PROGRAM, "--port " + http + database, "tovra-server: cannot listen on 127.0.0.1:" + http},
      {TOVRA_SERVER_PROGRAM, "--port 0 --chat-port " + chat + database, "cannot listen on 127.0.0.1:" + chat},
      {TOVRA_DRIVE_PROGRAM, "--monkey 5 --chat-port " + chat, "cannot listen on 127.0.0.1:" + chat},
  };
  for (const auto& [program, flags, says] : cases) {
    const Said said = run(program, flags);
    EXPECT_THAT(said.text, HasSubstr(says + ": Address already in use\n")) << flags;
    EXPECT_EQ(said.status, 1) << flags;
  }
}

TEST(TovraDrive, SaysOnceThatItsServerCannotBeReachedAndWaitsForIt) {
  const support::TempDir folder;
  // The game stays on its loading screen, and OK only brings the box back.
  folder.write("offline.script",
               "wait-for MessageUI.BtnOK\n"
               "tap MessageUI.BtnOK\n"
               "wait-for MessageUI.BtnOK\n"
               "wait 30\n"
               "expect-shown LoadingUI\n"
               "expect count:MainUI 0\n");
  const Said said = run(TOVRA_DRIVE_PROGRAM, "--server 127.0.0.1:9 " + (folder.path() / "offline.script").string());
  // Status 0 means that each step of the script held, including the second box after OK and the
  // loading screen after 30 seconds.
  EXPECT_EQ(said.status, 0) << said.text;
  const std::string line = "tovra-drive: cannot reach the server at 127.0.0.1:9";
  EXPECT_THAT(said.text, HasSubstr(line + " ("));
  EXPECT_THAT(said.text, HasSubstr("; the game waits for it, as a phone does, and tries again at each OK\n"));
  // The first and last finds agree only if the line stands once. Were it absent they would agree
  // as well, which the check above rules out.
  EXPECT_EQ(said.text.find(line), said.text.rfind(line)) << said.text;
}

}  // namespace
