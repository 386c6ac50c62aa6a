#pragma once

#include <string>

namespace engine {
class Dictionary;
}

/// The game's side of the bridge to the platform layer's services. An operation whose platform method is missing does
/// nothing, and answers the empty text, 0 or false.
class CAppPlatform {
 public:
  static constexpr const char* kRateFreeGemsSetting = "RATE_FREE_GEMS";
  static constexpr const char* kRateAlertCountSetting = "RATER_ALERT_COUNT";

  static CAppPlatform* sharedAppPlatform();

  void initPlatform();
  /// Hands the names, keys and addresses of the app's services to the platform layer.
  void loadConfig();

  // Advertising and analytics.
  void displayFlurryAds(const std::string& space);
  void logFlurryEvent(const std::string& name, const engine::Dictionary* params);
  void logMobileAppEvent(const std::string& name, float value);
  void showFlurryVideoAds();
  void showChartBoostAds();
  void requestTapjoyConnect();
  void showTapJoyOfferswall();
  /// Claims the reward for a click on an advertisement, if it is on offer and the free-gems page is open.
  void getChartBoostClickGems();

  // The store. Outcomes arrive through InPurchase::completedPurchase.
  void purchasePayment(const std::string& productId);
  void purchasesResume();
  /// Confirms delivery to the store, which until then refuses to sell the product a second time.
  void consumePurchase(const std::string& productId);
  void updateNewVersion(const std::string& url);
  /// Asks the player to rate the app, at most twice in the life of an installation.
  void rateApp();
  void rateAppOption(bool yes);

  // The device's account.
  /// Reads the account's address and reports it to the game state, with the part before the last "@" as user name.
  void bindDeviceUserId();
  void verifyLocalPlayer(const std::string& accountName, const std::string& shortName);
  /// Keeps the token, and sends it to the game server if the player is logged in.
  void registerServerPush(const std::string& token);

  // The package and the device.
  std::string getBundleId();
  std::string getBundleVersion();
  std::string getAppName();
  double getElapsedRealtime();
  bool connectedToNet();
  void setInputMode(int mode);
  int getInputMode(int mode);

  /// Schedules a local notification that many seconds from now.
  static void fireNotification(int seconds, const std::string& text);
  static void cancelAllNotifications();
  static void exit();

  /// Empty until the platform layer has delivered one.
  std::string pushToken;
};
