#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"
#include "engine/net/WebSocket.h"
#include "kesh/net/NetMods.h"

namespace kesh {

/// The WebSocket that carries clan and chat traffic. The game goes on without it, and never waits for it: what is sent
/// during an outage is dropped. Connections are tried in rounds of three attempts at most, each one
/// kAttemptSpacingSeconds after the last one failed or closed. A round starts with the first call of init, with each
/// login of the game, and after a pause without a connection, but never while another is under way. That pause counts
/// from the end of the last round, whatever started it; it is kRetryPauseSeconds at first and doubles after each round
/// that it starts, up to kLongestRetryPauseSeconds, until a connection opens.
class SocketClient final : public engine::WebSocket::Delegate {
 public:
  /// Of the game's time.
  static constexpr float kAttemptSpacingSeconds = 0.5f;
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
  /// The scheduler's target, which has to be an engine object. Each of its timers fires once.
  class RetryTimer : public engine::Ref {
   public:
    void nextAttempt(float seconds);
    void nextRound(float seconds);
  };
  enum class Wait { ForAttempt, ForRound };

  SocketClient();

  static engine::Scheduler::Method method(Wait wait);
  void startTimer(Wait wait, float seconds);
  void stopTimer(Wait wait);
  /// Allows a new round of attempts, and makes the first, unless the game is ending or a round is under way.
  void startRound();
  /// No attempt of the round is left, or none can start: the pause begins.
  void endRound();
  void onAttemptDue();
  void onPauseOver();
  /// The next attempt of the round comes after the spacing; the round ends when none is left.
  void replaceIfCurrent(const engine::WebSocket* connection);

  engine::WebSocket* current_ = nullptr;
  /// The current connection, and failed ones whose close event is still to come.
  std::vector<std::unique_ptr<engine::WebSocket>> connections_;
  bool started_ = false;
  bool ending_ = false;
  int attemptsLeft_ = 0;
  /// The round goes on, between a failed attempt and the next.
  bool attemptDue_ = false;
  RetryTimer retryTimer_;
  float pause_ = kRetryPauseSeconds;
  std::vector<NetModBase*> modules_;
};

}  // namespace kesh
