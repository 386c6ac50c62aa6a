// Measures the whole game. Each figure is printed as "figure NAME VALUE"; bench/run has the bounds.

#include <malloc.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <limits>

#include "Counted.h"
#include "GameWorld.h"
#include "LiveHeap.h"
#include "Veteran.h"
#include "engine/app/Director.h"
#include "kesh/state/LogicInfo.h"

namespace {

constexpr int kFramesPerSecond = 60;

void print(std::string_view name, std::int64_t value) { std::cout << "figure " << name << ' ' << value << std::endl; }

void drawFrame(const std::string& label) {
  counted(label, [] { engine::director().draw(); });
}

void measureFrames(Veteran& game) {
  game.zoomOut();
  engine::director().draw();  // The first frame of a base sorts all of it, and is no idle one.
  CALLGRIND_START_INSTRUMENTATION;
  for (int frame = 0; frame < 5 * kFramesPerSecond; ++frame) {
    game.stage().frame();
    drawFrame("drawIdle");
  }
  CALLGRIND_STOP_INSTRUMENTATION;

  const support::BattlePlan plan = support::planHeavyBattle(200);
  game.play("tests/play/steps/find_opponent.script");
  game.renderer.resetPeak();
  game.replaceOpponent(plan.base);
  game.zoomOut();
  int mostDrawCalls = 0;
  CALLGRIND_START_INSTRUMENTATION;
  game.fight(plan.orders, 180 * kFramesPerSecond, [&] {
    drawFrame("drawBattle");
    mostDrawCalls = std::max(mostDrawCalls, engine::director().drawStatistics().drawCalls);
  });
  print("drawCalls", mostDrawCalls);
  print("textureBytes", game.renderer.peakBytes());
}

/// The forms to which no tap leads in the veteran's base.
void openRareForms(Veteran& game) {
  using Switch = void (GameWorld::*)();
  constexpr std::pair<Switch, Switch> kForms[] = {
      {&GameWorld::showCreateUI, &GameWorld::hideCreateUI},
      {&GameWorld::showDailyBonusUI, &GameWorld::hideDailyBonusUI},
      {&GameWorld::showGiftUI, &GameWorld::hideGiftUI},
      {&GameWorld::showGuideUI, &GameWorld::hideGuideUI},
      {&GameWorld::showRaidNotifyUI, &GameWorld::hideRaidNotifyUI},
      {&GameWorld::showSaleLogoUI, &GameWorld::hideSaleLogoUI},
  };
  for (const auto& [show, hide] : kForms) {
    (GameWorld::current()->*show)();
    game.stage().wait(0.5f);
    (GameWorld::current()->*hide)();
  }
}

void playRound(Veteran& game) {
  game.play("bench/play/forms.script");
  GameWorld::current()->showHeroUI();  // A tap would miss a hero that has strolled behind a building.
  game.play("bench/play/hero_forms.script");
  openRareForms(game);
  game.play("tests/play/steps/find_opponent.script");
  // The same battle every time, since the game keeps the last opponent and the last log.
  const support::BattlePlan plan = support::planHeavyBattle(30);
  srand48(1);
  game.replaceOpponent(plan.base);
  game.fight(plan.orders, 15 * kFramesPerSecond, [] {});
  game.play("bench/play/after_raid.script");
}

struct Holdings {
  std::int64_t objects = std::numeric_limits<std::int64_t>::max();
  std::int64_t heapBytes = std::numeric_limits<std::int64_t>::max();
  /// With what C libraries hold, but for the practice server's database. The allocator's slack blurs it by some KiB.
  std::int64_t mallocBytes = std::numeric_limits<std::int64_t>::max();
  std::int64_t logBytes = 0;
};

/// The least of half a minute at home, since villagers and effects come and go.
Holdings takeStock(Veteran& game) {
  Holdings least;
  for (int frame = 0; frame < 30 * kFramesPerSecond; ++frame) {
    game.stage().frame();
    game.stage().forgetHistory();
    const struct mallinfo2 heap = mallinfo2();
    least.objects = std::min<std::int64_t>(least.objects, engine::Ref::liveCount());
    least.heapBytes = std::min(least.heapBytes, liveHeapBytes());
    least.mallocBytes = std::min<std::int64_t>(least.mallocBytes, heap.uordblks + heap.hblkhd - sqlite3_memory_used());
  }
  const kesh::LogicInfo& logic = *kesh::LogicInfo::getSingleton();
  least.logBytes = (logic.attackLogs.capacity() + logic.defenseLogs.capacity()) * sizeof(kesh::FightMsg);
  return least;
}

void measureGrowth(Veteran& game) {
  constexpr int kEarlyRounds = 5;
  constexpr int kRounds = 50;
  Holdings early;
  for (int round = 1; round <= kRounds; ++round) {
    playRound(game);
    if (round == kEarlyRounds) early = takeStock(game);
  }
  const Holdings late = takeStock(game);
  print("objectGrowth", late.objects - early.objects);
  print("heapGrowth", late.heapBytes - early.heapBytes);
  print("mallocGrowth", late.mallocBytes - early.mallocBytes);
  print("logGrowth", late.logBytes - early.logBytes);
}

}  // namespace

int main(int argc, char** argv) try {
  const std::string_view task = argc == 2 ? argv[1] : "";
  if (task != "frames" && task != "growth") {
    std::cerr << "usage: tovra-cost frames|growth\n";
    return task == "--help" ? 0 : 2;
  }
  Veteran game;
  task == "frames" ? measureFrames(game) : measureGrowth(game);
  return 0;
} catch (const std::exception& failure) {
  std::cerr << "tovra-cost: " << failure.what() << '\n';
  return 1;
}
