/*
 * Keeps one JSON object and answers typed lookups from it, along with a list of the bonus offers
 * open to the player. Loading and reloading both pass through `parseValues`, so the object is
 * replaced only by another whole object. `filterBonusInfo` has to run before `getBonusItemInfo`,
 * which sees only the list that it left; a reload of the values does not rebuild that list.
 */
#include "kesh/data/ConfigValMgr.h"

#include <algorithm>
#include <optional>

#include "engine/core/Singleton.h"
#include "helpers/Files.h"
#include "helpers/Json.h"
#include "kesh/data/TableFile.h"
#include "kesh/state/Arithmetic.h"
#include "kesh/state/LogicInfo.h"

namespace kesh {
namespace {

/// Operators write these by hand, so a number with a fraction counts as its whole part.
int wholePartOf(const Json::Value& number) { return wholePart(getAsDouble(number)); }

/// The JSON object of a text, if it deciphers and is one.
std::optional<Json::Value> parseValues(std::string_view text, bool enciphered) {
  const auto plain = plainTableText(text, enciphered);
  auto root = plain ? parseJson(*plain) : std::nullopt;
  // Valid JSON is not enough: an array or a bare number is refused too, because the lookups go by
  // key.
  if (!root || !root->isObject()) return std::nullopt;
  return root;
}

// Decides by the present state and clock, so the answer for an id can change between calls. The ad
// offers need their main switch and at least one of the three networks. An id without a case, such
// as `BONUS_FIRST_PURCHASE`, stays closed even when the table lists it.
bool isOpen(int bonusId) {
  const LogicInfo& state = *LogicInfo::getSingleton();
  switch (bonusId) {
    case BONUS_RATE_APP:
      return true;
    case BONUS_AD_OFFERS:
      return state.appOffersOn != 0 && (state.chartboostAdOn != 0 || state.flurryAdOn != 0 || state.tapjoyAdOn != 0);
    case BONUS_DAILY_GEMS:
      return state.iapGift.stateAt(clockSecond()) == IapGiftInfo::kOfferOpen;
    default:
      return false;
  }
}

}  // namespace

ConfigValMgr* ConfigValMgr::getSingleton() {
  static engine::Singleton<ConfigValMgr> instance;
  return &instance.get([] { return new ConfigValMgr; });
}

bool ConfigValMgr::load(std::string_view name) {
  const auto stored = readWholeFile(writableFilePath(name));
  return stored && reloadFromMem(*stored, isEncipheredTable(name));
}

bool ConfigValMgr::reloadFromMem(std::string_view text, bool enciphered) {
  auto root = parseValues(text, enciphered);
  if (!root) return false;
  // Reached only once the text has passed each check, which is what keeps the old values after a
  // refusal.
  root_ = std::move(*root);
  return true;
}

bool ConfigValMgr::isUsable(std::string_view stored) { return parseValues(stored, true).has_value(); }

int ConfigValMgr::getIntValForKey(std::string_view key) const { return wholePartOf(getMember(root_, key)); }

float ConfigValMgr::getFloatValForKey(std::string_view key) const {
  return static_cast<float>(getAsDouble(getMember(root_, key)));
}

std::string ConfigValMgr::getStringValForKey(std::string_view key) const { return getString(root_, key); }

Json::Value ConfigValMgr::getObjectForKey(std::string_view key) const { return getMember(root_, key); }

int ConfigValMgr::getArrayNumsForKey(std::string_view key) const {
  return static_cast<int>(getArray(root_, key).size());
}

std::vector<BonusItemInfo> ConfigValMgr::filterBonusInfo(std::string_view key) {
  // Without this, offers of an earlier call, perhaps under another key or closed by now, would
  // stay in the list.
  openOffers_.clear();
  for (const Json::Value& offer : getArray(root_, key)) {
    const int bonusId = wholePartOf(getMember(offer, "bonusId"));
    if (!isOpen(bonusId)) continue;
    openOffers_.push_back({bonusId, getString(offer, "type"), wholePartOf(getMember(offer, "val")),
                           wholePartOf(getMember(offer, "nums"))});
  }
  // The caller gets a copy, while the member stays behind for `getBonusItemInfo`.
  return openOffers_;
}

BonusItemInfo ConfigValMgr::getBonusItemInfo(int bonusId) const {
  // An empty list has to be caught here, because `back()` below needs an element.
  if (openOffers_.empty()) return {};
  const auto found = std::ranges::find(openOffers_, bonusId, &BonusItemInfo::bonusId);
  // With offers 0 and 3 open, asking for 2 gives offer 3, so a caller that needs an exact match
  // has to compare `bonusId`.
  return found != openOffers_.end() ? *found : openOffers_.back();
}

SigninAwardInfo ConfigValMgr::getSigninAward(int day) const {
  const Json::Value& reward = getElement(getMember(root_, "signin"), day);
  return {getString(reward, "type"), getInt(reward, "val")};
}

SpinItemInfo ConfigValMgr::getSpinItemInfo(int slot) const {
  const Json::Value& prize = getElement(getMember(root_, "spin"), slot);
  // Unlike the sign-in award, a prize keeps the fraction of its value.
  return {getString(prize, "type"), static_cast<float>(getAsDouble(getMember(prize, "val")))};
}

}  // namespace kesh
