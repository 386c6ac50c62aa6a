// Achievements, mail, the daily sign-in, the wheel, and every way to gems.

#include <algorithm>
#include <string>

#include "Utils/codec/MD5.h"
#include "server/handlers/Call.h"

namespace server {
namespace {

/// The names on the wire, by `Feat`.
constexpr const char* kFeatKeys[kFeatCount] = {
    "goldstorage", "pvestar", "townhall",       "otherbuilding", "barrack",       "wargold",
    "warelixir",   "cup",     "alliancecastle", "warwall",       "wartownhall",   "warworker",
    "warwin",      "defwin",  "givesoldier",    "warmortar",     "wardarkelixir",
};

/// A purchase names no product, so each pack has a gem count of its own.
struct GemPack {
  int64_t gems;
  int cents;
  int64_t packageGems;  ///< What the daily package that may come with it pays in all.
};

/// The game numbers them from 1.
constexpr GemPack kGemPacks[] = {
    {210, 199, 210}, {440, 399, 560}, {920, 799, 1400}, {2400, 1999, 0}, {5200, 3999, 0}, {14000, 9999, 0},
};
constexpr int64_t kHighlightedPack = 2;
constexpr int64_t kPackageDays = 7;
/// The offer opens a form of its own at every start, so a player's first day is spared it.
constexpr Seconds kOfferOpens = kDay;
constexpr Seconds kOfferCloses = 4 * kDay;
enum OfferState { kOfferOpen, kNoOffer, kPackageRunning };

constexpr int64_t kRatingGems = 10;
constexpr int64_t kFirstPurchaseGems = 200;
constexpr int64_t kAdClickGems = 5;
constexpr int64_t kSpinCost = 20;
constexpr int64_t kLeastPool = 10000;
constexpr int64_t kPoolPerSpin = 500;

void tellAchievements(Call& call) {
  Json::Value& reply = call.reply.add("achievement");
  for (int feat = 0; feat < kFeatCount; ++feat) {
    const Achievement& achievement = call.player.achievements[feat];
    reply[kFeatKeys[feat]] = std::min<int64_t>(achievement.counter, INT32_MAX);
    reply[kFeatKeys[feat] + std::string("_star")] = achievement.stars;
  }
}

void claimAchievement(Call& call) {
  const int64_t feat = std::ranges::find(kFeatKeys, call.request.text("achievement")) - kFeatKeys;
  require(feat < kFeatCount, Refusal::Malformed, "There is no such achievement.");
  Achievement& achievement = call.player.achievements[feat];
  const auto next = call.tables.achievements.find(idOf(feat + 1, achievement.stars));
  require(next != call.tables.achievements.end() && achievement.counter >= next->second.goal,
          call.repeats ? Refusal::Repeated : Refusal::OutOfStep, "That star has not been earned.");
  ++achievement.stars;
  call.village.gainExperience(next->second.experience);
  call.village.earn(kGems, next->second.gems);
}

void tellMail(Call& call) {
  // The game asks for its mail at the end of a login, and only when no saved action is left to send again.
  if (call.player.presence == Player::Arriving) call.player.presence = Player::AtHome;
  call.player.endedUnseen.clear();

  int64_t id = 0;
  for (const Mail& mail : call.player.mails) {
    call.reply.add("mailinfo", {{"id", ++id},
                                {"uid1", call.player.uid},
                                {"uname2", mail.sender},
                                {"title", mail.title},
                                {"content", mail.content},
                                {"gem", mail.reward[kGems]},
                                {"gold", mail.reward[kGold]},
                                {"oil", mail.reward[kElixir]},
                                {"state", mail.collected ? 1 : 0},
                                {"curtime", mail.sent}});
  }
  call.reply.add("mailinfoend");
}

void collectMail(Call& call) {
  Mail& mail = call.player.mails[call.request.number("mailid", 1, std::ssize(call.player.mails)) - 1];
  require(!mail.collected, Refusal::Repeated, "That reward has been collected.");
  mail.collected = true;
  // Credited by the game at the tap, up to the room that the storages had then.
  for (const Currency currency : {kGems, kGold, kElixir}) {
    call.village.earn(currency, mail.reward[currency], call.moment("curtime"));
  }
  call.reply.add("getmailaward");
}

/// The days in a row signed in before today.
int64_t streak(const Call& call) {
  const Rewards& rewards = call.player.rewards;
  return rewards.signInDay >= call.today() - 1 ? rewards.signInStreak : 0;
}

void tellSignIn(Call& call) {
  const bool open = call.player.rewards.signInDay != call.today();
  call.reply.add("signininfo", {{"lastday", open ? 1 : 0}, {"days", streak(call)}});
}

void signIn(Call& call) {
  Rewards& rewards = call.player.rewards;
  require(rewards.signInDay != call.today(), Refusal::Repeated, "Today's reward has been collected.");
  const Prize& prize = call.tables.signIn[std::min<int64_t>(streak(call), std::ssize(call.tables.signIn) - 1)];
  // Credited by the game at the tap, up to the room that the storages had then.
  call.village.earn(prize.currency, static_cast<int64_t>(prize.value), call.moment("curtime"));
  rewards.signInStreak = streak(call) + 1;
  rewards.signInDay = call.today();
  tellSignIn(call);
}

int64_t pool(const Call& call) { return kLeastPool + call.player.rewards.wheelPool; }

int64_t amountOf(const Call& call, const Prize& prize) {
  return static_cast<int64_t>(prize.shareOfPool ? prize.value * static_cast<float>(pool(call)) : prize.value);
}

/// A prize of more gems than a spin costs is the rarer the larger it is.
int64_t drawSlot(Call& call) {
  for (;;) {
    const int64_t slot = call.chance.between(0, std::ssize(call.tables.wheel) - 1);
    const Prize& prize = call.tables.wheel[slot];
    if (prize.currency != kGems || call.chance.between(0, std::max<int64_t>(amountOf(call, prize), 0)) <= kSpinCost) {
      return slot;
    }
  }
}

/// A prize stays announced until it is paid for, so opening the wheel again draws no other.
void announcePrize(Call& call) {
  Rewards& rewards = call.player.rewards;
  if (rewards.wheelSlot < 0) rewards.wheelSlot = drawSlot(call);
  call.reply.add("spinaward", {{"index", rewards.wheelSlot + 1}, {"cost", kSpinCost}, {"pool", pool(call)}});
}

/// The game credits the prize as the wheel stops, up to the room that the storages had then, which works that the
/// server's clock has ended since may have grown.
void spin(Call& call) {
  Rewards& rewards = call.player.rewards;
  require(rewards.wheelSlot >= 0, Refusal::OutOfStep, "No prize has been announced.");
  const Prize& prize = call.tables.wheel[rewards.wheelSlot];
  call.village.pay(kGems, kSpinCost);
  call.village.earn(prize.currency, amountOf(call, prize), call.moment("curtime"));
  rewards.wheelPool = prize.shareOfPool ? 0 : rewards.wheelPool + kPoolPerSpin;
  rewards.wheelSlot = -1;
  announcePrize(call);
}

void grantOnce(Call& call, Player::Flag flag, int64_t gems) {
  require((call.player.flags & flag) == 0, Refusal::Repeated, "That reward has been collected.");
  call.player.flags |= flag;
  call.village.earn(kGems, gems);
}

void rewardRating(Call& call) { grantOnce(call, Player::kRated, kRatingGems); }

void rewardFirstPurchase(Call& call) {
  require((call.player.flags & Player::kHasPaid) != 0, Refusal::Denied, "That bonus comes with a purchase.");
  grantOnce(call, Player::kTookFirstPurchaseBonus, kFirstPurchaseGems);
}

void tellAdClickOffer(Call& call) {
  call.reply.add("freegem", {{"rst", call.player.rewards.adClickDay != call.today() ? 1 : 0}});
}

void rewardAdClick(Call& call) {
  require(call.player.rewards.adClickDay != call.today(), Refusal::Repeated, "Today's gems have been collected.");
  call.player.rewards.adClickDay = call.today();
  call.village.earn(kGems, kAdClickGems);
}

OfferState offerState(const Player& player, Seconds when) {
  if (player.rewards.package != 0) return player.rewards.packageClaims < kPackageDays ? kPackageRunning : kNoOffer;
  const Seconds age = when - player.registered;
  return age >= kOfferOpens && age < kOfferCloses ? kOfferOpen : kNoOffer;
}

int64_t packageGemsPerDay(const Rewards& rewards) { return kGemPacks[rewards.package - 1].packageGems / kPackageDays; }

/// A bought pack, or what an advertiser paid.
void receiveSignedGems(Call& call) {
  Player& player = call.player;
  const int64_t gems = call.request.number("gem", 1);
  const std::string signature = MD5(std::to_string(gems) + std::to_string(call.request.number("ct")) +
                                    std::to_string(player.uid) + TOVRA_GEM_SIGNING_KEY)
                                    .toString();
  require(call.request.text("ckey") == signature, Refusal::Denied, "The purchase could not be verified.");
  require(call.store.addReceipt(player.uid, signature), Refusal::Repeated, "Those gems have been credited.");
  call.village.earn(kGems, gems);

  const GemPack* const pack = std::ranges::find(kGemPacks, gems, &GemPack::gems);
  if (pack == std::end(kGemPacks)) return;
  player.flags |= Player::kHasPaid;
  // The game ends the offer when its countdown reaches 0, so a pack bought later brings no package. A payment that
  // waited on the device for the network is judged by the moment that it was made, never one still to come.
  const Seconds paidAt = std::min<Seconds>(call.request.number("ct"), call.now);
  if (pack->packageGems > 0 && offerState(player, paidAt) == kOfferOpen) {
    player.rewards.package = pack - kGemPacks + 1;
  }
}

void tellPackage(Call& call) {
  const Rewards& rewards = call.player.rewards;
  const OfferState state = offerState(call.player, call.now);
  Json::Value& reply = call.reply.add("corinfo", {{"corflag", static_cast<int>(state)}});
  if (state == kOfferOpen) {
    reply["lasttime"] = call.player.registered + kOfferCloses - call.now;
    int64_t number = 0;
    for (const GemPack& pack : kGemPacks) {
      ++number;
      if (pack.packageGems == 0) continue;
      reply["corbuyid"].append(object({{"bid", number},
                                       {"totalgem", pack.packageGems},
                                       {"totaldays", kPackageDays},
                                       {"highlight", number == kHighlightedPack ? 1 : 0}}));
    }
  } else if (state == kPackageRunning) {
    const bool claimedToday = rewards.packageClaimDay == call.today();
    reply["buyid"] = rewards.package;
    reply["totaldays"] = kPackageDays;
    reply["gotdays"] = rewards.packageClaims + (claimedToday ? 0 : 1);
    reply["gotflag"] = claimedToday ? 1 : 0;
    reply["corclaim"] = packageGemsPerDay(rewards);
  }
}

void claimPackageDay(Call& call) {
  Rewards& rewards = call.player.rewards;
  require(rewards.packageClaimDay != call.today(), Refusal::Repeated, "Today's gems have been collected.");
  require(offerState(call.player, call.now) == kPackageRunning && rewards.package == call.request.number("product_id"),
          Refusal::OutOfStep, "No such package is running.");
  call.village.earn(kGems, packageGemsPerDay(rewards));
  ++rewards.packageClaims;
  rewards.packageClaimDay = call.today();
  tellPackage(call);
}

void tellPrices(Call& call) {
  Json::Value& reply = call.reply.add("iapinfo");
  int64_t number = 0;
  for (const GemPack& pack : kGemPacks) {
    reply[indexed("gem", ++number)] = pack.gems;
    reply[indexed("pricef", number)] = pack.cents / 100.0;
    // Not "$" put before a temporary, which GCC 12 at -O3 takes for an overlapping copy.
    std::string price = "$";
    price += std::to_string(pack.cents / 100) + '.' + std::to_string(pack.cents % 100);
    reply[indexed("price", number)] = price;
  }
}

constexpr Route kRoutes[] = {
    {"buildingctrl2.php", 17, Route::Query, tellAchievements},
    {"achievementctrl.php", 1, Route::Action, claimAchievement},
    {"mailctrl.php", 2, Route::Action, collectMail},
    {"mailctrl.php", 3, Route::Query, tellMail},
    {"signinctrl.php", 1, Route::Query, signIn},
    {"spinctrl.php", 1, Route::Query, announcePrize},
    {"spinctrl.php", 2, Route::Action, spin},
    {"otherctrl2.php", 10, Route::Action, rewardRating},
    {"otherctrl2.php", 15, Route::Action, rewardFirstPurchase},
    {"ctrl_freegem.php", 1, Route::Query, tellAdClickOffer},
    {"ctrl_freegem.php", 2, Route::Query, rewardAdClick},
    {"payotherctrl.php", 1, Route::Action, receiveSignedGems},
    {"ctrl_cor.php", 2, Route::Query, claimPackageDay},
};

}  // namespace

void tellOffers(Call& call) {
  tellPrices(call);
  tellPackage(call);
  tellSignIn(call);
  tellAdClickOffer(call);
  call.reply.add("cfg", {{"cfg", object({{"isChartboostAdOn", 1},
                                         {"isFlurryAdOn", 1},
                                         {"isTapjoyAdOn", 1},
                                         {"chartboostClickGems", kAdClickGems}})}});
}

std::span<const Route> rewardRoutes() { return kRoutes; }

}  // namespace server
