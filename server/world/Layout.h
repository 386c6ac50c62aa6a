#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "server/state/Player.h"
#include "server/world/Chance.h"
#include "server/world/Tables.h"

namespace server {

/// Lays a base out on the 40 by 40 tiles of the building area: walled compartments around the town hall, filled from
/// the middle outwards. Successive buildings go to different sides, so that four of a kind stand symmetrically.
class Layout {
 public:
  /// Counted from the middle of the area, from -20 to 19.
  struct Tile {
    int x = 0;
    int y = 0;
  };

  Layout(const Tables& tables, int64_t townHallId);

  /// Builds the largest ring of compartments that needs at most `pieces`, or with `smaller` above 0 one that many
  /// sizes below it. Comes before the buildings.
  void addWalls(int64_t wallId, int64_t pieces, int smaller);
  /// As near the middle as there is room behind the walls, and otherwise outside them.
  void addInside(int64_t id);
  /// Outside the walls, a tile away from its neighbours.
  void addOutside(int64_t id);
  void addAt(int64_t id, Tile lowCorner);
  /// On the open land, leaving the way from the western edge to the middle free.
  void scatterObstacles(int count, Chance& chance);

  const std::vector<Building>& buildings() const { return buildings_; }

 private:
  enum class Ground { Inside, Outside, Walled, Built };
  static constexpr int kHalf = 20;

  Ground& ground(Tile tile) { return ground_[tile.x + kHalf][tile.y + kHalf]; }
  int sizeOf(int64_t id) const { return static_cast<int>(tables_.buildings(id).tiles); }
  static Cell cellOf(Tile corner, int size);
  bool nearTrap(Cell cell) const;
  void markOutside(Tile from);
  bool fits(Tile corner, int size, Ground where);
  bool addAtFirstOf(std::span<const Tile> spots, int64_t id, Ground where);

  const Tables& tables_;
  std::array<std::array<Ground, 2 * kHalf>, 2 * kHalf> ground_{};
  std::vector<Building> buildings_;
  int turn_ = 0;
};

}  // namespace server
