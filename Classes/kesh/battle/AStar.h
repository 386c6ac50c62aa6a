#pragma once

#include <cstdint>
#include <vector>

#include "kesh/battle/BucketQueue.h"
#include "kesh/world/Grid.h"
#include "kesh/world/MapData.h"

namespace kesh {

/// One cell of a found path.
struct AStarNode {
  int x = 0;
  int y = 0;
  int cost = 0;  ///< Steps from the start plus the squared distance left.

  Cell cell() const { return {x, y}; }
  friend bool operator==(const AStarNode&, const AStarNode&) = default;
};

struct SearchOptions {
  int reach = 0;  ///< The search ends at the first cell this near the target; 0 asks for the target itself.
  bool wallsPassable = false;
  int extraSteps = 30;  ///< How many steps longer than the straight line the path may be.
  int unitWidth = 1;
};

/// The path finder, and the keeper of the grids that describe where units can walk.
///
/// It is greedy rather than optimal: the cost counts the *squared* distance, and a cell keeps the first way found
/// to it. A replay finds its paths anew, so any change to which path wins, ties included, breaks stored battles.
class AStar {
 public:
  /// Sizes every grid, all cells 0.
  void init(int width, int height);

  /// Fills mainPath, start first, and moves the target to where that path ends. Cells off the grid are clamped.
  /// False when the target is out of reach: the path then leads to the nearest cell seen, and `substituted` is set.
  /// The path is empty when start and target are one cell.
  bool search(int startX, int startY, int& targetX, int& targetY, const SearchOptions& options);

  /// Pulls a blocked destination back toward the start, by half the way at most.
  void procDestPt(int startX, int startY, int& x, int& y) const;

  bool isWall(int x, int y) const;

  /// The squared distance.
  static constexpr int countDistance(int x1, int y1, int x2, int y2) {
    return (x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2);
  }

  /// The path's first node on that cell, or null.
  static const AStarNode* findNode(const std::vector<AStarNode>& path, int x, int y);
  static bool hasNode(const std::vector<AStarNode>& path, const AStarNode& node) {
    return findNode(path, node.x, node.y) != nullptr;
  }

  void rebuildMapArea();
  void rebuildMapArea_Wall();

  MapData terrain;    ///< 0 where a unit can walk, else the id of the building that blocks the cell.
  MapData areas;      ///< A positive label shared by connected walkable cells; -1 on blocked ones.
  MapData destMap;    ///< How many units are heading for each cell.
  MapData wallAreas;  ///< A positive label shared by connected wall cells; -1 elsewhere.
  std::vector<AStarNode> mainPath;
  bool substituted = false;

 private:
  /// How the running search first came to a cell.
  struct Visit {
    AStarNode node;
    int parent = 0;
    int steps = 0;
  };

  /// Where an exploration stopped.
  struct Outcome {
    int end = 0;
    bool reached = false;
  };

  using PathPlace = std::vector<AStarNode>::const_iterator;

  bool findPath(Cell start, Cell& target, const SearchOptions& options, std::vector<AStarNode>& path);
  Outcome explore(Cell start, Cell target, const SearchOptions& options);
  /// Fills the path with the way by which the last exploration came from one cell to the other.
  void procCloseList(int start, int end, std::vector<AStarNode>& path) const;
  /// Replaces the first detour of mainPath by a search for its far end. False when that search gives up.
  bool straighten(const SearchOptions& options);
  /// The far end of mainPath's first detour, where the cost stops rising; the path's end() when it has none.
  PathPlace findKeyPt_Result() const;
  /// Puts the second path in place of all that comes before the key cell.
  void procResult(PathPlace key);
  int indexOf(Cell cell) const;

  std::vector<uint8_t> searchMarks_;
  std::vector<Visit> visits_;
  BucketQueue openSet_;
  std::vector<AStarNode> secondPath_;
};

}  // namespace kesh
