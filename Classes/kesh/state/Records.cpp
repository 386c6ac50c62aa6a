/*
 * Computes what the records only imply: camp space, troop order and the gem offer's state, whose
 * expiry is worked out from the clock second passed in.
 */
#include "kesh/state/Records.h"

#include <utility>

#include "kesh/state/Arithmetic.h"

namespace kesh {

int TroophousingInfo::usedSpace() const {
  int used = 0;
  for (const auto& troops : soldiers) addSaturating(used, int64_t{troops.nums} * troops.space);
  return used;
}

bool FightSoldierInfo::operator<(const FightSoldierInfo& other) const {
  constexpr int kLastTroopId = 30000;
  // False sorts before true, so 30001 comes ahead of 5.
  return std::pair(soldierId <= kLastTroopId, soldierId) < std::pair(other.soldierId <= kLastTroopId, other.soldierId);
}

const IapHighlightInfo* IapGiftInfo::getIapGift(int productId) const {
  const auto found = gifts.find(productId);
  return found != gifts.end() ? &found->second : nullptr;
}

bool IapGiftInfo::iapDoneForGift(int productId, int now) {
  constexpr int kDaysLeftAtStart = 6;
  const IapHighlightInfo* gift = getIapGift(productId);
  if (stateAt(now) != kOfferOpen || !gift || gift->totalDays <= 0) return false;

  buyId = productId;
  corFlag = kPayingOut;
  gotDays = 1;
  daysLeft = kDaysLeftAtStart;
  totalDays = gift->totalDays;
  // Whole gems only: 100 over 7 days gives 14 a day. The check above keeps the divisor positive.
  corClaim = gift->totalGem / gift->totalDays;
  return true;
}

// An open offer that has run out reads as none, while corFlag itself stays as it was.
int IapGiftInfo::stateAt(int now) const { return corFlag == kOfferOpen && secondsLeft(now) <= 0 ? kNoOffer : corFlag; }

int IapGiftInfo::secondsLeft(int now) const { return saturate(int64_t{lastTime} - secondsBetween(lastTimeClock, now)); }

// Emptying the map invalidates pointers that getIapGift returned.
void IapGiftInfo::timeEnd() {
  corFlag = kNoOffer;
  gifts.clear();
}

}  // namespace kesh
