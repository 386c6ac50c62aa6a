#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <thread>

#include "desktop/Input.h"
#include "desktop/Speaker.h"
#include "desktop/Window.h"
#include "desktop/host/Host.h"
#include "engine/app/Director.h"
#include "engine/backends/gl/GlRenderer.h"
#include "engine/core/Log.h"

namespace desktop {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<float>;

/// A player belongs to the server that made it, so each server, and each preset of the built-in one, has a folder.
std::filesystem::path defaultDataDir(const Options& options) {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  const std::filesystem::path root =
      dataHome && *dataHome ? dataHome : std::filesystem::path(home ? home : ".") / ".local/share";
  if (!options.server.empty()) return root / "tovra" / options.server;
  return root / "tovra" / (options.preset == server::Preset::Veteran ? "veteran" : "practice");
}

/// A preset is what the built-in practice server gives a player that it registers. Says so when it cannot count.
void warnOfAnIgnoredPreset(const CLI::App& app, const Options& options) {
  if (app.count("--preset") == 0) return;
  if (!options.server.empty()) {
    std::cerr << "tovra: --preset is ignored: it is for the built-in practice server, and tovra-server has its own\n";
  } else if (app.count("--data-dir") != 0 && Host::hasPlayed(options.dataDir)) {
    std::cerr << "tovra: --preset is ignored: it is for a new player, and " << options.dataDir.string()
              << " holds one already\n";
  }
}

/// The game logs every request, so that goes to a file; only what is wrong reaches the terminal as well.
void logToFile(const std::filesystem::path& path) {
  engine::setLogSink([file = std::make_shared<std::ofstream>(path)](engine::LogKind kind, const std::string& line) {
    *file << line << std::endl;
    if (kind != engine::LogKind::Message) std::cerr << line << '\n';
  });
  std::cerr << "tovra: the log is " << path.string() << '\n';
}

/// False when the window is being closed.
bool handleEvents(Host& host, Input& input) {
  for (SDL_Event event; SDL_PollEvent(&event);) {
    if (event.type == SDL_QUIT) return false;
    if (event.type != SDL_WINDOWEVENT) {
      if (!host.isPaused()) input.handle(event);
    } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
      host.pause();
    } else if (event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
      host.resume();
    }
  }
  return true;
}

void play(const Options& options) {
  Window window(options.width, options.height);
  Host host(options);
  engine::GlRenderer renderer;
  engine::setRenderer(&renderer);
  const Speaker speaker;
  Input input(window);
  const std::filesystem::path logFile = options.dataDir / "log.txt";
  logToFile(logFile);

  srand48(std::random_device()());
  host.launch(static_cast<int>(window.frameSize().width), static_cast<int>(window.frameSize().height));

  engine::Director& director = engine::director();
  for (auto last = Clock::now(); handleEvents(host, input) && !host.isOver();) {
    const auto now = Clock::now();
    const float elapsed = Seconds(now - std::exchange(last, now)).count();
    if (!host.isPaused()) {
      director.view().setFrameSize(window.frameSize());
      input.update(elapsed);
      director.runFrame(elapsed);
      window.present();
    }
    // A little short of the interval, so that a display of the same rate sets the pace and no frame is missed.
    std::this_thread::sleep_until(now + std::chrono::duration<double>(director.getFrameInterval() * 0.97));
  }
  host.terminate();
  engine::setRenderer(nullptr);
  // The log has the details; the terminal gets the reason.
  if (const std::string& fault = director.fault(); !fault.empty()) {
    throw Failure(fault + " (see " + logFile.string() + ')');
  }
}

}  // namespace
}  // namespace desktop

int main(int argc, char** argv) try {
  CLI::App app("Tovra: build a base, raid others. The mouse is a finger, the wheel zooms, Escape asks whether to quit.",
               "tovra");
  desktop::Options options;
  options.addTo(app);
  if (const std::optional<int> exitCode = desktop::parseCommandLine(app, argc, argv)) return *exitCode;
  desktop::warnOfAnIgnoredPreset(app, options);
  if (options.dataDir.empty()) options.dataDir = desktop::defaultDataDir(options);
  desktop::Host::useFolders(options);
  desktop::play(options);
  return 0;
} catch (const std::exception& failure) {
  std::cerr << "tovra: " << failure.what() << '\n';
  return 1;
}
