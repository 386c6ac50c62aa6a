/*
 * Answers a question about a player's state, asked by name, with a single number. A plain name
 * such as "gold" is looked up in a map built for the call, while a name with a colon, such as
 * "stars:3", is split into a topic and a number and goes through a chain of comparisons. An empty
 * result means that the question was not understood, which is different from an answer of 0.
 */
#include "server/state/Facts.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "server/world/Village.h"

namespace server {
namespace {

/// A number names either one id or every level of a kind.
bool names(int64_t number, int64_t id) { return number == id || number == kindOf(id); }

int64_t countBuildings(const Player& player, int64_t number, bool standing) {
  return std::ranges::count_if(player.buildings, [&](const Building& building) {
    return names(number, building.id) && building.standing() == standing;
  });
}

// Adds up the sizes of the matching groups, not the groups: 5 and 3 of one kind, in two buildings,
// make 8.
int64_t countTroops(Village& village, int buildingKind, int64_t number) {
  int64_t count = 0;
  for (const Building* building : village.completed(buildingKind)) {
    for (const Troops& troops : building->troops) {
      if (names(number, village.troopId(troops))) count += troops.count;
    }
  }
  return count;
}

std::optional<int64_t> numberedFact(const Player& player, Village& village, std::string_view name, int64_t number) {
  if (name == "buildings" || name == "works") return countBuildings(player, number, name == "buildings");
  if (name == "troops") return countTroops(village, kArmyCamp, number);
  if (name == "queued") return countTroops(village, kBarracks, number);
  if (name == "troop-level") return levelOf(village.troopId(number));
  // The range check guards the index below. A number outside it matches none of the later names
  // and ends as no answer.
  if (name == "skill" && number >= kFirstSkill && number < kFirstSkill + kSkillKinds) {
    return player.hero.skills[number - kFirstSkill].level;
  }
  if (name == "achievement" && number >= 0 && number < kFeatCount) return player.achievements[number].stars;
  if (name == "stars") {
    const auto found = std::ranges::find(player.campaign.stages, number, &StageProgress::stage);
    // A stage without a record counts as 0 stars, so a stage number that does not exist also gives
    // 0.
    return found == player.campaign.stages.end() ? 0 : found->stars;
  }
  return std::nullopt;
}

}  // namespace

std::optional<int64_t> factOf(Player& player, std::string_view name, Store& store, const Tables& tables, Seconds now) {
  Village village(player, tables, now);
  if (const std::size_t colon = name.find(':'); colon != std::string_view::npos) {
    const char* const end = name.data() + name.size();
    int32_t number = 0;
    const auto [stop, error] = std::from_chars(name.data() + colon + 1, end, number);
    // The whole rest of the name has to be a number that fits 32 bits: "troops:", "troops:7x" and
    // "stars:1:2" all give no answer.
    if (error != std::errc() || stop != end) return std::nullopt;
    return numberedFact(player, village, name.substr(0, colon), number);
  }

  // Every value is worked out on each call, the store's counts included, whichever name was asked
  // for. The shield is the time left, never below 0: an end at 1000 gives 60 at 940 and 0 at 1200.
  const std::map<std::string_view, int64_t> facts = {
      {"gold", player.money[kGold]},
      {"elixir", player.money[kElixir]},
      {"gems", player.money[kGems]},
      {"trophies", player.trophies},
      {"level", player.level},
      {"experience", player.experience},
      {"town-hall", village.level(kTownHall)},
      {"builders", village.builders()},
      {"tutorial", player.tutorialStep},
      {"shield", std::max<Seconds>(player.shieldEnd - now, 0)},
      {"hero", player.hero.id},
      {"glyph", player.hero.glyph},
      {"clan", player.clan},
      {"lives", Campaign::kLives - player.campaign.livesLost},
      {"mails", std::ranges::count(player.mails, false, &Mail::collected)},
      {"attacks", std::ssize(store.attacksBy(player.uid))},
      {"defences", std::ssize(store.attacksOn(player.uid))},
      {"problem-reports", store.countProblemReports(player.uid)},
  };
  const auto found = facts.find(name);
  return found == facts.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace server
