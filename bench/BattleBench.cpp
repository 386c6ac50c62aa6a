#include <benchmark/benchmark.h>

#include <string>

#include "Counted.h"
#include "support/BattleRig.h"

namespace {

/// A whole battle on a base of 300 buildings. A frame is the player's drops, the actions, the timers and the tick.
void heavyBattle(benchmark::State& state) {
  const int troops = static_cast<int>(state.range(0));
  const std::string label = "frame" + std::to_string(troops);
  support::BattleRig rig;
  const support::BattlePlan plan = support::planHeavyBattle(troops);

  int frames = 0;
  for ([[maybe_unused]] auto iteration : state) {
    state.PauseTiming();
    rig.beginBattle(plan);
    state.ResumeTiming();
    for (frames = 0; frames < rig.kBattleFrames && !rig.logic.fightStopped; ++frames) {
      counted(label, [&] { rig.playOrders(plan, frames); });
    }
  }
  state.counters["buildings"] = static_cast<double>(rig.world.buildings.size());
  state.counters["fallen"] = static_cast<double>(rig.outcome().fallenBuildings.size());
  state.counters["frames"] = frames;
}

BENCHMARK(heavyBattle)->Arg(100)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

/// The replay of that battle at four times the speed: a frame is four steps of the battle.
void heavyReplay(benchmark::State& state) {
  const int troops = static_cast<int>(state.range(0));
  const std::string label = "replay" + std::to_string(troops);
  support::BattleRig rig;
  const support::BattlePlan plan = support::planHeavyBattle(troops);
  rig.fight(plan);
  const std::string wire = rig.wireLog();

  int frames = 0;
  for ([[maybe_unused]] auto iteration : state) {
    state.PauseTiming();
    rig.beginReplay(wire, 4);
    state.ResumeTiming();
    for (frames = 0; frames < rig.kBattleFrames && !rig.logic.fightStopped; ++frames) {
      counted(label, [&] { rig.frame(); });
    }
  }
  state.counters["fallen"] = static_cast<double>(rig.outcome().fallenBuildings.size());
  state.counters["frames"] = frames;
}

BENCHMARK(heavyReplay)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

/// That replay left for 59 s, the longest absence after which a replay goes on, as soon as it has begun: the absence
/// holds the whole battle, the drops of all the troops and the fighting. A frame is what it runs of the absence beside
/// its own four steps, until the replay is back at its time or ends.
void heavyReplayBackFromAway(benchmark::State& state) {
  constexpr int kSpeed = 4;
  constexpr int kAwaySeconds = 59;
  constexpr double kStepMs = 1000.0 / support::BattleRig::kFramesPerSecond;
  const int troops = static_cast<int>(state.range(0));
  const std::string label = "back" + std::to_string(troops);
  support::BattleRig rig;
  const support::BattlePlan plan = support::planHeavyBattle(troops);
  rig.fight(plan);
  const std::string wire = rig.wireLog();

  int frames = 0;
  for ([[maybe_unused]] auto iteration : state) {
    state.PauseTiming();
    rig.beginReplay(wire, kSpeed);
    rig.playUntil([&] { return rig.world.battleClock > 0; });
    double dueMs = rig.world.battleClock + kAwaySeconds * 1000.0;
    rig.stayAway(kAwaySeconds);
    state.ResumeTiming();
    for (frames = 0; !rig.logic.fightStopped && rig.world.battleClock < dueMs - kStepMs; ++frames) {
      counted(label, [&] { rig.frame(); });
      dueMs += kSpeed * kStepMs;
    }
  }
  state.counters["fallen"] = static_cast<double>(rig.outcome().fallenBuildings.size());
  state.counters["frames"] = frames;
}

BENCHMARK(heavyReplayBackFromAway)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
