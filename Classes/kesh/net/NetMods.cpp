/*
 * Translates between the game and the chat server's JSON messages, in which "mod" names a module
 * and "cmd" a command. Outgoing calls build such an object and hand its text to the SocketClient.
 * Incoming ones are offered to each module in turn, which drops those of other modules, reads the
 * members into plain structs and passes them to ChatMgr, ClanMgr or the SocketClient's login
 * state.
 */
#include "kesh/net/NetMods.h"

#include <initializer_list>
#include <string_view>
#include <utility>

#include "helpers/Json.h"
#include "kesh/data/PersonMgr.h"
#include "kesh/net/ChatMgr.h"
#include "kesh/net/ClanMgr.h"
#include "kesh/net/SocketClient.h"
#include "kesh/state/LogicInfo.h"

namespace kesh {
namespace {

constexpr const char* kUser = "user";
constexpr const char* kWorldChat = "worldchat";
constexpr const char* kClan = "clan";

// The members follow the two fixed names, so login(7, 9) sends mod "user", cmd "login", uid 7 and
// sid 9. A member called "mod" or "cmd" would overwrite the fixed one.
void send(const char* module, const char* command,
          std::initializer_list<std::pair<const char*, Json::Value>> members = {}) {
  Json::Value message;
  message["mod"] = module;
  message["cmd"] = command;
  for (const auto& [name, value] : members) message[name] = value;
  SocketClient::getSingleton()->send(writeJson(message));
}

/// Empty when the message is for another module.
std::string commandFor(std::string_view module, const Json::Value& message) {
  // Callers compare the result with non-empty commands only, so the empty text matches none of
  // them.
  return getString(message, "mod") == module ? getString(message, "cmd") : "";
}

ChatData readChat(const Json::Value& message) {
  ChatData chat;
  chat.uid = getInt(message, "uid");
  chat.name = getString(message, "uname");
  chat.text = getString(message, "chat");
  return chat;
}

// Adds id, type and time to what readChat reads; a world chat keeps the defaults of ChatData for
// these.
ChatData readClanChat(const Json::Value& message) {
  ChatData chat = readChat(message);
  chat.msgId = getInt(message, "msgid");
  chat.kind = getInt(message, "type");
  chat.sendTime = getInt(message, "chattime");
  return chat;
}

ClanTroopsData readCastle(const Json::Value& message) {
  ClanTroopsData castle;
  // A castle message is not read for a msgid, so the field gets -1 instead.
  castle.msgId = -1;
  castle.uid = getInt(message, "uid");
  castle.capacity = getInt(message, "maxspace");
  for (const Json::Value& entry : getArray(message, "info")) {
    const ClanSoldierInfo troop{getInt(entry, "uid"), getInt(entry, "soldier")};
    castle.soldiers.push_back(troop);
    ++castle.count;
    // A soldier id without a row still counts as a troop but adds no space: two troops of space 5
    // and an unknown one give a count of 3 and a usedSpace of 10.
    if (const SoldierInfo* row = PersonMgr::getSingleton()->getSoldierInfo(troop.soldierId))
      castle.usedSpace += row->HousingSpace;
    // Compares the giver, not the castle's owner, with the player, so this counts the player's own
    // gifts in the castle.
    if (troop.giverUid == LogicInfo::getSingleton()->myInfo.uid) ++castle.givenByMe;
  }
  return castle;
}

}  // namespace

void Mod_User::login(int uid, int sid) { send(kUser, "login", {{"uid", uid}, {"sid", sid}}); }

bool Mod_User::onMessage(const Json::Value& message) {
  if (commandFor(kUser, message) != "loginret") return false;
  // A ret of 0 leaves loggedIn false, so a later onNeedLogin sends the login again.
  SocketClient::getSingleton()->loggedIn = getInt(message, "ret") != 0;
  return true;
}

void Mod_WorldChat::sendChat(const std::string& text) { send(kWorldChat, "chat", {{"chat", text}}); }

bool Mod_WorldChat::onMessage(const Json::Value& message) {
  if (commandFor(kWorldChat, message) == "ochat") ChatMgr::getSingleton()->onRecvWorldChat(readChat(message));
  // False even for a chat that was handled. SocketClient ignores the result and offers each
  // message to all modules anyway.
  return false;
}

void Mod_Clan::sendChat(const std::string& text) { send(kClan, "chat", {{"chat", text}}); }

// Only tells the chat server. Creating the clan itself is a separate request,
// HttpClient::createClan, and neither call makes the other.
void Mod_Clan::createClan(int clanid, const std::string& clanname) {
  send(kClan, "create", {{"clanid", clanid}, {"clanname", clanname}});
}

void Mod_Clan::joinClan(int clanid) { send(kClan, "join", {{"clanid", clanid}}); }

void Mod_Clan::leftClan(int clanid) { send(kClan, "left", {{"clanid", clanid}}); }

void Mod_Clan::kickUser(int uid) { send(kClan, "kick", {{"destuid", uid}}); }

void Mod_Clan::chgUserRight(int uid, int rightcode) {
  send(kClan, "chgrightcode", {{"destuid", uid}, {"rightcode", rightcode}});
}

void Mod_Clan::requestSoldier(const std::string& text) { send(kClan, "requestsoldier", {{"chat", text}}); }

// The same command as a troop request: the server tells them apart by their members.
void Mod_Clan::levelupCastle(int level) { send(kClan, "requestsoldier", {{"castlelevel", level}}); }

void Mod_Clan::giveSoldier(int uid, int soldierid) {
  send(kClan, "addsoldier", {{"destuid", uid}, {"soldierid", soldierid}});
}

// Sends no members, so the server has to know the castle from the logged-in connection.
void Mod_Clan::resetCastleInfo() { send(kClan, "resetcastle"); }

bool Mod_Clan::onMessage(const Json::Value& message) {
  const std::string command = commandFor(kClan, message);
  ChatMgr& chat = *ChatMgr::getSingleton();
  ClanMgr& clan = *ClanMgr::getSingleton();
  if (command == "ochat") {
    chat.onRecvClanChat(readClanChat(message));
  } else if (command == "castleinfo") {
    chat.onRecvClanSoldier(readCastle(message));
  } else if (command == "givesoldier") {
    // givesoldier and getsoldier carry the same three members; only the command decides which
    // ClanMgr method gets them.
    clan.giveSoldier(getInt(message, "uid"), getString(message, "uname"), getInt(message, "soldier"));
  } else if (command == "getsoldier") {
    clan.getSoldier(getInt(message, "uid"), getString(message, "uname"), getInt(message, "soldier"));
  } else if (command == "delchat") {
    chat.onRecvDeleteChat(getInt(message, "msgid"));
  }
  return false;
}

}  // namespace kesh
