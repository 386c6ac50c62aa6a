// The campaign: its stages, the loot left on them, and the lives that an attack costs.

#include <algorithm>

#include "server/handlers/Call.h"
#include "server/world/Population.h"

namespace server {
namespace {

/// The step of the tutorial that attacks the first stage.
constexpr int64_t kFirstAttackStep = 3;

constexpr Seconds kSecondsPerLife = 30 * kMinute;

/// The campaign with its lives and its loot brought up to now.
Campaign& campaignOf(Call& call) {
  Campaign& campaign = call.player.campaign;
  for (; campaign.livesLost > 0 && campaign.nextLife <= call.now; campaign.nextLife += kSecondsPerLife) {
    --campaign.livesLost;
  }
  if (campaign.livesLost == 0) campaign.nextLife = call.now + kSecondsPerLife;
  if (campaign.lootDay != call.today()) {
    campaign.lootDay = call.today();
    for (StageProgress& progress : campaign.stages) progress.goldTaken = progress.elixirTaken = 0;
  }
  return campaign;
}

StageProgress& progressOn(Call& call, int64_t stage) {
  std::vector<StageProgress>& stages = campaignOf(call).stages;
  const auto found = std::ranges::find(stages, stage, &StageProgress::stage);
  return found != stages.end() ? *found : stages.emplace_back(StageProgress{.stage = stage});
}

StageRow lootLeft(Call& call, int64_t stage) {
  const StageRow& full = call.tables.stages(stage);
  const StageProgress& progress = progressOn(call, stage);
  return {std::max<int64_t>(full.gold - progress.goldTaken, 0),
          std::max<int64_t>(full.elixir - progress.elixirTaken, 0)};
}

void tellLives(Call& call) {
  call.reply.add("userpvelifeinfo", {{"curlife", Campaign::kLives - campaignOf(call).livesLost}});
}

/// The game spreads a stage's loot over the town hall and the storages itself, as far as they have room. They are
/// therefore given an even share of it as their capacity, whatever the table says.
void tellStageBuildings(Call& call, const Player& keeper, StageRow loot) {
  const auto share = [&](const Building& building, int storage, int64_t amount) -> int64_t {
    if (building.kind() != kTownHall && building.kind() != storage) return 0;
    const int64_t holders = 1 + std::ranges::count(keeper.buildings, storage, &Building::kind);
    return (amount + holders - 1) / holders;
  };
  for (const Building& building : keeper.buildings) {
    const int64_t gold = share(building, kGoldStorage, loot.gold);
    const int64_t elixir = share(building, kElixirStorage, loot.elixir);
    call.reply.add("otherbuilding", {{"bid", building.id},
                                     {"x", building.cell.x},
                                     {"y", building.cell.y},
                                     {"state", static_cast<int>(building.state)},
                                     {"storegold", gold},
                                     {"storeoil", elixir},
                                     {"maxstoregold", gold},
                                     {"maxstoreoil", elixir}});
  }
}

void attack(Call& call) {
  const int64_t stage = call.request.number("stage");
  const StageRow loot = lootLeft(call, stage);
  // The tutorial cannot do without its two attacks, however often it is begun again.
  if (call.player.tutorialStep == Player::kTutorialFinished) {
    require(campaignOf(call).livesLost++ < Campaign::kLives, Refusal::NoLives, "No campaign life is left.");
  }
  leaveHome(call);
  call.player.raid = {.target = Raid::Stage, .id = stage};

  Player keeper = stageKeeper(call.tables, stage);
  tellLives(call);
  tellOwner(call, keeper);
  tellStageBuildings(call, keeper, loot);
  call.reply.add("attackresult");
  call.reply.add("otheruserok");
}

void report(Call& call) {
  Raid& raid = call.player.raid;
  require(raid.target == Raid::Stage && raid.id == call.request.number("stage"), Refusal::Repeated,
          "That battle has been reported.");
  StageProgress& progress = progressOn(call, raid.id);
  raid = {};

  int64_t stars = call.request.number("star", 0, kMaxStars);
  // The tutorial insists on the second stage and never offers the first again, so a defeat there must still open it.
  if (progress.stage == 0 && call.player.tutorialStep == kFirstAttackStep) stars = std::max<int64_t>(stars, 1);
  const int64_t newStars = std::max<int64_t>(stars - progress.stars, 0);
  progress.stars += newStars;
  progress.goldTaken += call.request.amount("gold");
  progress.elixirTaken += call.request.amount("oil");
  call.player.achievements[kCampaignStars].counter += newStars;
  bookBattle(call);
}

void buyLives(Call& call) {
  Campaign& campaign = campaignOf(call);
  require(!call.repeats || campaign.livesLost > 0, Refusal::Repeated, "The lives have been bought.");
  // A gem for each minute of waiting, by the game's count, which may be a minute off.
  const int64_t gems = call.request.number("gems", 1);
  const Seconds waiting = campaign.nextLife - call.now + (campaign.livesLost - 1) * kSecondsPerLife;
  require(waiting <= gems * kMinute + kClockTolerance, Refusal::OutOfStep, "The lives cost more.");
  // A request kept by the game while offline may come after some or all of the lives have come back: it pays only for
  // the wait still left. The game learns its gems again at the next login.
  const int64_t stillOwed = campaign.livesLost > 0 ? (waiting + kClockTolerance) / kMinute + 1 : 0;
  call.village.pay(kGems, std::min(gems, stillOwed));
  campaign.livesLost = 0;
  tellLives(call);
}

void keepRecording(Call& call) {
  Battle battle = uploadedBattle(call);
  battle.stage = call.request.amount("stageid");
  call.store.add(battle);
}

void playRecording(Call& call) {
  tellReplay(call, call.store.lastBattleOnStage(call.player.uid, call.request.amount("stageid")));
}

constexpr Route kRoutes[] = {
    {"pvectrl.php", 1, Route::Query, tellCampaign},  {"pvectrl.php", 2, Route::Query, report},
    {"pvectrl.php", 3, Route::Query, attack},        {"pvectrl.php", 6, Route::Action, buyLives},
    {"pvectrl.php", 7, Route::Query, tellLives},     {"pvectrl.php", 8, Route::Action, keepRecording},
    {"pvectrl.php", 9, Route::Query, playRecording},
};

}  // namespace

void tellCampaign(Call& call) {
  Json::Value stages(Json::arrayValue);
  for (const auto& [stage, row] : call.tables.stages) {
    const StageRow loot = lootLeft(call, stage);
    stages.append(object(
        {{"stageid", stage}, {"star", progressOn(call, stage).stars}, {"gold", loot.gold}, {"oil", loot.elixir}}));
  }
  const Campaign& campaign = campaignOf(call);
  call.reply.add("userpveinfo", {{"curlife", Campaign::kLives - campaign.livesLost},
                                 {"maxlife", Campaign::kLives},
                                 {"lifetime_static", kSecondsPerLife},
                                 {"lasttime_life", campaign.nextLife - call.now},
                                 {"lasttime_res", kDay - call.now % kDay},
                                 {"stageinfo", stages}});
}

std::span<const Route> campaignRoutes() { return kRoutes; }

}  // namespace server
