#include "Utils/platform/InPurchase.h"

#include <utility>

#include "Utils/platform/CAppPlatform.h"
#include "engine/core/Log.h"

InPurchase* InPurchase::sharedInPurchase() {
  static auto* instance = new InPurchase;
  return instance;
}

void InPurchase::makePayment(const std::string& product, Callback callback) {
  resuming = false;
  productId = product;
  purchaseCallback_ = std::move(callback);
  CAppPlatform::sharedAppPlatform()->purchasePayment(productId);
}

void InPurchase::resumePurchases(Callback callback) {
  resuming = true;
  purchaseCallback_ = std::move(callback);
  CAppPlatform::sharedAppPlatform()->purchasesResume();
}

void InPurchase::completedPurchase(bool success) {
  engine::log("------------------ purchase completed ------------------");
  // Copies, because the requester may start its next purchase from inside the call.
  if (const Callback callback = purchaseCallback_) callback(std::string(productId), success);
}
