#pragma once

#include <memory>
#include <vector>

namespace kesh {

class Building_Wall;

/// A group of connected walls. It never shrinks: a destroyed piece, and pieces that have gone over to another group,
/// still count. Battle logs depend on these counts.
class WallCombo {
 public:
  int getCmbWallNums() const { return static_cast<int>(walls_.size()); }
  bool hasWall(const Building_Wall* wall) const;
  /// The wall is in the group, or connected to one of its pieces.
  bool isConnect(const Building_Wall* wall) const;

  bool addIfConnect(Building_Wall* wall);
  void add(Building_Wall* wall);
  /// Unlinks one of the group's walls, and returns what `rebuild` splits off.
  std::unique_ptr<WallCombo> removeWall(Building_Wall* wall);
  /// Gives the pieces still connected to the first one a new group; null when that would be all of them.
  std::unique_ptr<WallCombo> rebuild();

 private:
  std::vector<Building_Wall*> walls_;
};

}  // namespace kesh
