#pragma once

#include <functional>
#include <string>

/// Buys gem packs through the store. It has one requester at a time, which stays set for later results.
class InPurchase {
 public:
  using Callback = std::function<void(const std::string& productId, bool success)>;

  static InPurchase* sharedInPurchase();

  void makePayment(const std::string& product, Callback callback);
  /// Asks the store for the purchases that were paid but never finished; each gives one call.
  void resumePurchases(Callback callback);
  /// Reports the outcome for `productId` to the requester.
  void completedPurchase(bool success);

  std::string productId;
  /// Whether the latest request was resumePurchases rather than makePayment.
  bool resuming = false;

 private:
  Callback purchaseCallback_;
};
