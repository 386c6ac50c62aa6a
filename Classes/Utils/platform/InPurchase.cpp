/*
 * Keeps the current product and requester between a request to the platform layer and the result
 * that completedPurchase passes on.
 */
#include "Utils/platform/InPurchase.h"

#include <utility>

#include "Utils/platform/CAppPlatform.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"

InPurchase* InPurchase::sharedInPurchase() {
  static engine::Singleton<InPurchase> instance;
  return &instance.get([] { return new InPurchase; });
}

void InPurchase::makePayment(const std::string& product, Callback callback) {
  // All state is set before the platform call, so a result that arrives during it finds the right
  // requester.
  resuming = false;
  productId = product;
  purchaseCallback_ = std::move(callback);
  CAppPlatform::sharedAppPlatform()->purchasePayment(productId);
}

// Leaves productId alone; completedPurchase reports whichever id is set when it runs.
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
