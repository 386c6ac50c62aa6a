/*
 * Applies the game's rules to one player's stored state as of one moment. Time is settled
 * afterwards: buildings and the hero carry a clock up to which they are accounted for, and the
 * methods move it on as they book what the span brought. Works end through complete, which moves
 * or erases buildings, so references into the list may not outlast that call. A building under way
 * already bears the id of the level to come, so its level and capacities are read one below until
 * it stands.
 */
#include "server/world/Village.h"

#include <algorithm>
#include <utility>

namespace server {
namespace {

constexpr std::pair<int, Feat> kLevelFeats[] = {
    {kGoldStorage, kGoldStorageLevel},
    {kTownHall, kTownHallLevel},
    {kBarracks, kBarracksLevel},
    {kClanCastle, kClanCastleLevel},
};

}  // namespace

// An obstacle being cleared keeps its own row. A storage going from level 3 to 4 already has the
// id of level 4 and is read at level 3.
const BuildingRow& Village::rowInUse(const Building& building) const {
  static constexpr BuildingRow kNothing;
  if (building.standing() || isObstacle(building.id)) return row(building);
  return building.state == Building::Upgrading ? tables_.buildings(building.id - 1) : kNothing;
}

const BuildingRow& Village::rowInUse(const Building& building, Seconds moment) const {
  const auto noted = std::ranges::find(player_.endedUnseen, building.cell, &EndedWorks::cell);
  const bool underWayThen =
      noted != player_.endedUnseen.end() && noted->ended > moment && building.standing() && !isObstacle(building.id);
  if (!underWayThen) return rowInUse(building);
  static constexpr BuildingRow kNothing;
  // A first level had been under construction, any other had been upgraded from the one below.
  return levelOf(building.id) == 1 ? kNothing : tables_.buildings(building.id - 1);
}

Building* Village::at(Cell cell) {
  const auto found = std::ranges::find(player_.buildings, cell, &Building::cell);
  return found == player_.buildings.end() ? nullptr : &*found;
}

std::vector<Building*> Village::completed(int64_t kind) {
  std::vector<Building*> found;
  for (Building& building : player_.buildings) {
    if (building.kind() == kind && building.state != Building::UnderConstruction) found.push_back(&building);
  }
  return found;
}

int64_t Village::level(int64_t kind) const {
  int64_t highest = 0;
  for (const Building& building : player_.buildings) {
    if (building.kind() == kind) highest = std::max(highest, levelOf(building.id) - (building.standing() ? 0 : 1));
  }
  return highest;
}

int64_t Village::count(int64_t kind) const { return std::ranges::count(player_.buildings, kind, &Building::kind); }

int64_t Village::builders() const {
  return std::ranges::count_if(player_.buildings,
                               [](const Building& hut) { return hut.kind() == kBuilderHut && hut.standing(); });
}

bool Village::hasFreeBuilder() const {
  return std::ranges::count(player_.buildings, false, &Building::standing) < builders();
}

void Village::complete(Building& building, Seconds when) {
  if (isObstacle(building.id)) return clear(building);

  const bool isNew = building.state == Building::UnderConstruction;
  building.state = Building::Standing;
  // A barracks' clock may have been held past the end of its upgrade, up to the moment that the game booked it.
  building.since = std::max(building.since, when);
  gainExperience(row(building).experience);
  raiseLevelFeat(building);
  if (building.kind() == kHeroAltar) createHero();
  // This keeps the list in the order of first completion. It has to come last: afterwards the
  // reference names whatever building moved into the slot.
  if (isNew) std::rotate(&building, &building + 1, player_.buildings.data() + player_.buildings.size());
}

void Village::backdate(Building& building, Seconds booked, Seconds ended) const {
  if (row(building).perHour > 0 && building.standing()) building.produced += std::max<Seconds>(booked - ended, 0);
}

void Village::clear(Building& obstacle) {
  // The game grants the experience when a timer ends, so an obstacle that goes at once gives none.
  if (!obstacle.standing()) gainExperience(row(obstacle).experience);
  ++player_.achievements[kObstaclesCleared].counter;
  // The cell is copied because the obstacle itself lies in the list, where erasing shifts others
  // over it.
  std::erase_if(player_.buildings, [cell = obstacle.cell](const Building& other) { return other.cell == cell; });
}

void Village::raiseLevelFeat(const Building& building) {
  for (const auto& [kind, feat] : kLevelFeats) {
    if (building.kind() == kind) raise(feat, levelOf(building.id));
  }
}

// The earliest end goes first, so that new buildings join the end of the list in that order. Each
// round searches afresh because complete has moved or erased buildings.
void Village::completeDueWorks() {
  for (;;) {
    Building* first = nullptr;
    for (Building& building : player_.buildings) {
      if (building.standing() || building.worksEnd > now_) continue;
      if (!first || building.worksEnd < first->worksEnd) first = &building;
    }
    if (!first) return;
    // Noted before complete, after which `first` may point to another building.
    player_.endedUnseen.push_back({first->cell, first->worksEnd});
    complete(*first, first->worksEnd);
  }
}

int64_t Village::capacity(Currency currency) const { return capacity(currency, now_); }

int64_t Village::capacity(Currency currency, Seconds moment) const {
  if (currency == kGems) return INT32_MAX;
  int64_t total = 0;
  for (const Building& building : player_.buildings) total += rowInUse(building, moment).capacity[currency];
  return total;
}

void Village::earn(Currency currency, int64_t amount) {
  player_.money[currency] = std::min(player_.money[currency] + amount, capacity(currency));
}

void Village::earn(Currency currency, int64_t amount, Seconds moment) {
  // Never less than the storages hold: what came in since then had room by then.
  const int64_t room = std::max(capacity(currency, moment), player_.money[currency]);
  player_.money[currency] = std::min(player_.money[currency] + amount, room);
}

void Village::pay(Currency currency, int64_t amount) {
  require(player_.money[currency] >= amount, Refusal::OutOfStep, "You cannot afford that.");
  player_.money[currency] -= amount;
}

std::vector<int64_t> Village::holdings(Currency currency) const {
  const std::vector<Building>& buildings = player_.buildings;
  const auto room = [&](std::size_t index) { return rowInUse(buildings[index]).capacity[currency]; };
  std::vector<int64_t> held(buildings.size());
  std::vector<std::size_t> storages;
  int64_t rest = player_.money[currency];
  for (std::size_t i = 0; i < buildings.size(); ++i) {
    if (buildings[i].kind() == kTownHall) {
      held[i] = std::min(rest, room(i));
      rest -= held[i];
    } else if (room(i) > 0) {
      storages.push_back(i);
    }
  }
  // Smallest first, so that what one has no room for is shared among the larger ones.
  std::ranges::stable_sort(storages, {}, room);
  int64_t sharers = std::ssize(storages);
  for (const std::size_t i : storages) {
    // Each takes an equal part of the rest: 900 over rooms of 200, 500 and 500 gives 200, then 700
    // / 2 = 350, then 350. The last divides by 1, so rounding loses nothing.
    held[i] = std::min(rest / sharers--, room(i));
    rest -= held[i];
  }
  return held;
}

void Village::produce(Building& collector) const { produce(collector, now_); }

void Village::produce(Building& collector, Seconds until) const {
  if (row(collector).perHour == 0 || !collector.standing() || until < collector.since) return;
  collector.produced += until - collector.since;
  collector.since = until;
}

Seconds Village::fillTime(const Building& collector) const {
  const BuildingRow& rates = row(collector);
  // Rounded up, so that the collector is really full: room for 10 at 7 an hour takes 36000 / 7 =
  // 5142.9, hence 5143 seconds.
  return rates.perHour == 0 ? 0 : (rates.productCapacity * kHour + rates.perHour - 1) / rates.perHour;
}

void Village::gainExperience(int64_t amount) {
  player_.experience += amount;
  // One gain can raise several levels: 90 points against steps of 30 and 50 leave 10, two levels
  // up. Past the last row, experience just adds up.
  while (tables_.levelExperience.contains(player_.level) &&
         player_.experience >= tables_.levelExperience(player_.level)) {
    player_.experience -= tables_.levelExperience(player_.level++);
  }
}

void Village::raise(Feat feat, int64_t counter) {
  player_.achievements[feat].counter = std::max(player_.achievements[feat].counter, counter);
}

void Village::changeTrophies(int64_t change) {
  player_.previousTrophies = player_.trophies;
  player_.trophies = std::max<int64_t>(player_.trophies + change, 0);
  raise(kMostTrophies, player_.trophies);
}

int64_t Village::troopId(int64_t kind) const {
  for (const Research& research : player_.research) {
    if (kindOf(research.troopId) != kind) continue;
    // An entry holds the id its research leads to, so the level below applies until it ends,
    // though never less than level 1.
    return std::max(research.end <= now_ ? research.troopId : research.troopId - 1, idOf(kind, 1));
  }
  return idOf(kind, 1);
}

int64_t Village::troopId(const Troops& troops) const {
  return troops.level > 0 ? idOf(troops.kind, troops.level) : troopId(troops.kind);
}

void Village::train(Seconds until) {
  std::vector<Building*> working = completed(kBarracks);
  // The clock of a barracks stands still while it is upgraded, and past the upgrade's end until that is booked: the
  // game starts the queue again only when it books the end, which after a short absence is on the return.
  for (Building* barracks : working) {
    if (!barracks->standing()) barracks->since = std::max(barracks->since, until);
  }
  std::erase_if(working,
                [&](const Building* barracks) { return barracks->troops.empty() || barracks->since >= until; });

  // Troop by troop in the order of time, which decides who gets the last places in the camps.
  while (!working.empty()) {
    // `since` plus `headLeft` is when the front troop is ready; on a tie the barracks earlier in
    // the list goes first.
    const auto next = std::ranges::min_element(working, {}, [](const Building* b) { return b->since + b->headLeft; });
    Building& barracks = **next;
    std::vector<Troops>& queue = barracks.troops;
    const Seconds ready = barracks.since + barracks.headLeft;
    // house puts the troop into a camp, so it may run only for a troop that is ready. With `until`
    // at 120, a troop due at 130 keeps 10 seconds; one due at 110 without room keeps 0, to be
    // tried again on the next call, and the wait is not credited to the troop behind it.
    if (ready > until || !house(queue.front().kind)) {
      barracks.headLeft = std::max<Seconds>(ready - until, 0);
      barracks.since = until;
      working.erase(next);
      continue;
    }
    if (--queue.front().count == 0) queue.erase(queue.begin());
    // The next troop starts when this one was ready, not at `until`, so that several can finish in
    // one call.
    barracks.since = ready;
    barracks.headLeft = queue.empty() ? 0 : tables_.troops(troopId(queue.front())).trainingTime;
    if (queue.empty()) working.erase(next);
  }
}

int64_t Village::spaceUsed(const Building& camp) const {
  int64_t used = 0;
  for (const Troops& troops : camp.troops) used += troops.count * tables_.troops(troopId(troops.kind)).housing;
  return used;
}

bool Village::house(int64_t kind) {
  // At least 1, so that without camps the total of 0 is refused here and `camps.end() - 1` below
  // exists.
  const int64_t space = std::max<int64_t>(tables_.troops(troopId(kind)).housing, 1);
  const std::vector<Building*> camps = completed(kArmyCamp);
  const auto room = [&](const Building* camp) { return rowInUse(*camp).housing - spaceUsed(*camp); };
  int64_t totalRoom = 0;
  // A camp can be overfull: two with 3 places free each take a troop of 5, after which the last
  // has -2 and the sum is 1.
  for (const Building* camp : camps) totalRoom += room(camp);
  if (totalRoom < space) return false;

  // The last camp takes a troop that fits only into the room of all camps together.
  std::vector<Troops>& housed = (*std::find_if(camps.begin(), camps.end() - 1, [&](const Building* camp) {
                                  return room(camp) >= space;
                                }))->troops;
  const auto sameKind = std::ranges::find(housed, kind, &Troops::kind);
  if (sameKind == housed.end()) {
    housed.push_back({kind, 1});
  } else {
    ++sameKind->count;
  }
  return true;
}

void Village::createHero() {
  Hero& hero = player_.hero;
  // complete calls this for each level of the altar, so an existing hero must be left as he is.
  if (hero.id != 0) return;
  hero.id = idOf(kHero, 1);
  hero.hitPoints = tables_.troops(hero.id).hitPoints;
  hero.equipped[0] = idOf(kFirstSkill, 0);
}

void Village::healHero() {
  Hero& hero = player_.hero;
  if (hero.id == 0) return;
  const TroopRow& row = tables_.troops(hero.id);
  const int64_t regained = std::max<Seconds>(now_ - hero.hitPointsAt, 0) / row.secondsPerHitPoint;
  hero.hitPoints = std::min(hero.hitPoints + regained, row.hitPoints);
  // The clock moves only by the time that whole points took: at 10 seconds a point, 25 seconds
  // give 2 points and leave 5 for the next call. At full hit points it moves to now, so that time
  // spent in health does not heal a later wound.
  hero.hitPointsAt = hero.hitPoints == row.hitPoints ? now_ : hero.hitPointsAt + regained * row.secondsPerHitPoint;
}

void Village::heroFought(int64_t experience, int64_t hitPointsLost) {
  Hero& hero = player_.hero;
  if (hero.id == 0) return;
  // Healing up to now comes first, so that the time before the fight is not credited against the
  // new loss.
  healHero();
  hero.hitPoints = std::max<int64_t>(hero.hitPoints - hitPointsLost, 0);
  hero.experience += experience;

  const Table<TroopRow>& rows = tables_.troops;
  // The row is looked for before it is read, as reading refuses an unknown id. Experience that the
  // town hall's level holds back is kept for a later fight.
  while (rows.contains(hero.id + 1) && rows(hero.id + 1).townHall <= level(kTownHall) &&
         hero.experience >= rows(hero.id).experienceNeeded) {
    hero.experience -= rows(hero.id).experienceNeeded;
    // A level adds the difference between the maxima: 40 of 100 becomes 60 of 120, so the wounds
    // stay.
    hero.hitPoints += rows(hero.id + 1).hitPoints - rows(hero.id).hitPoints;
    ++hero.id;
  }
}

}  // namespace server
