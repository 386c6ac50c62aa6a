#pragma once

#include <cstdint>
#include <vector>

#include "server/state/Player.h"
#include "server/world/Tables.h"

namespace server {

/// The rules of the game, applied to one player at one moment.
class Village {
 public:
  Village(Player& player, const Tables& tables, Seconds now) : player_(player), tables_(tables), now_(now) {}

  const BuildingRow& row(const Building& building) const { return tables_.buildings(building.id); }
  /// The row whose capacities count: the old level's during an upgrade, an empty one during construction.
  const BuildingRow& rowInUse(const Building& building) const;
  /// The row whose capacities counted at `moment`, which may be before the server's clock ended its works unseen.
  const BuildingRow& rowInUse(const Building& building, Seconds moment) const;

  /// The first building with its corner on the cell, or null.
  Building* at(Cell cell);
  /// Those of a kind that have been completed once, in that order.
  std::vector<Building*> completed(int64_t kind);
  /// The highest completed level of a kind; 0 without one.
  int64_t level(int64_t kind) const;
  int64_t count(int64_t kind) const;
  int64_t builders() const;
  bool hasFreeBuilder() const;

  /// Ends a construction, an upgrade or a clearing, with all that follows from it. Moves buildings in the list.
  void complete(Building& building, Seconds when);
  /// Completes the works whose time ran out while the player was not there to report it.
  void completeDueWorks();
  /// Works completed at `booked` had in truth ended at `ended`, before: a collector has produced since then.
  void backdate(Building& building, Seconds booked, Seconds ended) const;

  int64_t capacity(Currency currency) const;
  /// The room as it was at `moment`: works that the server's clock ended unseen after then were under way at it.
  int64_t capacity(Currency currency, Seconds moment) const;
  /// Gold and elixir that the storages have no room for are lost.
  void earn(Currency currency, int64_t amount);
  /// For an amount that the game credited at `moment`, up to the room that it had then.
  void earn(Currency currency, int64_t amount, Seconds moment);
  /// Refuses the request when the player has less.
  void pay(Currency currency, int64_t amount);
  /// How much of a currency each building holds, in the order of the list: the town hall fills first.
  std::vector<int64_t> holdings(Currency currency) const;

  /// Brings a collector's `produced` up to now.
  void produce(Building& collector) const;
  /// The same up to `until`, for a collector that the game stopped then.
  void produce(Building& collector, Seconds until) const;
  /// The production time that fills a collector.
  Seconds fillTime(const Building& collector) const;

  void gainExperience(int64_t amount);
  void raise(Feat feat, int64_t counter);
  /// For the kinds whose highest level is an achievement.
  void raiseLevelFeat(const Building& building);
  void changeTrophies(int64_t change);

  /// The id under which troops of a kind fight, by the research completed.
  int64_t troopId(int64_t kind) const;
  /// The id of these troops: their own level, or else the one that research has reached.
  int64_t troopId(const Troops& troops) const;
  /// Moves the troops that the barracks have trained by then into the camps, as far as those have room. A barracks
  /// whose upgrade has not been booked as ended trains nothing.
  void train(Seconds until);
  /// False when the camps have no room for the troop.
  bool house(int64_t kind);

  /// Does nothing for a player who has a hero.
  void createHero();
  /// Brings the hero's hit points up to now.
  void healHero();
  void heroFought(int64_t experience, int64_t hitPointsLost);

 private:
  void clear(Building& obstacle);
  int64_t spaceUsed(const Building& camp) const;

  Player& player_;
  const Tables& tables_;
  Seconds now_;
};

}  // namespace server
