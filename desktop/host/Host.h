#pragma once

#include <cerrno>
#include <iostream>
#include <memory>

#include "desktop/host/DesktopPlatform.h"
#include "desktop/host/Options.h"
#include "desktop/host/ReachWatch.h"
#include "engine/backends/net/NetworkTransport.h"

namespace desktop {

/// What a phone and its app would put around the game: folders, a network, a platform layer and, unless another one
/// is named, a server. The program brings the renderer and the frames.
class Host {
 public:
  /// `practice` may set the practice server's database, seed and clock. Throws `Failure`. When the built-in server
  /// cannot start, the game ends for that fault at its first frame.
  explicit Host(const Options& options, server::Options practice = {});
  /// Points the game at the content and the data folder, making the latter if need be. Throws `Failure` naming the
  /// flag at fault, so a program may check its folders before it opens a window.
  static void useFolders(const Options& options);
  /// The built-in practice server has registered a player in the data folder, so he keeps his base and the preset
  /// counts no more.
  static bool hasPlayed(const std::filesystem::path& dataDir);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  void launch(int width, int height);
  /// The app goes to the background; any fingers are lifted first.
  void pause();
  void resume();
  bool isPaused() const { return paused_; }
  /// The app is being closed. What the game sends then has a moment to reach the server.
  void terminate();
  /// The game has ended itself, or asked to be ended.
  bool isOver() const;

  DesktopPlatform& platform() { return *platform_; }
  engine::Transport& network() { return watch_; }
  /// Null when the game plays on another server.
  const server::PracticeServer* practiceServer() const { return server_.get(); }

 private:
  void lockDataFolder();
  void connect(const Options& options, server::Options practice);

  int lock_ = -1;
  std::unique_ptr<server::PracticeServer> server_;
  engine::NetworkTransport network_;
  ReachWatch watch_{network_, program_invocation_short_name, std::cerr};
  std::unique_ptr<DesktopPlatform> platform_;
  bool paused_ = false;
};

}  // namespace desktop
