#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace kesh {

struct FightSoldierInfo;

/// The version of the battle rules. A battle is reported with it, and replays only on a client that has the same.
constexpr int kBattleVersion = 1404080;

/// A troop id and how many of it were used in a battle.
struct FightSoldierInfoEx {
  int soldierId = 0;
  int nums = 0;

  FightSoldierInfoEx& operator=(const FightSoldierInfo& troops);
};

/// One side of a battle, as it stood when the battle began.
struct FightUserInfo {
  static constexpr std::size_t kNameSize = 32;

  int uid = 0;
  std::string name;  ///< Shorter than kNameSize bytes.
  int gold = 0;      ///< For the defender, the loot on offer.
  int oil = 0;
  int level = 0;
  int exp = 0;
  int cup = 0;

  /// Keeps as many whole UTF-8 characters as fit the record.
  void setName(std::string_view playerName);
};

/// The outcome of a battle. The server stores its byte form and hands it to both players' battle logs.
struct FightScoreInfo {
  static constexpr std::size_t kByteSize = 272;
  static constexpr int kMaxSoldierKinds = 16;

  float destroyRate = 0;  ///< destroyNums / buildingNums
  int destroyNums = 0;
  int buildingNums = 0;  ///< Buildings that count toward destruction.
  int gold = 0;
  int oil = 0;
  int cup = 0;  ///< Negative for a loss.
  int reserved = 0;
  FightUserInfo attacker;
  FightUserInfo defender;
  int soldierNums = 0;  ///< Entries of `soldiers` in use.
  std::array<FightSoldierInfoEx, kMaxSoldierKinds> soldiers{};

  /// The kByteSize bytes of the byte form: the fields in order, little-endian.
  std::string toBytes() const;
  /// Reads a record that another player's client wrote: missing bytes count as zero, and the names, `soldierNums`
  /// and `destroyRate` are cut to their limits.
  static FightScoreInfo fromBytes(std::string_view bytes);
};

/// How many buildings of the kinds that count for achievements were destroyed in a battle.
struct WarParam {
  int wall = 0;
  int townhall = 0;
  int worker = 0;
  int mortar = 0;
};

/// An entry of the defence log or the attack log.
struct FightMsg {
  int logId = 0;
  FightScoreInfo score;
  int star = 0;
  int battleTime = 0;
  int isAttack = 0;  ///< In the defence log: 1 once avenged.
  int clientVer = 0;

  bool canReplay() const { return clientVer == kBattleVersion; }
};

}  // namespace kesh
