#pragma once

#include <list>
#include <set>

#include "kesh/battle/AStar.h"

namespace support {

/// The path finder's rules, written the obvious way and with no thought for speed. kesh::AStar must agree with it.
class PlainAStar {
 public:
  struct Node {
    kesh::Cell cell;
    kesh::Cell parent;
    int cost = 0;
    int steps = 0;

    bool operator<(const Node& other) const { return cost < other.cost; }
  };

  explicit PlainAStar(const kesh::MapData& terrain) : terrain_(terrain) {}

  bool search(kesh::Cell start, kesh::Cell& target, const kesh::SearchOptions& options) {
    return search(start, target, options, mainPath);
  }

  /// Labels the walkable areas, or with `walls` the groups of walls.
  void label(kesh::MapData& labels, bool walls) const;

  std::list<Node> mainPath;
  bool substituted = false;

 private:
  bool search(kesh::Cell start, kesh::Cell& target, const kesh::SearchOptions& options, std::list<Node>& path);
  bool explore(kesh::Cell start, kesh::Cell& target, const kesh::SearchOptions& options);
  bool canStep(kesh::Cell from, kesh::Cell to, kesh::Cell target, const kesh::SearchOptions& options) const;
  Node takeClosed(kesh::Cell cell);
  void straighten(const kesh::SearchOptions& options);

  const kesh::MapData& terrain_;
  std::multiset<Node> open_;
  std::multiset<Node> closed_;
};

}  // namespace support
