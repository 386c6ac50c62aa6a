#pragma once

#include <map>

#include "kesh/net/ClanRecords.h"

namespace kesh {

/// Stands between the chat panel and the chat server. Chat is switched off: nothing is sent, and nothing that arrives
/// is kept.
class ChatMgr {
 public:
  static ChatMgr* getSingleton();

  void sendWorldChat(const ChatData&) {}
  void sendClanChat(const ChatData&) {}
  void requestSoldier(const ChatData&) {}
  void sendHelpSoldier(int /*uid*/, int /*soldier*/) {}
  void onRecvWorldChat(const ChatData&) {}
  void onRecvClanChat(const ChatData&) {}
  void onRecvClanSoldier(const ClanTroopsData&) {}

  /// Removes a clan message, and its row when the panel shows it.
  void onRecvDeleteChat(int msgid);
  /// An empty record when that member's castle is not known.
  ClanTroopsData getClanTroopsData(int uid) const;

  std::map<int, ChatData> worldChat;           ///< By message id.
  std::map<int, ChatData> clanChat;            ///< By message id.
  std::map<int, ClanTroopsData> castleTroops;  ///< By member uid.
};

}  // namespace kesh
