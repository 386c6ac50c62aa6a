#pragma once

#include <memory>
#include <vector>

#include "kesh/world/WallCombo.h"

namespace kesh {

/// Keeps the walls of a base under attack in groups of connected pieces. Only a large group blocks a troop's way.
class WallMgr {
 public:
  static WallMgr* getSingleton();

  /// Puts a wall into the first group it is connected to, or into a new one.
  void add(Building_Wall* wall);
  void clear();
  /// Splits the group of a wall that has been destroyed.
  void removeWall(Building_Wall* wall);

 private:
  std::vector<std::unique_ptr<WallCombo>> combos_;
};

}  // namespace kesh
