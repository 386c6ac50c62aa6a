#pragma once

#include "kesh/battle/AStar.h"
#include "support/SeededRandom.h"

namespace support {

struct SearchCase {
  kesh::Cell start;
  kesh::Cell target;
  kesh::SearchOptions options;
};

/// Strews blocks of buildings, rings of walls and single blocked cells over the grid.
inline void scatterObstacles(kesh::MapData& terrain, SeededRandom& random) {
  constexpr int kWall = 10301;
  constexpr int kBuilding = 20101;
  const int cells = terrain.width() * terrain.height();
  const auto anyCell = [&] {
    return kesh::Cell{random.between(0, terrain.width() - 1), random.between(0, terrain.height() - 1)};
  };
  for (int rings = random.between(1, 1 + terrain.width() / 10); rings > 0; --rings) {
    const auto [x, y] = anyCell();
    const int side = random.between(3, terrain.width() / 2);
    terrain.set(x, y, side, side, kWall);
    terrain.set(x + 1, y + 1, side - 2, side - 2, 0);
  }
  for (int blocks = random.between(0, cells / 70); blocks > 0; --blocks) {
    const auto [x, y] = anyCell();
    const int side = random.between(2, 4);
    terrain.set(x, y, side, side, kBuilding);
  }
  for (int specks = random.between(0, cells / 6); specks > 0; --specks) {
    const auto [x, y] = anyCell();
    terrain.set(x, y, random.chance(70) ? kWall : kBuilding);
  }
}

/// Any search on a square grid, now and then from or to a cell just off it.
inline SearchCase randomSearch(int size, SeededRandom& random) {
  const auto anyCell = [&] { return kesh::Cell{random.between(-1, size), random.between(-1, size)}; };
  return {anyCell(),
          anyCell(),
          {.reach = random.chance(60) ? 0 : random.between(1, 7),
           .wallsPassable = random.chance(20),
           .extraSteps = random.chance(25) ? random.between(0, 5) : random.between(30, 100),
           .unitWidth = random.chance(15) ? 2 : 1}};
}

}  // namespace support
