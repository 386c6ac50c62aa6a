/*
 * Deletes stored clan messages and looks up castle records, on one shared instance.
 */
#include "kesh/net/ChatMgr.h"

#include "engine/core/Singleton.h"
#include "form/ChatUI.h"

namespace kesh {

ChatMgr* ChatMgr::getSingleton() {
  static engine::Singleton<ChatMgr> instance;
  return &instance.get([] { return new ChatMgr; });
}

void ChatMgr::onRecvDeleteChat(int msgid) {
  const auto message = clanChat.find(msgid);
  if (message == clanChat.end()) return;
  // The panel gets the stored record itself, so it must be told before the erase below.
  if (ChatUI* panel = ChatUI::current(); panel && message->second.shown) panel->deleteClanChat(message->second);
  clanChat.erase(msgid);
}

ClanTroopsData ChatMgr::getClanTroopsData(int uid) const {
  const auto castle = castleTroops.find(uid);
  return castle != castleTroops.end() ? castle->second : ClanTroopsData{};
}

}  // namespace kesh
