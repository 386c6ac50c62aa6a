#pragma once

#include <json/value.h>

#include <string>
#include <string_view>
#include <vector>

namespace kesh {

enum BonusId : int {
  BONUS_RATE_APP = 0,
  BONUS_FIRST_PURCHASE = 1,
  BONUS_AD_OFFERS = 2,
  BONUS_DAILY_GEMS = 3,
};

/// An offer of the earn-gems form.
struct BonusItemInfo {
  int bonusId = 0;
  std::string type;
  int val = 0;
  int nums = 0;  ///< How often it can be earned.
};

struct SigninAwardInfo {
  std::string type;  ///< "gem", "gold" or "oil".
  int val = 0;
};

struct SpinItemInfo {
  std::string type;  ///< "gem", "gold", "oil" or "gem_per".
  float val = 0;
};

/// What the operators tune without a release: the JSON object of "configval.cfg". An absent or mistyped entry
/// reads as zero or empty.
class ConfigValMgr {
 public:
  static ConfigValMgr* getSingleton();

  /// Reads a file of the writable directory; a ".cfg" is deciphered.
  bool load(std::string_view name);
  /// False, with the values as they were, unless the text deciphers and is a JSON object.
  bool reloadFromMem(std::string_view text, bool enciphered);
  /// Whether `reloadFromMem` would take an enciphered text, with the values left as they are.
  static bool isUsable(std::string_view stored);

  int getIntValForKey(std::string_view key) const;
  float getFloatValForKey(std::string_view key) const;
  std::string getStringValForKey(std::string_view key) const;
  Json::Value getObjectForKey(std::string_view key) const;
  int getArrayNumsForKey(std::string_view key) const;

  /// The offers under `key` that are open to the player now. `getBonusItemInfo` answers from this list.
  std::vector<BonusItemInfo> filterBonusInfo(std::string_view key);
  /// The first offer with the id; failing that the last offer, or an empty one.
  BonusItemInfo getBonusItemInfo(int bonusId) const;

  SigninAwardInfo getSigninAward(int day) const;
  SpinItemInfo getSpinItemInfo(int slot) const;

 private:
  ConfigValMgr() { load("configval.cfg"); }

  Json::Value root_;
  std::vector<BonusItemInfo> openOffers_;
};

}  // namespace kesh
