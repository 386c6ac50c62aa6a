#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "kesh/world/Grid.h"

namespace kesh {
class Building;
}

/// Finds on the screen what a script names; tests/play/README.md has the notation. Throws `desktop::Failure`.
namespace driver {

/// The nodes that the path names, in reading order. Only those that are shown, unless `hiddenToo`.
std::vector<engine::Node*> findNodes(std::string_view path, bool hiddenToo = false);
/// The first shown one.
engine::Node& findNode(std::string_view path);

/// A node's centre, a point of the screen, a cell, a building or the tutorial arrow's tip, in design points.
engine::Point locate(std::string_view place);
engine::Point centerOf(const kesh::Building& building);
/// The middle of a square of cells, `size` a side, whose building would stand on that cell.
engine::Point footprintOnScreen(kesh::Cell cell, int size);
bool isOnScreen(engine::Point point);

/// The text of the node, or of the first shown label below it.
std::string textOf(const engine::Node& node);
/// Without its namespace.
std::string classOf(const engine::Node& node);

/// The forms, named nodes and texts that are shown, as an outline.
void printScreen(std::ostream& out);

}  // namespace driver
