#pragma once

#include <json/forwards.h>

#include <string>

namespace kesh {

/// One module of the chat server's protocol: it writes the module's messages and acts on those that come in. Modules
/// hold no state, and all of them send through the SocketClient.
class NetModBase {
 public:
  virtual ~NetModBase() = default;

  /// Is offered every message, whichever module it names.
  virtual bool onMessage(const Json::Value& message) = 0;
};

class Mod_User final : public NetModBase {
 public:
  void login(int uid, int sid);

  bool onMessage(const Json::Value& message) override;
};

class Mod_WorldChat final : public NetModBase {
 public:
  void sendChat(const std::string& text);

  bool onMessage(const Json::Value& message) override;
};

class Mod_Clan final : public NetModBase {
 public:
  void sendChat(const std::string& text);
  void createClan(int clanid, const std::string& clanname);
  void joinClan(int clanid);
  void leftClan(int clanid);
  void kickUser(int uid);
  void chgUserRight(int uid, int rightcode);
  void requestSoldier(const std::string& text);
  void levelupCastle(int level);
  void giveSoldier(int uid, int soldierid);
  /// Tells the server that the own castle's troops were spent in a battle.
  void resetCastleInfo();

  bool onMessage(const Json::Value& message) override;
};

}  // namespace kesh
