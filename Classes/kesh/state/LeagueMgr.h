#pragma once

#include <json/forwards.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

/// The league's season and the player's group, as the server described them.
class LeagueMgr {
 public:
  struct PlayerInfo {
    int clanid = 0;
    int clanflag = 0;
    std::string clanname;
    std::string uname;
    int star = 0;
    int lv = 0;
    int win = 0;
    int uid = 0;
    int rank = 0;
    int index = 0;  ///< Position in the group, from 1.
  };

  /// The trophy bounds of a group.
  struct GroupCupInfo {
    int cup1 = 0;
    int cup2 = 0;
    int group = 0;
  };

  /// One award tier.
  struct ResAwardInfo {
    static constexpr int kMaxPairs = 3;

    std::array<int, kMaxPairs> types{};
    std::array<int, kMaxPairs> amounts{};
    int nums = 0;  ///< Pairs in use.
  };

  struct MyGroupInfo {
    int searchCost = 0;
    std::vector<ResAwardInfo> awards;  ///< Three battle tiers, then three attack tiers.
    std::vector<PlayerInfo> players;
  };

  static LeagueMgr* getSingleton();

  /// Whether the player is competing in a running season.
  bool isInPvp() const { return state != 0 && played; }
  bool isPlayedPvp() const { return played; }
  int64_t getPvpEndTime() const { return stopTime; }

  int getSearchCost() const { return group.searchCost; }
  void setSearchCost(int cost) { group.searchCost = cost; }

  /// The own row of the group; an empty one when it has none.
  PlayerInfo getMyInfo() const;

  /// Each appends the rows of an object whose keys are "1", "2" and so on.
  void pushGroupCupInfo(const Json::Value& groups);
  void pushPlayerInfo(const Json::Value& players);
  void pushBattleAwardInfo(const Json::Value& tiers);
  void pushAttackAwardInfo(const Json::Value& tiers);

  MyGroupInfo group;
  std::vector<GroupCupInfo> groupCups;
  int64_t startTime = 0;  ///< Clock seconds.
  int64_t stopTime = 0;
  int64_t nextTime = 0;
  int state = 0;          ///< 0 while no season runs.
  bool played = false;    ///< The player takes part.
  bool received = false;  ///< The season has arrived in this run of the app.

 private:
  LeagueMgr() = default;
};
