#include <algorithm>
#include <functional>
#include <set>
#include <utility>

#include "Utils/platform/CAppPlatform.h"
#include "Utils/platform/InPurchase.h"
#include "engine/core/Log.h"
#include "form/GiftUI.h"
#include "form/MessageUI.h"
#include "helpers/TextHelpers.h"
#include "kesh/data/BuildingMgr.h"
#include "kesh/net/HttpClient.h"
#include "kesh/state/Arithmetic.h"
#include "kesh/state/LogicInfo.h"

namespace kesh {
namespace {

struct GemPack {
  const char* productId;
  const char* priceText;
};

/// In the order of their product numbers. The server says how many gems each holds.
constexpr GemPack kGemPacks[] = {
    {"gems_01_tire2_marrowfield2801", "$1.99"},   {"gems_02_tire4_marrowfield2801", "$3.99"},
    {"gems_03_tire8_marrowfield2801", "$7.99"},   {"gems_04_tire20_marrowfield2801", "$19.99"},
    {"gems_05_tire40_marrowfield2801", "$39.99"}, {"gems_06_tire60_marrowfield2801", "$99.99"},
};

struct Shield {
  int days;
  int gems;
};

constexpr Shield kShields[] = {{1, 100}, {2, 150}, {7, 250}};

/// Three amounts of gold and three of elixir follow the gem packs on the treasure page.
constexpr int kResourceOffers = 6;

constexpr int kRatingGems = 10;
constexpr int kFirstPurchaseGems = 200;

// The bits of `mask1`.
constexpr int kRatingClaimed = 1 << 0;
constexpr int kHasPaid = 1 << 1;
constexpr int kFirstPurchaseClaimed = 1 << 2;

const InPurchaseProductInfo* findInStore(const LogicInfo& logic, const std::string& productId) {
  for (const auto& [index, product] : logic.products) {
    if (product.productId == productId) return &product;
  }
  return nullptr;
}

}  // namespace

void LogicInfo::initShopData() {
  auto& [treasure, army, resources, defences, decorations, shields] = shopData;

  treasure.assign(getIAPNums() + kResourceOffers, 0);
  army = {BUILDING_TROOPHOUSING, BUILDING_BARRACK, BUILDING_LABORATORY, BUILDING_HEROALTAR};
  if (!BuildingMgr::getSingleton()->clanCastleCreated) army.push_back(makeId(BUILDING_CLANCASTLE, 1));
  resources = {BUILDING_ELIXIRPUMP, BUILDING_ELIXIRSTORAGE, BUILDING_GOLDMINE, BUILDING_GOLDSTORAGE, BUILDING_WORKER};
  defences = {BUILDING_CANNON,      BUILDING_ARCHERTOWER, BUILDING_WALL,   BUILDING_MORTAR,  BUILDING_AIRDEFENSE,
              BUILDING_WIZARDTOWER, BUILDING_BOMB,        BUILDING_SPRING, BUILDING_FLYBOMB, BUILDING_BIGBOMB};
  decorations.clear();
  for (int kind = BUILDING_FIRST_DECORATION; kind <= BUILDING_LAST_DECORATION; ++kind) decorations.push_back(kind);
  shields.assign(std::size(kShields), -1);
}

int LogicInfo::showNums(int page) const {
  if (page < 1 || page > kShopPages) return 0;
  int allowed = 0;
  for (const int kind : shopData[page - 1]) {
    allowed += TownhallLevelInfo::getSingleton()->getBuildingMaxNums(kind) - buildingNums.count(kind);
  }
  return allowed;
}

void LogicInfo::initInPurchase() {
  int index = 0;
  for (const auto& pack : kGemPacks) addInPurchaseProductInfo(++index, -1, pack.productId, pack.priceText);
}

void LogicInfo::addInPurchaseProductInfo(int index, int gems, std::string_view productId, std::string_view priceText) {
  products.try_emplace(index, InPurchaseProductInfo{index, gems, 0, std::string(productId), std::string(priceText)});
}

void LogicInfo::updInPurchaseProductInfo(int index, int gems, std::string_view priceText) {
  const auto found = products.find(index);
  if (found == products.end()) return;
  found->second.gems = gems;
  found->second.priceText = priceText;
}

const InPurchaseProductInfo* LogicInfo::getIAPInfo(int position) const {
  return position >= 0 && position < getIAPNums() ? getIAPInfoFromProductID(productIds[position]) : nullptr;
}

const InPurchaseProductInfo* LogicInfo::getIAPInfoFromProductID(int index) const {
  const auto found = products.find(index);
  return found != products.end() ? &found->second : nullptr;
}

bool LogicInfo::InPurchase(int index) {
  const InPurchaseProductInfo* product = getIAPInfoFromProductID(index);
  if (purchasingId > 0 || !product) return false;
  purchasingId = index;
  ::InPurchase::sharedInPurchase()->makePayment(product->productId,
                                                std::bind_front(&LogicInfo::onPurchaseResult, this));
  return true;
}

void LogicInfo::resumePurchases() {
  creditHeldPurchases();
  expectKnownPurchasesListed();
  ::InPurchase::sharedInPurchase()->resumePurchases(std::bind_front(&LogicInfo::onPurchaseResult, this));
}

void LogicInfo::onPurchaseResult(const std::string& productId, bool success) {
  if (!success) return reportFailedPurchase();

  // Reports name only the pack, so the payments of one pack stand for each other: of the reports owed for ones that
  // are finished since, any one is passed over, the payment under way included, and the next is taken in its place.
  const InPurchaseProductInfo* product = findInStore(*this, productId);
  if (product && isCopyOfFinished(productId)) {
    engine::log("purchase of %s has been credited already", productId.c_str());
    // Should it have been the payment under way after all, the store reports it again at the next login; the shop
    // does not wait for it.
    if (product->index == purchasingId) purchasingId = -1;
    return;
  }
  const bool awaited = product && product->index == purchasingId;
  if (awaited || !product) purchasingId = -1;
  // The answer to a request made while it was under way may list this payment as well, before or after this report.
  if (awaited && std::exchange(askedWhilePaying_, false)) ++echoedPurchases_[productId];

  // Nothing is lost by passing over a payment: until it is consumed, the store reports it again after every login.
  if (product) heldWhenAsked_.erase(productId);
  if (!product) {
    engine::log("purchase of %s is left for the next login", productId.c_str());
  } else if (!canCreditPurchases(*product)) {
    holdPurchase(productId);
  } else if (unconsumedPurchases_.contains(productId)) {
    consumeOnceSaved(productId);
  } else if (awaited || heldPurchases_.contains(productId) || ::InPurchase::sharedInPurchase()->resuming) {
    creditPurchase(*product);
  }
}

void LogicInfo::reportFailedPurchase() {
  purchasingId = -1;
  askedWhilePaying_ = false;
  asyncViews.try_emplace(kAsyncPurchaseFailed, -1);
  onNotify(NOTIFY_PURCHASE_FAIL);
}

bool LogicInfo::canCreditPurchases(const InPurchaseProductInfo& product) const {
  return product.gems > 0 && !savedActionsWait();
}

void LogicInfo::expectKnownPurchasesListed() {
  // The store may answer some time after it was asked, without looking again, so a held payment is listed even if it
  // is credited and finished before the answer comes. One credited but not consumed needs no count: the report that
  // lists it is the one that lets it be consumed.
  heldWhenAsked_ = heldPurchases_;
  askedWhilePaying_ = purchasingId > 0;
}

bool LogicInfo::isCopyOfFinished(const std::string& productId) {
  const auto takeOne = [&productId](std::map<std::string, int>& owed) {
    const auto found = owed.find(productId);
    if (found == owed.end() || found->second == 0) return false;
    --found->second;
    return true;
  };
  // A listed one may stand for another of its pack that is still to be credited or consumed.
  const bool unfinished = heldPurchases_.contains(productId) || unconsumedPurchases_.contains(productId);
  if (takeOne(listedCopies_)) return !unfinished;
  return takeOne(echoedPurchases_);
}

void LogicInfo::holdPurchase(const std::string& productId) {
  engine::log("purchase of %s waits for the price list and the saved actions", productId.c_str());
  // One that has been credited only waits to be consumed, at the store's next report.
  if (!unconsumedPurchases_.contains(productId)) heldPurchases_.insert(productId);
}

void LogicInfo::creditHeldPurchases() {
  for (const std::string& productId : std::set(heldPurchases_)) {
    const InPurchaseProductInfo* product = findInStore(*this, productId);
    if (!product || !canCreditPurchases(*product)) continue;
    // Listed by the answer still to come, it will be reported once more.
    if (heldWhenAsked_.erase(productId)) ++listedCopies_[productId];
    creditPurchase(*product);
  }
}

void LogicInfo::consumeOnceSaved(const std::string& productId) {
  if (HttpClient::getSingleton()->save()) consumePurchase(productId);
}

void LogicInfo::creditPurchase(const InPurchaseProductInfo& product) {
  heldPurchases_.erase(product.productId);
  addGem(product.gems);
  unconsumedPurchases_.insert(product.productId);
  // The store may forget the payment only once the server is sure to hear of it.
  if (HttpClient::getSingleton()->requestChgGemOnly(product.gems)) consumePurchase(product.productId);
  myInfo.mask1 |= kHasPaid;
  if (iapGift.iapDoneForGift(product.index, clockSecond())) GiftUI::onOfferChanged();
  onNotify(NOTIFY_PURCHASE_OK, toNotifyData(product.gems));
}

void LogicInfo::consumePurchase(const std::string& productId) {
  unconsumedPurchases_.erase(productId);
  CAppPlatform::sharedAppPlatform()->consumePurchase(productId);
}

bool LogicInfo::payProtectTime(int days) {
  const Shield* shield = std::ranges::find(kShields, days, &Shield::days);
  if (shield == std::end(kShields) || myInfo.gem < shield->gems) return false;
  HttpClient::getSingleton()->payProtectTime(days);
  chgGem(-shield->gems);
  addSaturating(myInfo.protectLeft, days * kSecondsPerDay);
  onNotify(NOTIFY_USER_INFO);
  return true;
}

void LogicInfo::requestGradeGem() {
  HttpClient::getSingleton()->requestGradeGem();
  chgGem(kRatingGems);
  myInfo.mask1 |= kRatingClaimed;
}

void LogicInfo::requestFirstPayGem() {
  HttpClient::getSingleton()->requestFirstPayGem();
  chgGem(kFirstPurchaseGems);
  myInfo.mask1 |= kFirstPurchaseClaimed;
}

void LogicInfo::requestAdsGem(int gems) {
  HttpClient::getSingleton()->requestChgGemOnly(gems);
  asyncViews.try_emplace(kAsyncGemsEarned, gems);
}

void LogicInfo::requestChartboostFlag() { HttpClient::getSingleton()->requestAdFreeGemFlag("chartboost"); }

void LogicInfo::requestChartboostClickGems() { HttpClient::getSingleton()->requestChartboostClickGems(); }

bool LogicInfo::hasMask1_GradeGem() const { return (myInfo.mask1 & kRatingClaimed) != 0; }

bool LogicInfo::hasMask1_Pay() const { return (myInfo.mask1 & kHasPaid) != 0; }

bool LogicInfo::hasMask1_FirstPayGem() const { return (myInfo.mask1 & kFirstPurchaseClaimed) != 0; }

void LogicInfo::onProcAsyncView() {
  for (const auto& [kind, value] : std::exchange(asyncViews, {})) {
    if (kind == kAsyncPurchaseFailed)
      MessageUI::show(MESSAGE_BUY_GEM_FAILED, {}, localText("buygem_fail"), 0, PENDING_NONE);
    if (kind == kAsyncGemsEarned) chgGem(value);
  }
}

}  // namespace kesh
