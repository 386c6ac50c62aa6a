#include "server/world/Population.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "server/world/Layout.h"
#include "server/world/Village.h"

namespace server {
namespace {

/// The game knows the first two computer-owned players as its tutorial's opponents.
constexpr int64_t kFirstComputerUid = 1511;
constexpr int64_t kFirstPersonUid = 10001;
constexpr int64_t kStageKeeperUid = 1;
constexpr int64_t kFirstBonusStage = 1000;
constexpr int64_t kTrophiesPerTownHall = 220;

constexpr int kComputersPerTownHall = 3;
constexpr const char* kComputerNames[] = {
    "Pip",        "Tansy",      "Old Wick",  "Bramble",    "Odo",      "Marigold",   "Fennick",   "Sorrel",
    "Hob Tinker", "Isolde",     "Corvin",    "Nettle",     "Barnaby",  "Ysmay",      "Grimsby",   "Thessaly",
    "Aldous",     "Wren Ashby", "Dame Orla", "Torvald",    "Quillon",  "Maud Flint", "Ser Edric", "Calloway",
    "Ragna",      "Lord Vane",  "Elspeth",   "Baron Holt", "Morwenna", "King Ulric",
};

const Clan kComputerClans[] = {
    {0, "Hedge Guard", "New to the valley? So were we. Everyone is welcome.", Clan::Open, 0, 0},
    {0, "Mill Folk", "We mend the walls on Mondays and raid the rest of the week.", Clan::Open, 0, 1},
    {0, "Lantern Men", "Night raids, full storages and no questions asked.", Clan::OnRequest, 400, 2},
    {0, "Iron Oath", "Three stars or we go again.", Clan::Open, 1200, 3},
    {0, "High Table", "The seats are taken.", Clan::Closed, 2000, 4},
};

/// How far a base has come within what its town hall allows.
struct Progress {
  int64_t townHall = 1;
  int64_t countsOf = 1;      ///< The town hall whose limits give the numbers of buildings and the level of the walls.
  int64_t levelsBehind = 0;  ///< Every second building of a kind is this far below its highest level.
  int smallerWalls = 0;
  bool garrison = true;  ///< Whether it has the buildings of an army, besides defences and resources.
  int decorations = 0;
  int obstacles = 12;
};

/// From the middle outwards. A kind that is named again takes up to four more places there.
constexpr int kInsideOrder[] = {
    kClanCastle,  kHeroAltar, kMortar, kGoldStorage, kWizardTower, kElixirStorage, kCannon,   kAirDefence,
    kArcherTower, kGoldMine,  kCannon, kElixirPump,  kArcherTower, kLaboratory,    kGoldMine, kElixirPump,
};
constexpr int kOutsideOrder[] = {kArmyCamp, kBarracks, kBuilderHut};
constexpr int kTraps[] = {kBigBomb, kAirBomb, kSpringTrap, kBomb};
constexpr int kGarrison[] = {kClanCastle, kHeroAltar, kLaboratory, kArmyCamp, kBarracks};
constexpr int64_t kMostHuts = 4;

int64_t numberOf(int kind, const Tables& tables, const Progress& progress) {
  if (!progress.garrison && std::ranges::count(kGarrison, kind) > 0) return 0;
  if (kind == kClanCastle) return 1;
  if (kind == kBuilderHut) return std::min(1 + progress.townHall / 2, kMostHuts);
  const bool allowed = tables.limit(kind, progress.townHall) > 0;
  return std::max<int64_t>(tables.limit(kind, progress.countsOf), allowed ? 1 : 0);
}

std::vector<Building> layOut(const Tables& tables, const Progress& progress, Chance& chance) {
  Layout layout(tables, idOf(kTownHall, progress.townHall));
  layout.addWalls(idOf(kWall, tables.topLevel(kWall, progress.countsOf)), tables.limit(kWall, progress.townHall),
                  progress.smallerWalls);

  std::map<int, int64_t> placed;
  const auto add = [&](int kind, int64_t atMost, void (Layout::*place)(int64_t)) {
    for (; atMost > 0 && placed[kind] < numberOf(kind, tables, progress); --atMost) {
      const int64_t behind = placed[kind]++ % 2 * progress.levelsBehind;
      (layout.*place)(idOf(kind, std::max<int64_t>(tables.topLevel(kind, progress.townHall) - behind, 1)));
    }
  };
  constexpr int64_t kOnePerSide = 4;
  for (const int kind : kInsideOrder) add(kind, kOnePerSide, &Layout::addInside);
  for (const int kind : kOutsideOrder) add(kind, INT32_MAX, &Layout::addOutside);
  for (const int kind : kTraps) add(kind, INT32_MAX, &Layout::addInside);
  for (int i = 0; i < progress.decorations; ++i) layout.addOutside(idOf(kFirstDecoration + i, 1));
  layout.scatterObstacles(progress.obstacles, chance);
  return layout.buildings();
}

int64_t highestTownHall(const Tables& tables) { return tables.limits.rbegin()->first; }

/// Fills the storages and the collectors to that many percent.
void stock(Player& player, const Tables& tables, Seconds now, int64_t percent) {
  const Village village(player, tables, now);
  for (const Currency currency : {kGold, kElixir}) player.money[currency] = village.capacity(currency) * percent / 100;
  for (Building& building : player.buildings) {
    building.since = now;
    building.produced = village.fillTime(building) * percent / 100;
  }
}

/// Researches every troop to one level below what the laboratory allows, and fills the camps to that many percent
/// with an even share of each kind that the barracks can train.
void muster(Player& player, const Tables& tables, Seconds now, int64_t percent) {
  Village village(player, tables, now);
  std::vector<int64_t> kinds;
  for (int64_t kind = kFirstTroop; kind <= kLastTroop; ++kind) {
    int64_t id = idOf(kind, 1);
    if (tables.troops(id).barracks > village.level(kBarracks)) continue;
    kinds.push_back(kind);
    while (tables.troops.contains(id + 2) && tables.troops(id + 2).laboratory <= village.level(kLaboratory)) ++id;
    if (levelOf(id) > 1) player.research.push_back({id, 0});
  }

  int64_t room = 0;
  for (const Building* camp : village.completed(kArmyCamp)) room += village.row(*camp).housing;
  room = room * percent / 100;
  // The large troops come first, so that the small ones take up what their shares leave.
  const auto space = [&](int64_t kind) { return std::max<int64_t>(tables.troops(idOf(kind, 1)).housing, 1); };
  std::ranges::stable_sort(kinds, std::greater(), space);
  int64_t sharers = std::ssize(kinds);
  for (const int64_t kind : kinds) {
    for (int64_t count = std::max<int64_t>(room / sharers-- / space(kind), 1); count > 0; --count) {
      if (space(kind) <= room && village.house(kind)) room -= space(kind);
    }
  }
}

/// Gives a base with an altar a hero one level below what its town hall allows.
void raiseHero(Player& player, const Tables& tables, Seconds now) {
  Village village(player, tables, now);
  if (village.count(kHeroAltar) == 0) return;
  village.createHero();
  Hero& hero = player.hero;
  while (tables.troops.contains(hero.id + 2) && tables.troops(hero.id + 2).townHall <= village.level(kTownHall)) {
    ++hero.id;
  }
  hero.hitPoints = tables.troops(hero.id).hitPoints;
  hero.glyph = idOf(kFirstGlyph + player.uid % kGlyphKinds, 1);
}

void settleNewcomer(Player& player, const Tables& tables, Chance& chance) {
  constexpr int kObstacles = 30;
  Layout layout(tables, idOf(kTownHall, 1));
  layout.addWalls(0, 0, 0);
  // The tutorial's raiders come from the west and must make for the town hall, near which the cannon is put.
  layout.addAt(idOf(kArmyCamp, 1), {4, -2});
  layout.addAt(idOf(kBuilderHut, 1), {2, 5});
  layout.addAt(idOf(kClanCastle, 1), {2, -8});
  layout.scatterObstacles(kObstacles, chance);
  player.buildings = layout.buildings();
  player.money = {500, 750, 750};
}

void settleVeteran(Player& player, const Tables& tables, Chance& chance, Seconds now) {
  // Some of everything is still to be bought, upgraded, trained and researched, and the storages have room for loot.
  const int64_t townHall = highestTownHall(tables) - 1;
  const Progress progress{.townHall = townHall, .countsOf = townHall - 1, .levelsBehind = 1, .decorations = 12};
  player.buildings = layOut(tables, progress, chance);
  stock(player, tables, now, 60);
  muster(player, tables, now, 80);
  raiseHero(player, tables, now);

  player.name = "Veteran " + std::to_string(player.uid - kFirstPersonUid + 1);
  player.level = 6 * townHall;
  player.money[kGems] = 5000;
  player.tutorialStep = Player::kTutorialFinished;
  player.trophies = player.previousTrophies = kTrophiesPerTownHall * (townHall - 1);
  player.hero.glyph = idOf(kFirstGlyph, 1);
  for (std::size_t slot = 0; slot < player.hero.equipped.size(); ++slot) {
    player.hero.equipped[slot] = idOf(kFirstSkill + static_cast<int64_t>(slot), 0);
    player.hero.skills[slot].level = 2;
  }
}

}  // namespace

void populate(Store& store, const Tables& tables) {
  if (store.highestUid() != 0) return;
  std::vector<Clan> clans(std::begin(kComputerClans), std::end(kComputerClans));
  for (Clan& clan : clans) store.save(clan);

  const int64_t count = std::ssize(kComputerNames);
  const int64_t clanSize = count / std::ssize(clans);
  for (int64_t i = 0; i < count; ++i) {
    Player computer;
    computer.uid = kFirstComputerUid + i;
    Chance chance(computer.uid);
    computer.name = kComputerNames[i];
    computer.computerLevel = std::min(1 + i / kComputersPerTownHall, highestTownHall(tables));
    computer.level = 6 * computer.computerLevel - chance.between(0, 4);
    computer.trophies = kTrophiesPerTownHall * (computer.computerLevel - 1) + chance.between(40, 200);
    computer.previousTrophies = computer.trophies + chance.between(-40, 40);
    computer.clan = clans[i / clanSize].id;
    const int64_t seniority = clanSize - 1 - i % clanSize;
    computer.clanRight = seniority == 0 ? kLeader : seniority == 1 ? kElder : kMember;
    store.save(computer);
  }
}

Player newPlayer(Store& store, const Tables& tables, Preset preset, Seconds now) {
  Player player;
  player.uid = std::max(store.highestUid() + 1, kFirstPersonUid);
  player.name = "uid_" + std::to_string(player.uid);
  player.registered = now;
  player.mails.push_back({"The Steward",
                          "Welcome to Tovra",
                          "The valley is yours to build on. Here is a little something for the first walls.",
                          {50, 500, 500},
                          now});

  Chance chance(player.uid);
  if (preset == Preset::Veteran) {
    settleVeteran(player, tables, chance, now);
  } else {
    settleNewcomer(player, tables, chance);
  }
  Village village(player, tables, now);
  for (const Building& building : player.buildings) village.raiseLevelFeat(building);
  village.raise(kMostTrophies, player.trophies);
  return player;
}

void furnish(Player& computer, const Tables& tables, Seconds now) {
  // Of the three at each town hall, the first has just got there and the last is nearly done with it.
  const int64_t seniority = (computer.uid - kFirstComputerUid) % kComputersPerTownHall;
  const int64_t townHall = computer.computerLevel;
  const Progress progress{
      .townHall = townHall,
      .countsOf = seniority == 0 ? std::max<int64_t>(townHall - 1, 1) : townHall,
      .levelsBehind = kComputersPerTownHall - 1 - seniority,
      .smallerWalls = static_cast<int>(kComputersPerTownHall - 1 - seniority),
      .decorations = static_cast<int>(townHall / 2),
  };
  Chance chance(computer.uid);
  computer.buildings = layOut(tables, progress, chance);
  stock(computer, tables, now, chance.between(30, 70));
  muster(computer, tables, now, 50);
  raiseHero(computer, tables, now);
}

Player stageKeeper(const Tables& tables, int64_t stage) {
  Player keeper;
  keeper.uid = kStageKeeperUid;
  keeper.name = "Outlaws";
  Chance chance(stage);

  // The tutorial wins the first two stages with a handful of troops.
  if (stage <= 1) {
    Layout layout(tables, idOf(kTownHall, 1));
    layout.addWalls(idOf(kWall, 1), stage * 20, 0);
    for (const int kind : {kCannon, kGoldMine, kGoldStorage, kElixirStorage}) layout.addOutside(idOf(kind, 1));
    layout.scatterObstacles(24, chance);
    keeper.buildings = layout.buildings();
    return keeper;
  }

  // A bonus stage opens after every fifth stage, and is a little harder than that one.
  const int64_t position = stage < kFirstBonusStage ? stage : 5 * (stage - kFirstBonusStage + 1) + 2;
  const int64_t townHall = std::min(1 + position * 2 / 3, highestTownHall(tables));
  const Progress progress{
      .townHall = townHall,
      .countsOf = position % 3 == 2 ? townHall - 1 : townHall,
      .levelsBehind = 1,
      .smallerWalls = static_cast<int>(position % 2),
      .garrison = false,
      .obstacles = 24,
  };
  keeper.level = 5 * townHall;
  keeper.buildings = layOut(tables, progress, chance);
  return keeper;
}

}  // namespace server
