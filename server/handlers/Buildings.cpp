// Building, upgrading, moving and harvesting, and the money that the game moves by itself.

#include <algorithm>
#include <cmath>

#include "server/handlers/Call.h"

namespace server {
namespace {

constexpr int64_t kGridCells = 84;
constexpr int64_t kBorderCells = 2;
constexpr int64_t kMostBuilders = 5;

Cell cellOf(const Call& call, const char* x = "x", const char* y = "y") {
  return {call.request.number(x, 1, kGridCells), call.request.number(y, 1, kGridCells)};
}

Building& addressed(Call& call) {
  Building* const building = call.village.at(cellOf(call));
  require(building != nullptr, Refusal::OutOfStep, "No building stands there.");
  return *building;
}

/// The works that a request ends. Finding none means that they have ended already, be it by the server's own clock.
Building& addressedWorks(Call& call) {
  Building* const building = call.village.at(cellOf(call));
  require(building && !building->standing(), Refusal::Repeated, "The works there have ended.");
  return *building;
}

/// Refuses a footprint that leaves the building area, or that covers a building other than those `ignored` accepts.
void requireRoom(const Call& call, int64_t id, Cell cell, auto ignored, int64_t border = kBorderCells) {
  const int64_t side = 2 * call.tables.buildings(id).tiles;
  require(std::min(cell.x, cell.y) - side >= border && std::max(cell.x, cell.y) <= kGridCells - border,
          Refusal::OutOfStep, "That is outside the building area.");
  for (const Building& other : call.player.buildings) {
    const int64_t otherSide = 2 * call.village.row(other).tiles;
    const bool overlaps = other.cell.x - otherSide < cell.x && cell.x - side < other.cell.x &&
                          other.cell.y - otherSide < cell.y && cell.y - side < other.cell.y;
    require(!overlaps || ignored(other), Refusal::OutOfStep, "Something stands in the way.");
  }
}

/// Takes the price and a builder for the works on a building's row. Returns false when they take no time.
bool startWorks(Call& call, Building& building, Building::State state, int64_t price) {
  const BuildingRow& row = call.village.row(building);
  require(call.village.hasFreeBuilder(), Refusal::OutOfStep, "All builders are busy.");
  require(isObstacle(building.id) || row.townHall <= call.village.level(kTownHall), Refusal::OutOfStep,
          "That needs a higher town hall.");
  call.village.pay(row.currency, price);
  if (row.buildTime == 0) return false;
  building.state = state;
  building.worksEnd = call.moment("curtime") + row.buildTime;
  return true;
}

int64_t priceOfNew(const Call& call, int64_t id) {
  const int64_t cost = call.tables.buildings(id).cost;
  if (kindOf(id) != kBuilderHut) return cost;
  return cost << (std::clamp<int64_t>(call.village.builders(), 1, kMostBuilders) - 1);
}

void build(Call& call) {
  Building building{.id = call.request.number("bid"), .cell = cellOf(call)};
  const Building* const there = call.village.at(building.cell);
  require(!there || there->id != building.id, Refusal::Repeated, "That has been built.");
  require(levelOf(building.id) == 1, Refusal::OutOfStep, "A building starts at its first level.");
  require(call.village.count(building.kind()) < call.tables.limit(building.kind(), call.village.level(kTownHall)),
          Refusal::OutOfStep, "The town hall allows no more of those.");
  requireRoom(call, building.id, building.cell, [](const Building&) { return false; });

  const bool takesTime = startWorks(call, building, Building::UnderConstruction, priceOfNew(call, building.id));
  call.player.buildings.push_back(building);
  if (!takesTime) call.village.complete(call.player.buildings.back(), call.moment("curtime"));
}

void upgrade(Call& call) {
  Building& building = addressed(call);
  const int64_t from = call.request.number("bid");
  require(building.id != from + 1, Refusal::Repeated, "That upgrade has begun.");
  require(building.id == from && building.standing() && !isObstacle(from), Refusal::OutOfStep,
          "That building cannot be upgraded now.");

  // The game stops the collector at the tap, however late the upgrade arrives.
  call.village.produce(building, call.moment("curtime"));
  // The builder is counted before the building changes its state, and the town hall before it changes its level.
  Building upgraded = building;
  ++upgraded.id;
  startWorks(call, upgraded, Building::Upgrading, call.village.row(upgraded).cost);
  building = upgraded;
}

void refundHalf(Call& call, const Building& building) {
  const BuildingRow& row = call.village.row(building);
  call.village.earn(row.currency, row.cost / 2);
}

void cancelUpgrade(Call& call) {
  Building& building = addressedWorks(call);
  require(
      building.id == call.request.number("bid") && building.state == Building::Upgrading && !isObstacle(building.id),
      Refusal::OutOfStep, "No such upgrade is under way.");
  refundHalf(call, building);
  --building.id;
  building.state = Building::Standing;
  building.since = call.moment("systime");
}

/// Starts clearing an obstacle, or gives up a building's first construction.
void remove(Call& call) {
  Building* const building = call.village.at(cellOf(call));
  require(building && building->id == call.request.number("bid"), Refusal::Repeated, "That is gone.");
  if (isObstacle(building->id)) {
    require(building->standing(), Refusal::Repeated, "That is being cleared.");
    if (!startWorks(call, *building, Building::Upgrading, call.village.row(*building).cost)) {
      call.village.complete(*building, call.now);
    }
    return;
  }
  require(building->state == Building::UnderConstruction, Refusal::OutOfStep, "A finished building stays.");
  refundHalf(call, *building);
  std::erase_if(call.player.buildings, [cell = building->cell](const Building& other) { return other.cell == cell; });
}

void finish(Call& call) {
  Building& building = addressedWorks(call);
  require(building.worksEnd <= call.now + kClockTolerance, Refusal::OutOfStep, "Those works take longer.");
  // Up to the moment of the report, which holds a barracks being completed still: the game starts its queue then.
  if (call.player.presence == Player::AtHome) call.village.train(call.moment("systime"));
  call.village.complete(building, std::min(building.worksEnd, call.now));
}

/// When the player paid to finish works that end at `end`: the tap by the game's clock, which a request saved over a
/// new start brings along, but never after now. A request from before the tap was sent tells only the seconds `left`.
Seconds tapOf(const Call& call, Seconds end, Seconds left) {
  return call.request.has("curtime") ? call.moment("curtime") : std::min(end - left, call.now);
}

/// The finish counts from its tap, no earlier than the works began, and costs the price that the game showed as long as
/// the time that it counted is credible. A tap after the server's clock had ended the works bought nothing, and the
/// gems stay with the player; within the clocks' tolerance the game's clock is taken at its word.
bool chargeFinish(Call& call, Seconds tap, Seconds end, Seconds left) {
  require(end <= tap + left + kClockTolerance, Refusal::OutOfStep, "Those works take longer.");
  if (tap >= end + kClockTolerance) return false;
  call.village.pay(kGems, std::max<int64_t>(left / kSecondsPerGem, 1));
  return true;
}

void finishForGems(Call& call) {
  const Seconds left = call.request.amount("lasttime");
  Building* const building = call.village.at(cellOf(call));
  const auto began = [&](Seconds end) { return end - call.village.row(*building).buildTime; };
  if (building && !building->standing()) {
    const Seconds end = building->worksEnd;
    const Seconds tap = std::max(tapOf(call, end, left), began(end));
    chargeFinish(call, tap, end, left);
    call.village.complete(*building, std::min(tap, end));
    return;
  }
  // The game finished the works at the tap and took the gems then. Saved over a new start, the request comes after the
  // login, which may have found the works ended by the server's clock, or the obstacle gone. Works that the server
  // never had, or that this request has finished already, cost nothing.
  std::vector<EndedWorks>& unseen = call.player.endedUnseen;
  const auto noted = std::ranges::find(unseen, cellOf(call), &EndedWorks::cell);
  require(call.player.presence == Player::Arriving && noted != unseen.end(), Refusal::Repeated,
          "The works there have ended.");
  const Seconds end = noted->ended > 0 ? noted->ended : building ? building->worksEnd : call.now;
  unseen.erase(noted);
  if (!building) {
    chargeFinish(call, tapOf(call, end, left), end, left);
    return;
  }
  const Seconds tap = std::max(tapOf(call, end, left), began(end));
  if (chargeFinish(call, tap, end, left)) call.village.backdate(*building, end, tap);
}

/// What the server's clock ended unseen stays noted for the building that it moves.
void moveNotes(Player& player, Cell from, Cell to) {
  const auto noted = std::ranges::find(player.endedUnseen, from, &EndedWorks::cell);
  if (noted != player.endedUnseen.end()) noted->cell = to;
}

void move(Call& call) {
  const Cell from = cellOf(call, "bx", "by");
  const Cell to = cellOf(call, "ex", "ey");
  Building* const building = call.village.at(from);
  require(building || !call.village.at(to), Refusal::Repeated, "That has been moved.");
  require(building && !isObstacle(building->id), Refusal::OutOfStep, "Nothing that can be moved stands there.");
  if (building->kind() != kWall) {
    requireRoom(call, building->id, to, [building](const Building& other) { return &other == building; });
    building->cell = to;
    moveNotes(call.player, from, to);
    return;
  }
  // A row moves piece by piece, so a piece may land on one that has not left yet. It goes to the end of the list, and
  // the next move from that cell finds the other. The game lets a row reach into the border.
  requireRoom(
      call, building->id, to, [](const Building& other) { return other.kind() == kWall; }, 0);
  building->cell = to;
  moveNotes(call.player, from, to);
  std::rotate(building, building + 1, call.player.buildings.data() + call.player.buildings.size());
}

void harvest(Call& call) {
  Building& collector = addressed(call);
  const BuildingRow& row = call.village.row(collector);
  const Seconds seconds = call.request.amount("restime");
  require(row.perHour > 0, Refusal::OutOfStep, "That building produces nothing.");
  call.village.produce(collector);
  // A full collector makes no more. The game counts on past full, where each login stops the server's count, so a
  // harvest made before a login and sent again after it is worth a full collector, and empties it.
  const Seconds worth = std::min(seconds, std::max(call.village.fillTime(collector), collector.produced));
  require(!call.repeats || worth <= collector.produced, Refusal::Repeated, "That has been harvested.");
  require(worth <= collector.produced + kClockTolerance, Refusal::OutOfStep, "That has not been produced yet.");
  collector.produced -= worth;
  call.village.earn(row.product, std::min(seconds * row.perHour / kHour, row.productCapacity));
}

void spend(Call& call) {
  for (const Currency currency : {kGems, kGold, kElixir}) {
    call.village.pay(currency, call.request.amount(indexed("m", currency)));
  }
}

/// Loot, and the elixir for troops taken out of a queue, up to the room that the storages had at the tap.
void receive(Call& call) {
  require(call.request.amount("m0") == 0, Refusal::Malformed, "Gems come only with a signature.");
  // Only loot holds gold, and a battle has its loot once.
  require(!call.repeats || call.request.amount("m1") == 0, Refusal::Repeated, "That loot has been credited.");
  for (const Currency currency : {kGold, kElixir}) {
    call.village.earn(currency, call.request.amount(indexed("m", currency)), call.moment("curtime"));
  }
}

/// The game fills the storages at the tap, up to the room that they had then, which works that the server's clock has
/// ended since may have grown.
template <Currency currency>
void buyWithGems(Call& call) {
  const int64_t gems = call.request.amount("gem");
  call.village.pay(kGems, gems);
  // The precisions are the game's: with any other, some amounts come out one short.
  constexpr float kExponent = 4.0f / 3.0f;
  const double amount = 200.0 * std::pow(static_cast<double>(static_cast<float>(gems)), double{kExponent});
  call.village.earn(currency, static_cast<int64_t>(static_cast<float>(amount)), call.moment("curtime"));
}

void tellBuildings(Call& call, const char* name, Player& owner) {
  const Village village(owner, call.tables, call.now);
  const std::vector<int64_t> gold = village.holdings(kGold);
  const std::vector<int64_t> elixir = village.holdings(kElixir);
  for (std::size_t i = 0; i < owner.buildings.size(); ++i) {
    Building& building = owner.buildings[i];
    const BuildingRow& row = village.row(building);
    village.produce(building);
    // A collector that arrives with no production at all stays idle in the game when the player comes home.
    if (row.perHour > 0 && building.standing())
      building.produced = std::max<Seconds>(std::min(building.produced, village.fillTime(building)), 1);
    call.reply.add(name, {{"bid", building.id},
                          {"x", building.cell.x},
                          {"y", building.cell.y},
                          {"state", static_cast<int>(building.state)},
                          {"curtime", call.now},
                          {"lasttime", building.standing() ? 0 : building.worksEnd - call.now},
                          {"maxres", row.productCapacity},
                          {"timeres", row.perHour},
                          {"currestime", building.produced},
                          {"storegold", gold[i]},
                          {"storeoil", elixir[i]},
                          {"maxstoregold", village.rowInUse(building).capacity[kGold]},
                          {"maxstoreoil", village.rowInUse(building).capacity[kElixir]}});
  }
}

constexpr Route kRoutes[] = {
    {"buildingctrl3.php", 1, Route::Action, build},
    {"buildingctrl3.php", 3, Route::Action, finish},
    {"buildingctrl3.php", 7, Route::Action, upgrade},
    {"buildingctrl3.php", 8, Route::Action, finishForGems},
    {"buildingctrl3.php", 9, Route::Action, remove},
    {"buildingctrl3.php", 16, Route::Action, cancelUpgrade},
    {"buildingctrl5.php", 4, Route::Action, harvest},
    {"buildingctrl2.php", 2, Route::Action, move},
    {"buildingctrl2.php", 12, Route::Action, spend},
    {"buildingctrl2.php", 13, Route::Action, buyWithGems<kGold>},
    {"buildingctrl2.php", 14, Route::Action, buyWithGems<kElixir>},
    {"buildingctrl2.php", 15, Route::Action, receive},
    {"buildingctrl2.php", 18, Route::Action, acknowledge},  // Experience follows from the other requests.
};

}  // namespace

void tellOwnBuildings(Call& call) { tellBuildings(call, "building", call.player); }

/// The town hall, which the game needs first to work out the loot, is the first of every list and never leaves that
/// place.
void tellOtherBuildings(Call& call, Player& owner) { tellBuildings(call, "otherbuilding", owner); }

std::span<const Route> buildingRoutes() { return kRoutes; }

}  // namespace server
