#include "desktop/host/Host.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "NativeEntry.h"
#include "engine/Engine.h"
#include "helpers/Settings.h"
#include "server/state/Store.h"

namespace desktop {

using namespace std::chrono_literals;

namespace {

constexpr char kPracticeDatabase[] = "practice.db";
constexpr char kContentSources[] = "sheets.csv";

}  // namespace

Host::Host(const Options& options, server::Options practice) {
  useFolders(options);
  lockDataFolder();
  connect(options, std::move(practice));

  platform_ = std::make_unique<DesktopPlatform>();
  engine::setPlatform(platform_.get());
  engine::setTransport(&watch_);
}

void Host::useFolders(const Options& options) {
  const std::string content = options.content.string();
  engine::files().setContentPath(content);
  std::error_code ignored;
  if (!engine::files().exists("imgmgr.csv")) {
    const std::string built = builtContent().string();
    // The sources of the sample content have a list of the sheets that the build draws.
    if (std::filesystem::exists(options.content / kContentSources, ignored)) {
      throw Failure("--content " + content + " holds the sources of the content; give the folder that the build makes" +
                    " of them, " + built);
    }
    throw Failure("--content " + content + " holds no game content; ./run build makes it in " + built);
  }

  const std::string data = options.dataDir.string();
  if (std::filesystem::exists(options.dataDir, ignored) && !std::filesystem::is_directory(options.dataDir, ignored)) {
    throw Failure("--data-dir " + data + " is a file, not a folder");
  }
  if (!engine::files().setWritablePath(data)) throw Failure("cannot make or write in --data-dir " + data);
}

bool Host::hasPlayed(const std::filesystem::path& dataDir) {
  return server::Store::holdsAPlayer(dataDir / kPracticeDatabase);
}

Host::~Host() {
  engine::setTransport(nullptr);
  engine::setPlatform(nullptr);
  close(lock_);
}

/// Two games in one folder would overwrite each other's unsent actions.
void Host::lockDataFolder() {
  const std::string& folder = engine::files().getWritablePath();
  lock_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (flock(lock_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    throw Failure("another game is running in " + folder + "; give this one a --data-dir of its own");
  }
}

void Host::connect(const Options& options, server::Options practice) {
  Settings& addresses = settings();
  if (!options.server.empty()) {
    addresses.serverHost = options.server;
    addresses.chatHost = options.server.substr(0, options.server.rfind(':'));
    addresses.chatPort = options.chatPort.value_or(addresses.chatPort);
    watch_.watch(options.server);
    return;
  }

  if (practice.database == server::Options().database) practice.database = options.dataDir / kPracticeDatabase;
  practice.content = options.content;
  practice.preset = options.preset;
  practice.chatPort = options.chatPort.value_or(0);
  addresses.chatHost = practice.bindAddress;
  std::string error;
  server_ = server::PracticeServer::start(practice, error);
  // As for content that cannot be used, the game that a server of its own cannot serve ends at once, saying why:
  // logins that it could only fail would keep a new player on the loading screen.
  if (!server_) {
    engine::director().endForFault(error);
    return;
  }
  addresses.serverHost = addresses.chatHost + ':' + std::to_string(server_->httpPort());
  addresses.chatPort = server_->chatPort();
}

void Host::launch(int width, int height) {
  // The game is not started against a server that did not start; its first frame ends it.
  if (!engine::director().fault().empty()) {
    engine::director().startAnimation();
    return;
  }
  native::init(width, height);
  native::loadConfig();
}

void Host::pause() {
  if (std::exchange(paused_, true)) return;
  engine::touchDispatcher().cancelAll();
  engine::Application::current()->didEnterBackground();
}

void Host::resume() {
  if (std::exchange(paused_, false)) engine::Application::current()->willEnterForeground();
}

void Host::terminate() {
  if (!engine::director().hasEnded()) native::applicationWillTerminate();
  const auto deadline = std::chrono::steady_clock::now() + 1s;
  while (engine::http().pendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(2ms);
    engine::runPostedTasks();
  }
}

bool Host::isOver() const { return engine::director().hasEnded() || platform_->wasAskedToExit(); }

}  // namespace desktop
