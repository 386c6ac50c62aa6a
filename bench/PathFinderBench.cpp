/*
 * Measures the game's path finder and a plain A* on the same searches, so that their costs can be
 * compared. Both go through searchHeavyBase, which sets up the base and the cases and takes the
 * search itself as a callable.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "Counted.h"
#include "support/BattleRig.h"
#include "support/PlainAStar.h"
#include "support/RandomTerrain.h"

namespace {

/// Searches between random cells of the heavy battle's base, of which many run into its walls and give up.
template <typename Search>
void searchHeavyBase(benchmark::State& state, const char* label, Search search) {
  constexpr int kSearches = 300;
  support::BattleRig rig;
  rig.beginBattle(support::planHeavyBattle(0));
  // The same seed in both benchmarks gives them the same 300 cases.
  support::SeededRandom random(1);
  std::vector<support::SearchCase> cases;
  while (cases.size() < kSearches) cases.push_back(support::randomSearch(kesh::LOGIC_MAP_SIZE, random));

  for ([[maybe_unused]] auto iteration : state) {
    counted(label, [&] {
      // Each case is copied, since a search gets it by mutable reference; later iterations thus
      // start from unchanged cases.
      for (support::SearchCase each : cases) benchmark::DoNotOptimize(search(rig.world.astar, each));
    });
  }
}

void pathFinder(benchmark::State& state) {
  searchHeavyBase(state, "finder", [](kesh::AStar& finder, support::SearchCase& each) {
    return finder.search(each.start.x, each.start.y, each.target.x, each.target.y, each.options);
  });
}

void plainPathFinder(benchmark::State& state) {
  searchHeavyBase(state, "plain", [](const kesh::AStar& finder, support::SearchCase& each) {
    // Built anew for each search from the game finder's terrain, so its construction is part of
    // the measured cost.
    return support::PlainAStar(finder.terrain).search(each.start, each.target, each.options);
  });
}

BENCHMARK(pathFinder)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(plainPathFinder)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
