#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/net/WebSocket.h"
#include "kesh/net/NetMods.h"

namespace kesh {

/// The WebSocket that carries clan and chat traffic. The game goes on without it: what is sent during an outage is
/// dropped. A lost connection is replaced at once, three attempts in a row at most; after that, each login of the game
/// allows three more, and so does a pause without a connection. That pause is kRetryPauseSeconds at first and doubles
/// after each round, up to kLongestRetryPauseSeconds, until a connection opens: every failed attempt holds the game
/// up for a moment.
class SocketClient final : public engine::WebSocket::Delegate {
 public:
  /// Of the game's time.
  static constexpr float kRetryPauseSeconds = 10;
  static constexpr float kLongestRetryPauseSeconds = 32 * kRetryPauseSeconds;

  static SocketClient* getSingleton();
  ~SocketClient();

  /// Connects; only the first call does anything.
  bool init();
  /// One connection attempt, if any are left and there is no connection.
  void connect();
  void send(const std::string& text);
  /// The module is not owned.
  void addMod(NetModBase* module);
  /// Logs in once both the connection and the game server's session are there; whichever comes last calls it. The
  /// game server's login calls it too, and brings back a connection that is missing: its login follows the opening.
  void onNeedLogin();
  /// The game is ending: the chat server is told that the player leaves, and no connection follows.
  void onExit();

  void onOpen(engine::WebSocket* connection) override;
  void onMessage(engine::WebSocket* connection, std::string_view data) override;
  void onClose(engine::WebSocket* connection) override;
  void onError(engine::WebSocket* connection, engine::WebSocket::Error error) override;

  bool connected = false;
  bool loggedIn = false;
  Mod_User modUser;
  Mod_WorldChat modWorldChat;
  Mod_Clan modClan;

 private:
  /// The scheduler's target, which has to be an engine object.
  class RetryTimer : public engine::Ref {
   public:
    void tick(float seconds);
  };

  SocketClient();

  /// Allows a new round of attempts, and makes the first, unless the game is ending.
  void reconnect();
  /// Once every kRetryPauseSeconds.
  void onRetryTick();
  void replaceIfCurrent(const engine::WebSocket* connection);

  engine::WebSocket* current_ = nullptr;
  /// The current connection, and failed ones whose close event is still to come.
  std::vector<std::unique_ptr<engine::WebSocket>> connections_;
  bool started_ = false;
  bool ending_ = false;
  int attemptsLeft_ = 0;
  RetryTimer retryTimer_;
  int ticksWithoutConnection_ = 0;
  int ticksBetweenRounds_ = 1;
  std::vector<NetModBase*> modules_;
};

}  // namespace kesh
