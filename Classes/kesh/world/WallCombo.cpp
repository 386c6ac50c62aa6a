/*
 * Holds the member list of one wall group and sets each member's wallCombo link when it joins.
 * Joining goes through isConnect, and a removal clears the wall's link before rebuild looks for
 * pieces to hand to a new group. The list stores plain pointers and does not own the walls.
 */
#include "kesh/world/WallCombo.h"

#include <algorithm>

#include "kesh/world/buildings/Building_Wall.h"

namespace kesh {
namespace {

bool touchesAny(const std::vector<Building_Wall*>& pieces, const Building_Wall* wall) {
  return std::ranges::any_of(pieces, [wall](const Building_Wall* piece) { return piece->isConnect(wall); });
}

}  // namespace

bool WallCombo::hasWall(const Building_Wall* wall) const { return std::ranges::find(walls_, wall) != walls_.end(); }

bool WallCombo::isConnect(const Building_Wall* wall) const { return hasWall(wall) || touchesAny(walls_, wall); }

bool WallCombo::addIfConnect(Building_Wall* wall) {
  if (!isConnect(wall)) return false;
  add(wall);
  return true;
}

// A wall already listed is left alone, so a piece counts once and its link, which may name another
// group by now, stays as it is.
void WallCombo::add(Building_Wall* wall) {
  if (hasWall(wall)) return;
  wall->wallCombo = this;
  walls_.push_back(wall);
}

std::unique_ptr<WallCombo> WallCombo::removeWall(Building_Wall* wall) {
  if (!hasWall(wall)) return nullptr;
  wall->wallCombo = nullptr;
  return rebuild();
}

std::unique_ptr<WallCombo> WallCombo::rebuild() {
  auto part = std::make_unique<WallCombo>();
  // Connected means "has the same label", so comparing with the first piece is comparing with all that were taken.
  for (Building_Wall* wall : walls_) {
    if (wall->isConnect(walls_.front())) part->walls_.push_back(wall);
  }
  // If all pieces match, the new group is dropped before any link is changed; an empty group ends
  // here too, 0 against 0. If 2 of 4 match, those 2 are linked to the new group while this one
  // still counts 4.
  if (part->walls_.size() == walls_.size()) return nullptr;
  for (Building_Wall* wall : part->walls_) wall->wallCombo = part.get();
  return part;
}

}  // namespace kesh
