/*
 * Sets up the scene for the world tests and turns cells into finger positions. A test begins with
 * open() for its own base or with showOther() for somebody else's; after that, presses, moves and
 * lifts go straight to the scene's touch handlers. The free functions build lists of walls and
 * read back which picture a sprite shows.
 */
#include "WorldTest.h"

namespace kesh {

WorldTest::WorldTest() {
  std::vector<std::string> frames;
  for (const char* name : {"ui_img_gold", "ui_img_gold_f", "ui_img_oil", "ui_img_oil_f", "ui_img_train", "ui_img_exc",
                           "ui_img_full", "area_white", "area_red", "destroy_2", "destroy_3_0", "destroy_3_1",
                           "player2_101", "player2_102", "icon_clan_5", "rt1000", "rt1100", "rtt1000"}) {
    frames.push_back(name + std::string(".png"));
  }
  for (const char* prefix : {"arrow_", "red_tile_", "fence", "treasury1_2_", "mine1_4_", "cannon1_2_"}) {
    // Each prefix gets the numbers 0 to 13. The pictures are blank, so tests tell them apart by
    // name alone.
    for (int number = 0; number < 14; ++number) frames.push_back(prefix + std::to_string(number) + ".png");
  }
  addFrames(frames, {100, 100});
}

void WorldTest::open(const Plots& plots) {
  login(plots);
  showBase();
  scene->addChild(base.worldNode);
}

void WorldTest::showOther(GameMode mode, const Plots& plots) {
  // The starter base is opened first if the test has not done so, because the other base is shown
  // in the same scene.
  if (!base.initDone) open();
  logic.clearOtherScene();
  // Numbering starts afresh for each base, so tests can rely on the first building having index 1.
  logic.resetBattleIndexes();
  logic.gameMode = mode;
  logic.pvpFight = LogicInfo::kPlayerFight;
  for (const support::Plot& plot : plots) {
    // The seconds left on a plot are not passed on; only its id, cell and state are.
    logic.otherBuildings.push_back({.bid = plot.bid, .x = plot.x, .y = plot.y, .state = plot.state});
  }
  base.onInitOther();
}

Person& WorldTest::addAttacker(int troopId, Cell cell) {
  return *base.addPerson(troopId, cell.x, cell.y, PersonState::Normal, kAttackers);
}

engine::Point WorldTest::onScreen(Cell cell) const {
  // The result depends on the camera's present position and scale, so a point has to be worked out
  // again after either has changed.
  return base.worldNode->convertToWorldSpace(PlayerScene::countScenePos(cell) +
                                             engine::Point(kCellWidth, kCellHeight) / 2);
}

void WorldTest::pressAt(engine::Point point) {
  base.onTouchBegan(static_cast<int>(point.x), static_cast<int>(point.y));
}

void WorldTest::moveBy(engine::Point offset) {
  base.onTouchMoved(static_cast<int>(offset.x), static_cast<int>(offset.y));
}

void WorldTest::lift(engine::Point offset) {
  // The offset is the whole way since the press, not the last move. It is what tells a tap from a
  // pan.
  base.onTouchEnded(static_cast<int>(offset.x), static_cast<int>(offset.y));
  base.touchDown = false;
}

void WorldTest::tapCell(Cell cell) {
  press(cell);
  lift();
}

void WorldTest::dragCells(Cell from, Cell to) {
  // The way is measured before the press, while the camera is sure to be where both cells are
  // read.
  const engine::Point offset = onScreen(to) - onScreen(from);
  press(from);
  moveBy(offset);
  lift(offset);
}

Plots wallRun(Cell first, Cell step, int count) {
  Plots walls;
  for (int i = 0; i < count; ++i) walls.push_back({10301, first.x + i * step.x, first.y + i * step.y});
  return walls;
}

Plots joined(Plots first, const Plots& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

std::string shownImage(const engine::Sprite* sprite) {
  // A sprite without a frame counts as showing nothing, just like a hidden one.
  if (!sprite || !sprite->isVisible() || !sprite->getFrame()) return {};
  const std::string& name = sprite->getFrame()->getName();
  return name.substr(0, name.rfind('.'));
}

}  // namespace kesh
