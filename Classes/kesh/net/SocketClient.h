#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/WebSocket.h"
#include "kesh/net/NetMods.h"

namespace kesh {

/// The WebSocket that carries clan and chat traffic. The game goes on without it: what is sent during an outage is
/// dropped, and a process makes three attempts to connect at most.
class SocketClient final : public engine::WebSocket::Delegate {
 public:
  static SocketClient* getSingleton();

  /// Connects; only the first call does anything.
  bool init();
  /// One connection attempt, if any are left and there is no connection.
  void connect();
  void send(const std::string& text);
  /// The module is not owned.
  void addMod(NetModBase* module);
  /// Logs in once both the connection and the game server's session are there; whichever comes last calls it.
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
  SocketClient();

  void replaceIfCurrent(const engine::WebSocket* connection);

  engine::WebSocket* current_ = nullptr;
  /// The current connection, and failed ones whose close event is still to come.
  std::vector<std::unique_ptr<engine::WebSocket>> connections_;
  bool started_ = false;
  int attemptsLeft_ = 0;
  std::vector<NetModBase*> modules_;
};

}  // namespace kesh
