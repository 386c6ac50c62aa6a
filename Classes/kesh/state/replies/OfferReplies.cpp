/*
 * Keeps the shop's products, the instalment offer, the sign-in days and the advertising switches
 * in step with the server. Most handlers just store values for others to read; the shop, the gift
 * window and the spin award are told at once.
 */
#include "form/GiftUI.h"
#include "kesh/state/replies/Replies.h"

namespace kesh::replies {

void onIapInfo(LogicInfo& logic, Reply reply) {
  logic.productIds.clear();
  for (auto& [index, product] : logic.products) {
    // The reply numbers its products from 1, so with six products only the keys 1 to 6 are read.
    // Other keys keep their values and stay out of productIds.
    if (index < 1 || index > std::ssize(logic.products)) continue;
    const std::string number = std::to_string(index);
    product.gems = reply.number("gem" + number);
    product.price = static_cast<float>(getAsDouble(reply.member("pricef" + number)));
    product.priceText = reply.text("price" + number);
    logic.productIds.push_back(index);
  }
  // Both calls come after the loop, so that they work with the new gems and prices.
  logic.initShopData();
  logic.creditHeldPurchases();
}

void onCorInfo(LogicInfo& logic, Reply reply) {
  IapGiftInfo& offer = logic.iapGift;
  offer.corFlag = reply.number("corflag");
  if (offer.corFlag == IapGiftInfo::kOfferOpen) {
    offer.lastTime = reply.number("lasttime");
    offer.lastTimeClock = clockSecond();
    for (const auto& row : getArray(reply.json, "corbuyid")) {
      const IapHighlightInfo package{getInt(row, "totalgem"), getInt(row, "highlight"), getInt(row, "totaldays")};
      // try_emplace does not overwrite: a bid already in gifts keeps its first package.
      offer.gifts.try_emplace(getInt(row, "bid"), package);
    }
  } else if (offer.corFlag == IapGiftInfo::kPayingOut) {
    offer.buyId = reply.number("buyid");
    offer.totalDays = reply.number("totaldays");
    offer.gotDays = reply.number("gotdays");
    offer.gotFlag = reply.number("gotflag");
    offer.corClaim = reply.number("corclaim");
    // With 30 days in total and 12 taken, 18 are left. The difference is formed in 64 bits so that
    // it cannot overflow.
    offer.daysLeft = saturate(int64_t{offer.totalDays} - offer.gotDays);
  }
  GiftUI::onOfferChanged();
}

void onSigninInfo(LogicInfo& logic, Reply reply) {
  // A lastday of 0 gives -1 whatever "days" says, which keeps it apart from a count of 0.
  logic.signinDays = reply.number("lastday") == 0 ? -1 : reply.number("days");
}

// Listeners get a pointer to the reply's data, which they must copy if they need it after the
// reply is gone.
void onSpinAward(LogicInfo& logic, Reply reply) { logic.onNotify(NOTIFY_SPIN_AWARD, &reply.json); }

void onAdFlag(LogicInfo& logic, Reply reply) { logic.adFlag = reply.number("adflag"); }

void onCfg(LogicInfo& logic, Reply reply) {
  constexpr const char* kPackageName = "com.ashgrove.tovra";
  const Reply switches(reply.member("cfg"));
  logic.chartboostAdOn = switches.number("isChartboostAdOn");
  logic.flurryAdOn = switches.number("isFlurryAdOn");
  logic.tapjoyAdOn = switches.number("isTapjoyAdOn");
  logic.chartboostClickGems = switches.number("chartboostClickGems");
  // A null entry leaves the switch as it was, whereas the others are overwritten by each "cfg".
  if (!switches.member(kPackageName).isNull()) logic.appOffersOn = switches.number(kPackageName);
}

void onFreeGem(LogicInfo& logic, Reply reply) { logic.freeGemResult = reply.number("rst") != 0; }

}  // namespace kesh::replies
