#include <algorithm>
#include <array>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "kesh/data/Ids.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/Sprites.h"
#include "kesh/world/buildings/Building.h"

namespace kesh {
namespace {

/// No troop is dropped within this many cells of a footprint.
constexpr int kNoDropMargin = 2;
/// Troops walk about in an army camp, all but its middle.
constexpr int kCampInset = 4;

constexpr int kOutlineDepth = 2;
constexpr float kOutlineFadeSeconds = 2.0f;

using Neighbours = std::array<Cell, 4>;
constexpr Neighbours kSides{{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};
constexpr Neighbours kCorners{{{1, -1}, {1, 1}, {-1, 1}, {-1, -1}}};

/// Writes the building's id over its footprint, grown by a margin on every side.
void stamp(MapData& map, const Building& building, int margin) {
  const int width = building.getLogicWidth();
  const int side = width + 2 * margin;
  map.set(building.getLogicX() - width + 1 - margin, building.getLogicY() - width + 1 - margin, side, side,
          building.buildingId);
}

/// How many cells of a footprint's rim are walkable.
int walkableRim(const Building& building) {
  const bool smallObstacle = isObstacle(building.buildingId) && building.getLogicWidth() == kCellsPerTile;
  if (building.classCode == BUILDINGTYPE_WALL || smallObstacle) return 0;
  return isArmyCamp(building.buildingId) ? kCampInset : 1;
}

/// One digit for each neighbour: 1 where the zone ends.
std::string openFlags(const MapData& zone, Cell cell, const Neighbours& neighbours) {
  std::string flags;
  for (const Cell offset : neighbours) flags += zone.get(cell.x + offset.x, cell.y + offset.y) == 0 ? '1' : '0';
  return flags;
}

/// The image of an edge or an inner corner, without its colour's letter; empty for any other cell of the zone.
std::string outlinePiece(const MapData& zone, Cell cell) {
  const std::string sides = openFlags(zone, cell, kSides);
  const auto openSides = std::ranges::count(sides, '1');
  if (openSides > 0) return openSides <= 2 ? "t" + sides : "";
  const std::string corners = openFlags(zone, cell, kCorners);
  return std::ranges::count(corners, '1') == 1 ? "tt" + corners : "";
}

}  // namespace

void PlayerScene::onRefurbishLogicMap(bool keepNoDrop) {
  if (!loaded) return;
  astar.terrain.cleanup();
  astar.destMap.cleanup();
  if (!keepNoDrop) noDropMap.cleanup();
  for (const auto& building : buildings) {
    if (building->isEmptyHP()) continue;
    if (!keepNoDrop && building->isStructure()) stamp(noDropMap, *building, kNoDropMargin);
    stamp(astar.terrain, *building, -walkableRim(*building));
  }
}

int PlayerScene::getAreaIndex(int x, int y) const { return astar.areas.get(x, y); }

void PlayerScene::rebuildMapArea(bool red) {
  if (!red) astar.rebuildMapArea();
  for (int y = 0; y < noDropMap.height(); ++y) {
    for (int x = 0; x < noDropMap.width(); ++x) {
      if (noDropMap.get(x, y) == 0) continue;
      const std::string piece = outlinePiece(noDropMap, {x, y});
      if (!piece.empty()) setAreaSpr(x, y, (red ? 'r' : 'w') + piece, red);
    }
  }
}

void PlayerScene::setAreaSpr(int x, int y, const std::string& name, bool red) {
  if (!isOnGrid(x, y)) return;
  engine::RefPtr<engine::Sprite>& sprite = outlineSprites_[y][x];
  discard(sprite);
  sprite = addSprite(*buildingBatch, name, kAnchorCorner, kOutlineDepth);
  if (!sprite) return;
  sprite->setPosition(countScenePos(Cell{x, y}));
  if (!red) sprite->runAction(engine::actions::fadeOut(kOutlineFadeSeconds));
}

void PlayerScene::clearOutline() {
  for (auto& row : outlineSprites_) {
    for (auto& sprite : row) discard(sprite);
  }
}

}  // namespace kesh
