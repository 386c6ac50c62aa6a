/*
 * Creates and positions the aids shown while a building is being placed: four arrows around the
 * footprint, red tiles beneath it, and the OK and Cancel buttons. makeMarkers creates the arrows
 * and the red tiles for single buildings once worldNode exists, all hidden; later calls move and
 * show them. The red tiles for a row of walls are made on demand and kept for reuse.
 */
#include <cstddef>
#include <string>

#include "engine/scene/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/Sprites.h"

namespace kesh {
namespace {

constexpr int kLargestRedTile = 5;
constexpr int kButtonLift = 70;

/// Each arrow's place in the footprint's box, in quarters: the middles of the four sides, clockwise from upper left.
constexpr std::array<Cell, 4> kArrowQuarters{{{1, 3}, {3, 3}, {3, 1}, {1, 1}}};

// The side is +1 or -1 and shifts the button by its own width: at (300, 200), a button 80 wide
// goes to (380, 270) or (220, 270).
void showButton(engine::ControlButton& button, int x, int y, float side) {
  button.setVisible(true);
  button.setPosition(engine::Point(x, y + kButtonLift) + engine::Point{side * button.getContentSize().width, 0});
}

}  // namespace

engine::RefPtr<engine::Sprite> PlayerScene::addMarker(const std::string& image, engine::Point anchor, int z) {
  auto marker = addRequiredSprite(*worldNode, image, anchor, z);
  marker->setVisible(false);
  return marker;
}

void PlayerScene::makeMarkers() {
  for (std::size_t i = 0; i < moveArrows.size(); ++i) {
    // Image names count from 1, the array from 0.
    moveArrows[i] = addMarker("arrow_" + std::to_string(i + 1), kAnchorCenter, depth::kUnderfoot);
  }
  for (int tiles = 1; tiles <= kLargestRedTile; ++tiles) {
    redTiles_.push_back(addMarker("red_tile_" + std::to_string(tiles), kAnchorCorner, depth::kLifted));
  }
  hideBuildUI();
}

void PlayerScene::setBuildUI(engine::Node* form, engine::ControlButton* okButton, engine::ControlButton* cancelButton) {
  buildUI = form;
  buildOKButton = okButton;
  buildCancelButton = cancelButton;
  if (worldNode) syncZoom();
}

void PlayerScene::setBuildUIPos(int x, int y, bool refused) {
  if (buildOKButton) {
    showButton(*buildOKButton, x, y, +1);
    // A refused spot blocks OK only, so the player can still cancel.
    buildOKButton->setEnabled(!refused);
  }
  if (buildCancelButton) showButton(*buildCancelButton, x, y, -1);
}

void PlayerScene::hideBuildUI() {
  setShown(buildOKButton, false);
  setShown(buildCancelButton, false);
}

engine::Sprite* PlayerScene::getTileColor(bool allowed, int size) const {
  const int tiles = size / kCellsPerTile;
  if (allowed || tiles < 1 || tiles > std::ssize(redTiles_)) return nullptr;
  // Entry 0 is one tile wide, so a footprint of three tiles takes entry 2, red_tile_3.
  return redTiles_[tiles - 1].get();
}

void PlayerScene::placeArrows(const std::array<engine::Point, 4>& cells, int size) {
  if (!loaded) return;
  // The footprint's box starts this far left of its cell. For size 4 that is 1.5 cell widths, so
  // quarters 1 and 3 land at -0.5 and +1.5 widths, evenly about the cell's middle.
  const int overhang = kCellWidth * (size - 1) / 2;
  for (std::size_t i = 0; i < moveArrows.size(); ++i) {
    if (!moveArrows[i]) continue;
    const Cell quarters = kArrowQuarters[i];
    moveArrows[i]->setPosition(countScenePos(cells[i]) + engine::Point(quarters.x * kCellWidth * size / 4 - overhang,
                                                                       quarters.y * kCellHeight * size / 4));
    moveArrows[i]->setVisible(true);
  }
}

void PlayerScene::showArrow(int x, int y, int size) { showArrow(x, y, x, y, size); }

void PlayerScene::showArrow(int x0, int y0, int x1, int y1, int size) {
  const engine::Point first = engine::Point(x0, y0);
  const engine::Point last = engine::Point(x1, y1);
  const engine::Point middle = (first + last) * 0.5f;
  // The ends of the row get one arrow each and its middle the other two. A single building has
  // equal ends and passes through here; a slanting row moves nothing.
  if (y0 == y1) {
    placeArrows({middle, first, middle, last}, size);
  } else if (x0 == x1) {
    placeArrows({first, middle, last, middle}, size);
  }
}

void PlayerScene::hideArrow() {
  for (const auto& arrow : moveArrows) setShown(arrow, false);
}

void PlayerScene::initRedTile_line(int count) {
  // Only the shortfall is added, so tiles handed out before stay valid.
  while (std::ssize(wallRowTiles_) < count) {
    wallRowTiles_.push_back(addMarker("red_tile_1", kAnchorCorner, depth::kLifted));
  }
}

engine::Sprite* PlayerScene::getRedTile_line(int index) {
  initRedTile_line(index + 1);
  return wallRowTiles_[index].get();
}

}  // namespace kesh
