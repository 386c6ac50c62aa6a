#pragma once

#include <list>
#include <string>

namespace kesh {

enum ClanJoinType { CLAN_OPEN = 0, CLAN_BY_REQUEST = 1, CLAN_CLOSED = 2 };

enum ClanRight { CLAN_MEMBER = 0, CLAN_ELDER = 1, CLAN_LEADER = 2 };

struct Clan {
  int id = 0;  ///< 0 for none.
  std::string name = {};
  std::string symbol = {};
  std::string description = {};
  int joinType = CLAN_OPEN;
  int minTrophies = 0;
  int leaderUid = 0;
  int trophies = 0;
  int memberCount = 0;
  int memberCapacity = 0;
  int flag = 0;  ///< The number of the emblem.
};

struct ClanMember {
  int uid = 0;
  std::string name = {};
  int clanId = 0;
  int rightCode = CLAN_MEMBER;
  int troopsSent = 0;
  int troopsReceived = 0;
  std::string joinTime = {};
  int castleLevel = 0;
  int level = 0;
  int trophies = 0;
  int lastTrophies = 0;
  int rank = 0;          ///< From 1; set by the member list on the copy that it shows.
  int previousRank = 0;  ///< From 1, by lastTrophies; set by ClanMgr::sortMember.
};

enum ChatKind { CHAT_TEXT = 0, CHAT_TROOP_REQUEST = 2 };

struct ChatData {
  int msgId = 0;
  int kind = CHAT_TEXT;
  int uid = 0;
  std::string name = {};
  int clanId = 0;
  std::string text = {};
  int sendTime = 0;    ///< A second of the server clock.
  bool shown = false;  ///< The chat panel has a row for it.
};

/// One troop in a clan castle.
struct ClanSoldierInfo {
  int giverUid = 0;
  int soldierId = 0;
};

/// The troops in a member's clan castle.
struct ClanTroopsData {
  int msgId = 0;
  int uid = 0;
  int capacity = 0;  ///< In housing space.
  int usedSpace = 0;
  int count = 0;
  int givenByMe = 0;
  std::list<ClanSoldierInfo> soldiers = {};
};

}  // namespace kesh
