/*
 * Keeps the balances of gold, elixir and gems, and sets the gem prices. A change of gold or elixir
 * is held between 0 and the capacity, then spread anew over the town hall and the storages, so the
 * balance leads and the buildings follow. pay checks and charges in one step, but only locally,
 * which is why payGemsToSkip reports the gems to the server itself.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "form/MessageUI.h"
#include "helpers/TextHelpers.h"
#include "kesh/net/HttpClient.h"
#include "kesh/shell/SoundMgr.h"
#include "kesh/state/Arithmetic.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/buildings/Building_Storage.h"

namespace kesh {
namespace {

/// What the first gem buys. Further gems buy more, along a power curve.
constexpr int kResourcesPerGem = 200;

/// Where one of the two stored currencies sits in the buildings.
struct Reserve {
  int storageKind;
  int UserBuildingInfo::*capacity;
  int UserBuildingInfo::*stored;
};

constexpr Reserve kGoldReserve{BUILDING_GOLDSTORAGE, &UserBuildingInfo::maxStoreGold, &UserBuildingInfo::storeGold};
constexpr Reserve kOilReserve{BUILDING_ELIXIRSTORAGE, &UserBuildingInfo::maxStoreOil, &UserBuildingInfo::storeOil};

void fillStorage(Building& storage, const Reserve& reserve, int64_t amount) {
  storage.record->*reserve.stored = saturate(amount);
  if (auto* picture = dynamic_cast<Building_Storage*>(&storage)) picture->onChgStoreRes();
}

/// Fills the town hall first, and then all storages to the same height, as water would.
void spreadOverBuildings(int64_t total, const Reserve& reserve) {
  UserBuildingInfo* townHall = nullptr;
  std::vector<Building*> storages;
  for (const auto& building : PlayerScene::getSingleton()->buildings) {
    if (!building->record) continue;
    if (isTownHall(building->record->bid)) townHall = building->record;
    if (kindOf(building->record->bid) == reserve.storageKind) storages.push_back(building.get());
  }
  if (storages.empty()) return;

  if (townHall) {
    townHall->*reserve.stored = saturate(std::min<int64_t>(total, townHall->*reserve.capacity));
    // The town hall can hold it all, so the storages are emptied; otherwise they would keep their
    // earlier amounts.
    if (total <= townHall->*reserve.capacity) {
      for (Building* storage : storages) fillStorage(*storage, reserve, 0);
      return;
    }
    total -= townHall->*reserve.stored;
  }

  // Each round fills the storages that an even share would fill, and divides the rest anew. With
  // 1,000 over capacities of 100, 500 and 800, the share is 333 and the first takes 100; the next
  // share is 450, nothing fills up, and the loop ends.
  for (bool someFilled = true; someFilled && total > 0 && !storages.empty();) {
    const int64_t share = total / std::ssize(storages);
    const auto fillsUp = [&](Building* storage) {
      const int capacity = storage->record->*reserve.capacity;
      if (capacity > share) return false;
      fillStorage(*storage, reserve, capacity);
      total -= capacity;
      return true;
    };
    // The predicate has side effects, which works because erase_if calls it exactly once per
    // storage.
    someFilled = std::erase_if(storages, fillsUp) > 0;
  }

  // Without a town hall, a total of nothing or less leaves the storages as they were.
  if (total <= 0) return;
  const int64_t count = std::ssize(storages);
  // The first storages take the remainder, one unit each: 7 over 3 gives 3, 2, 2. The extra unit
  // fits, since every storage left has a capacity above the share. If all are full, the list is
  // empty and the rest is not placed.
  for (int i = 0; i < count; ++i) fillStorage(*storages[i], reserve, total / count + (i < total % count ? 1 : 0));
}

/// A balance above the capacity, which a lost storage leaves, comes down to it.
int heldWithin(int64_t wanted, int capacity) {
  return wanted >= capacity ? capacity : saturate(std::max<int64_t>(wanted, 0));
}

void changeReserve(LogicInfo& logic, nimbo::EncryptInt& balance, int capacity, int amount) {
  if (amount == 0) return;
  // The sum is made in 64 bits so that it cannot overflow, and the balance is set first because
  // fixStorageReserve reads it.
  balance = heldWithin(int64_t{balance} + amount, capacity);
  logic.fixStorageReserve(true);
  logic.onNotify(NOTIFY_USER_INFO);
}

// The gems go first, then come the resources they buy; what exceeds the capacity is lost. Telling
// the server is left to the caller.
bool buyWithGems(LogicInfo& logic, MoneyType currency, int gems) {
  if (!logic.requireGems(gems)) return false;
  logic.myInfo.gem -= gems;
  logic.chgMoney(currency, LogicInfo::countGem2Other(gems));
  // Also when the gems bought nothing.
  UserInfo& player = logic.myInfo;
  if (currency == MONEY_GOLD) player.gold = heldWithin(player.gold, player.maxGold);
  if (currency == MONEY_OIL) player.oil = heldWithin(player.oil, player.maxOil);
  logic.onNotify(NOTIFY_USER_INFO);
  return true;
}

}  // namespace

int LogicInfo::getMoney(int moneyType) const {
  switch (moneyType) {
    case MONEY_GEM:
      return myInfo.gem;
    case MONEY_GOLD:
      return myInfo.gold;
    case MONEY_OIL:
      return myInfo.oil;
    default:
      return 0;
  }
}

void LogicInfo::chgMoney(int moneyType, int amount) {
  if (moneyType == MONEY_GEM) chgGem(amount);
  if (moneyType == MONEY_GOLD) chgGold(amount);
  if (moneyType == MONEY_OIL) chgOil(amount);
}

void LogicInfo::chgGold(int amount) { changeReserve(*this, myInfo.gold, myInfo.maxGold, amount); }

void LogicInfo::chgOil(int amount) { changeReserve(*this, myInfo.oil, myInfo.maxOil, amount); }

// A gain only opens the message with its amount; unlike addGem, this method does not add it to the
// balance. A spend is applied at once.
void LogicInfo::chgGem(int amount) {
  if (amount > 0) {
    MessageUI::show(MESSAGE_GET_GEM, localText("get_gem_title"), localText("get_gem_message"), amount, PENDING_NONE);
  } else {
    applyGems(amount);
  }
}

void LogicInfo::addGem(int amount) {
  if (applyGems(amount)) SoundMgr::getSingleton()->playEffect("get_gems.m4a", 0);
}

bool LogicInfo::applyGems(int amount) {
  const int balance = saturate(int64_t{myInfo.gem} + amount);
  // With 5 gems, spending 8 is refused and changes nothing. A gain is accepted even if the balance
  // stays below zero.
  if (amount < 0 && balance < 0) return false;
  myInfo.gem = balance;
  onNotify(NOTIFY_USER_INFO);
  return true;
}

int LogicInfo::countMissing(int moneyType, int price) const { return shortfall(price, getMoney(moneyType)); }

// On a shortage nothing is charged, and `missing` holds the gap.
ActionResult LogicInfo::pay(int moneyType, int price, int& missing) {
  missing = countMissing(moneyType, price);
  if (missing > 0) return shortageOf(moneyType);
  chgMoney(moneyType, -price);
  return RESULT_OK;
}

int LogicInfo::payGemsToSkip(int64_t seconds) {
  const int price = countTime2Gem(seconds);
  int missing = 0;
  if (pay(MONEY_GEM, price, missing) == RESULT_OK) HttpClient::getSingleton()->subMoney(price, 0, 0);
  return missing;
}

bool LogicInfo::requireGems(int price) const {
  const int missing = countMissing(MONEY_GEM, price);
  if (missing > 0) MessageUI::show(MESSAGE_NO_GEM, {}, {}, missing, PENDING_NONE);
  return missing == 0;
}

bool LogicInfo::getGoldEx(int gems) {
  if (!buyWithGems(*this, MONEY_GOLD, gems)) return false;
  HttpClient::getSingleton()->getGold(gems);
  return true;
}

bool LogicInfo::getOilEx(int gems) {
  if (!buyWithGems(*this, MONEY_OIL, gems)) return false;
  HttpClient::getSingleton()->getOil(gems);
  return true;
}

bool LogicInfo::isGoldFull() const { return myInfo.gold >= myInfo.maxGold; }

bool LogicInfo::isOilFull() const { return myInfo.oil >= myInfo.maxOil; }

// `own` picks whose balance is spread, but the buildings are those of the scene either way, so the
// scene must show that player's base.
void LogicInfo::fixStorageReserve(bool own) {
  const UserInfo& player = own ? myInfo : otherInfo;
  spreadOverBuildings(player.gold, kGoldReserve);
  spreadOverBuildings(player.oil, kOilReserve);
}

void LogicInfo::setOtherStorageReserve(int gold, int oil) {
  otherInfo.gold = gold;
  otherInfo.oil = oil;
  fixStorageReserve(false);
}

// The server prices with the same precisions. A double-precision exponent would be one unit short for 8 gems.
int LogicInfo::countGem2Other(int gems) {
  constexpr double kExponent = 4.0f / 3.0f;
  // One gem gives 200 and 8 give 3,200, which is 400 each.
  const double curve = std::pow(double{static_cast<float>(gems)}, kExponent);
  return wholePart(std::floor(static_cast<float>(kResourcesPerGem * curve)));
}

int LogicInfo::countOther2Gem(int amount) {
  constexpr double kExponent = 0.75;
  // Rounds up twice, to whole blocks and then to whole gems: 3,200 is 16 blocks and costs 8 gems,
  // 3,201 is 17 blocks and costs 9. An amount of 0 costs 0.
  const int64_t blocks = (int64_t{amount} + kResourcesPerGem - 1) / kResourcesPerGem;
  const double curve = std::pow(double{static_cast<float>(blocks)}, kExponent);
  return wholePart(std::ceil(static_cast<float>(curve)));
}

// Rounds down but never below 1, so even no time costs a gem; countCurBuildingGem and
// countFastBuildingGem check for time left first.
int LogicInfo::countTime2Gem(int64_t seconds) { return std::max(saturate(seconds / kSecondsPerGem), 1); }

int LogicInfo::countCurBuildingGem() const {
  const Building* selected = PlayerScene::getSingleton()->curBuilding;
  return selected && selected->timeLeft > 0 ? countTime2Gem(selected->timeLeft) : 0;
}

// Picks the building that occupies a worker and is done soonest. Without one, or with its time run
// out, it returns null and leaves `gems` untouched.
Building* LogicInfo::countFastBuildingGem(int& gems) const {
  Building* first = nullptr;
  for (const auto& building : PlayerScene::getSingleton()->buildings) {
    if (!building->record || !building->record->occupiesWorker()) continue;
    if (!first || building->timeLeft < first->timeLeft) first = building.get();
  }
  if (!first || first->timeLeft <= 0) return nullptr;
  gems = countTime2Gem(first->timeLeft);
  return first;
}

}  // namespace kesh
