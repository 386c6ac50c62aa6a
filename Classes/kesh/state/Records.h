#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <string>

#include "kesh/state/Enums.h"
#include "nimbo/EncryptInt.h"

// The plain records of the game state. A "clock second" is a reading of getServerSeconds().

namespace kesh {

/// A player: the own one, or the one attacked, visited or replayed.
struct UserInfo {
  std::string name;
  std::string handle;  ///< Names the session to the server.
  int uid = 0;
  int sessionId = 0;
  int level = 0;
  int exp = 0;
  nimbo::EncryptInt gold;  ///< For the other player, once the base is shown: the loot still on offer.
  nimbo::EncryptInt oil;   ///< Elixir.
  nimbo::EncryptInt gem;
  nimbo::EncryptInt cup;      ///< Trophies.
  nimbo::EncryptInt maxGold;  ///< Storage capacity. For the other player: the loot of the whole base.
  nimbo::EncryptInt maxOil;
  int protectTime = 0;   ///< Clock second at which the shield ends.
  int protectLeft = 0;   ///< Shield seconds left.
  int barrackLevel = 0;  ///< Level of the base's best barracks.
  nimbo::EncryptInt busyWorkers;
  nimbo::EncryptInt workerNums;
  int vip = 0;
  std::array<int, kTroopKindCount> soldierLevels{};  ///< One troop id for each researched kind; 0 is a free slot.
  int mask1 = 0;                                     ///< One-time rewards; see LogicInfo::hasMask1_Pay.
  int mask2 = 0;
};

/// One building as the server keeps it. LogicInfo owns the record; the scene's building points to it.
struct UserBuildingInfo {
  int bid = 0;  ///< During an upgrade: the level being built.
  int x = 0;    ///< Cell, from 0.
  int y = 0;
  BuildingState state = BUILDSTATE_BUILDING;
  int curTime = 0;     ///< Clock second at which `lastTime` was taken.
  int lastTime = 0;    ///< Seconds left of the construction, upgrade or removal.
  int maxRes = 0;      ///< What a collector can hold.
  int curResTime = 0;  ///< Seconds of production waiting in a collector.
  int timeRes = 0;     ///< Production per hour.

  int barrackIndex = -1;       ///< Key in `myBarracks`; -1 unless this is an own barracks that has been built.
  int troophousingIndex = -1;  ///< Key in the base's army camps; -1 unless this is a camp that has been built.

  int maxStoreGold = 0;
  int maxStoreOil = 0;
  int storeGold = 0;  ///< In the other base: what an attacker can take.
  int storeOil = 0;

  float lootGold = 0;  ///< Other base only: loot not taken yet, with fractions.
  float lootOil = 0;
  int lootGoldNums = 0;  ///< The same in whole units.
  int lootOilNums = 0;

  /// Whether a builder is at work here.
  bool occupiesWorker() const { return state == BUILDSTATE_BUILDING || state == BUILDSTATE_UPGRADING; }
};

/// Troops of one id in a training queue.
struct BarrackSoldierInfo {
  BarrackSoldierInfo(int id, int secondsEach, int count) : soldierId(id), trainTime(secondsEach) { nums = count; }

  int soldierId = 0;
  int trainTime = 0;  ///< Seconds for one troop.
  nimbo::EncryptInt nums;
};

/// The training queue of one own barracks.
struct BarrackInfo {
  int barrackId = 0;
  int offTime = 0;            ///< The server's; only kept.
  int updateTime = 0;         ///< Training is accounted for until this clock second.
  int lastTime = 0;           ///< Seconds left for the first troop.
  nimbo::EncryptInt maxNums;  ///< Capacity, in housing space.
  std::list<BarrackSoldierInfo> soldiers;
  bool changed = false;       ///< Differs from what the server was last told.
  bool upgrading = false;     ///< Frozen while the barracks is upgraded.
  bool waitForSpace = false;  ///< A finished troop found the camps full.

  /// Until the last troop of the queue is trained.
  int64_t secondsToFinish() const;
};

/// A camp's troops of one kind and level.
struct TroophousingSoldierInfo {
  int soldierId = 0;
  int nums = 0;
  int space = 0;  ///< Housing space of one troop.
};

/// One army camp.
struct TroophousingInfo {
  int troophousingId = 0;
  int maxSpace = 0;
  std::list<TroophousingSoldierInfo> soldiers;
  bool changed = false;  ///< Differs from what the server was last told.

  int usedSpace() const;
};

/// The laboratory: one entry for each troop kind that was ever researched.
struct SoldierUpgradeInfo {
  int offTime = 0;                                ///< The server's; sent back as it came.
  int recvTime = 0;                               ///< Clock second at which the server sent this record.
  int nums = 0;                                   ///< Entries in use.
  int curTimeMs = 0;                              ///< Milliseconds gathered towards the research's next second.
  std::array<int, kTroopKindCount> soldierIds{};  ///< The level that each research reaches.
  std::array<int, kTroopKindCount> lastTimes{};   ///< Seconds left; 0 or less is done.
  bool changed = false;                           ///< Differs from what the server was last told.
};

/// Troops of one id in a battle's troop list.
struct FightSoldierInfo {
  FightSoldierInfo(int id, int count) : soldierId(id) { nums = count; }

  /// Heroes first, then by id.
  bool operator<(const FightSoldierInfo& other) const;

  int soldierId = 0;
  nimbo::EncryptInt nums;
};

struct MailInfo {
  int id = 0;
  int uid1 = 0;
  int uid2 = 0;
  std::string uname2;  ///< The sender.
  std::string title;
  std::string content;
  int state = 0;  ///< 0 while the reward can be claimed, 1 afterwards.
  int gold = 0;
  int oil = 0;
  int gem = 0;
  int time = 0;       ///< Clock second at which it was sent.
  bool seen = false;  ///< The mail form has been opened since it arrived.
};

/// One row of the trophy ranking.
struct RankUserInfo {
  int uid = 0;
  std::string uname;
  int level = 0;
  int cup = 0;
  int curRank = 0;
  int lastRank = 0;
  int listIndex = 0;  ///< Set by the ranking form on the copy that it hands to a row.
};

/// One gem pack of the store.
struct InPurchaseProductInfo {
  int index = 0;  ///< Product number and shop position, from 1.
  int gems = -1;  ///< -1 until the server has sent its price list.
  float price = 0;
  std::string productId;  ///< The store's identifier.
  std::string priceText;
};

/// The daily payout that comes with a gem pack while the offer is open.
struct IapHighlightInfo {
  int totalGem = 0;
  int highlight = 0;
  int totalDays = 0;
};

/// The offer of daily gem packages.
struct IapGiftInfo {
  /// Values of `corFlag`.
  static constexpr int kOfferOpen = 0;
  static constexpr int kNoOffer = 1;
  static constexpr int kPayingOut = 2;

  /// The package that comes with a product number, or null.
  const IapHighlightInfo* getIapGift(int productId) const;

  /// Starts the payout after a purchase. False, with nothing changed, unless the open offer covers the product.
  bool iapDoneForGift(int productId);

  /// Ends the open offer.
  void timeEnd();
  /// Seconds left of the open offer at the clock second `now`; 0 or less once it is over.
  int secondsLeft(int now) const;

  int corFlag = kNoOffer;
  int gotFlag = 0;                        ///< Today's gems were claimed.
  int lastTime = 0;                       ///< Seconds left of the open offer at `lastTimeClock`.
  int lastTimeClock = 0;                  ///< The clock second at which the server told `lastTime`.
  int corClaim = 0;                       ///< Gems for each day.
  std::map<int, IapHighlightInfo> gifts;  ///< By product number.
  int totalDays = 7;
  int gotDays = 0;
  int daysLeft = 0;
  int buyId = 0;  ///< Product number of the running package.
};

}  // namespace kesh
