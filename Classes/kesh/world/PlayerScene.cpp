/*
 * Sets up the one scene and answers look-ups in it. The first init takes its steps in order:
 * tables and map sizes, then layers and markers, then the player's base, the zoom and the camera.
 * Tiles and ground shadows go into `buildingBatch`, particles into `effectBatch`, and flying
 * shadows straight onto `worldNode`, so a node must be removed through the method that matches the
 * one that added it. The find functions search `buildings` or a side's list from the front and
 * hand out pointers that the scene still owns.
 */
#include "kesh/world/PlayerScene.h"

#include <cstdlib>

#include "Utils/platform/CAppPlatform.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/graphics/Image.h"
#include "engine/io/Files.h"
#include "engine/ui/ControlButton.h"
#include "form/NotifyUI.h"
#include "helpers/TextHelpers.h"
#include "kesh/battle/Person.h"
#include "kesh/battle/Projectile2.h"
#include "kesh/battle/SkillMgr.h"
#include "kesh/data/BuildingMgr.h"
#include "kesh/data/ConfigValMgr.h"
#include "kesh/data/EnvMapMgr.h"
#include "kesh/effects/AniObjMgr.h"
#include "kesh/effects/AniObj_FlyingFont.h"
#include "kesh/net/HttpClient.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/Sprites.h"
#include "kesh/world/buildings/Building.h"

namespace kesh {
namespace {

constexpr engine::Size kMapSize{5120, 4096};
constexpr float kFirstZoom = 0.5f;

// Depths inside the building batch.
constexpr int kTileDepth = 1;
constexpr int kShadowDepth = 3;

/// A touch up to about this many cells off the grid counts as one on its edge.
constexpr int kEdgeReachBelow = 8;
constexpr int kEdgeReachAbove = 9;

int pullOntoGrid(int coordinate) {
  constexpr int kLast = LOGIC_MAP_SIZE - 1;
  // From -8 to 92 a coordinate is moved onto the grid, so -5 gives 0 and 90 gives 83. Anything
  // further out is returned as it is, for countTilePos to refuse.
  const bool near = coordinate >= -kEdgeReachBelow && coordinate <= kLast + kEdgeReachAbove;
  return near ? std::clamp(coordinate, 0, kLast) : coordinate;
}

int randomBelow(int limit) { return static_cast<int>(lrand48() % limit); }

void reportDevice() {
  HttpClient* client = HttpClient::getSingleton();
  client->updUserInfo();
  const std::string& pushToken = CAppPlatform::sharedAppPlatform()->pushToken;
  if (!pushToken.empty()) client->updPushDeviceID(pushToken);
}

/// The tables load on first use, which should not fall into a frame of play.
void loadTables() {
  BuildingMgr::getSingleton();
  SkillMgr::getSingleton()->init();
  ConfigValMgr::getSingleton();
  EnvMapMgr::getSingleton();
}

std::unique_ptr<engine::Image> loadImage(const std::string& file) {
  const std::optional<std::string> bytes = engine::files().read(file);
  // A missing file and one that cannot be decoded are told apart for the log. Both give null, and
  // without a mask isInTile answers false.
  std::optional<engine::Image> image = bytes ? engine::decodePng(*bytes) : std::nullopt;
  // The scene does without it, but says so.
  if (!bytes) engine::log("the image %s is not there", file.c_str());
  if (bytes && !image) engine::logMissing("image", file);
  return image ? std::make_unique<engine::Image>(std::move(*image)) : nullptr;
}

}  // namespace

PlayerScene::PlayerScene() = default;

// Defined here because the header only declares Building, Person and Image, and the unique_ptr
// members need the whole types to delete them.
PlayerScene::~PlayerScene() = default;

PlayerScene* PlayerScene::getSingleton() {
  static engine::Singleton<PlayerScene> instance;
  return &instance.get();
}

void PlayerScene::init(int windowWidth, int windowHeight) {
  if (initDone) {
    sceneBgr.ResumeBgAnimation();
    return;
  }
  reportDevice();
  loadTables();
  astar.init(LOGIC_MAP_SIZE, LOGIC_MAP_SIZE);
  // A MapData without a size ignores every write, so the size is set before the base is loaded.
  noDropMap.init(LOGIC_MAP_SIZE, LOGIC_MAP_SIZE);
  winWidth = windowWidth;
  winHeight = windowHeight;
  tileMask_ = loadImage("tilemask.png");
  makeLayers();
  makeMarkers();

  loadOwnBase();
  setScale(kFirstZoom, {0, 0});
  centerOfTownhall();
  initDone = true;
  astar.rebuildMapArea();
  LogicInfo::getSingleton()->onSceneInit_Guide();
  LogicInfo::getSingleton()->fixStorageReserve(true);
}

void PlayerScene::makeLayers() {
  worldNode = WorldSceneNode::create(0, 0, kMapSize.width, kMapSize.height);
  sceneBgr.init(*this);
  buildingBatch = addBatch(*worldNode, "building001", depth::kGround);
  effectBatch = addBatch(*worldNode, "scenemov001", depth::kEffects);
}

void PlayerScene::release() {
  moveArrows = {};
  for (auto& tile : redTiles_) discard(tile);
  redTiles_.clear();
  worldNode.reset();
}

bool PlayerScene::countTilePos(Cell& cell, int px, int py) {
  constexpr float kHalf = LOGIC_MAP_SIZE / 2.0f;
  const float u = static_cast<float>(px - kGridLeft) / kCellWidth;
  const float v = static_cast<float>(py - kGridBottom) / kCellHeight;
  // Undoes countScenePos: pixel (2560, 525) gives u = 42 and v = 0.5, hence 83.5 on both axes and
  // cell (83, 83). `cell` is written even when the result is false.
  cell = {pullOntoGrid(static_cast<int>(3 * kHalf - u - v)), pullOntoGrid(static_cast<int>(kHalf + u - v))};
  return isOnGrid(cell.x, cell.y);
}

bool PlayerScene::isInTile(int x, int y) const {
  constexpr int kBytesPerPixel = 4;
  constexpr int kAlpha = 3;
  if (!tileMask_ || x < 0 || x >= tileMask_->width || y < 0 || y >= tileMask_->height) return false;
  return tileMask_->pixels[(y * tileMask_->width + x) * kBytesPerPixel + kAlpha] == engine::kOpaque;
}

void PlayerScene::addTile(engine::Node* sprite) { buildingBatch->addChild(sprite, kTileDepth); }

void PlayerScene::removeTile(engine::Node* sprite) { buildingBatch->removeChild(sprite); }

void PlayerScene::addShadow(engine::Node* sprite) { buildingBatch->addChild(sprite, kShadowDepth); }

void PlayerScene::addFlyingShadow(engine::Node* sprite) { worldNode->addChild(sprite, depth::kLifted); }

void PlayerScene::removeShadow(engine::Node* sprite, bool flying) {
  // `flying` must say how the shadow was added, since it decides which parent node is asked to
  // remove it.
  if (flying) {
    worldNode->removeChild(sprite);
  } else {
    buildingBatch->removeChild(sprite);
  }
}

void PlayerScene::addParticle(engine::Node* sprite) { effectBatch->addChild(sprite, depth::kEffects); }

void PlayerScene::removeParticle(engine::Node* sprite) { effectBatch->removeChild(sprite); }

void PlayerScene::randXY(int& x, int& y) {
  // The + 1 brings the last cell within reach: 2 plus a draw of 0 to 79 gives 2 to 81.
  for (int* coordinate : {&x, &y}) *coordinate = kFirstBuildCell + randomBelow(kLastBuildCell - kFirstBuildCell + 1);
}

void PlayerScene::randRangeXY(int& x, int& y, int range) {
  if (range < 1) return;
  // With a range of 6 each axis moves by -3 to 2. A result beyond the build area is shifted back
  // by half the range: from 3, a move of -3 gives 0, which becomes 3 again.
  const int half = range / 2;
  for (int* coordinate : {&x, &y}) {
    *coordinate += randomBelow(range) - half;
    if (*coordinate < kFirstBuildCell) {
      *coordinate += half;
    } else if (*coordinate >= kLastBuildCell) {
      *coordinate -= half;
    }
  }
}

void PlayerScene::addNote(const std::string& text) { NotifyUI::note(text); }

void PlayerScene::addGetResAni(int px, int py, int amount, engine::Color3 color) {
  AniObj* effect = AniObjMgr::getSingleton()->newAniObj(worldNode, "addresfont", true, false, -1, depth::kOverlay);
  // The cast gives null for a missing effect as well as for one of another type, so a single test
  // covers both.
  auto* number = dynamic_cast<AniObj_FlyingFont*>(effect);
  if (!number) return;
  number->setString(intToString(amount));
  number->setColor(color);
  number->setPosition({px, py});
  number->start();
}

Building* PlayerScene::findBuilding(int buildingId) const {
  // A building can stand without a record, so the pointer is tested before its id is read.
  return firstBuilding([=](const Building& building) { return building.record && building.record->bid == buildingId; });
}

Building* PlayerScene::findBuildingWithIndex(int battleIndex) const {
  return firstBuilding([=](const Building& building) { return building.battleIndex == battleIndex; });
}

Building* PlayerScene::findTroophousing(int troophousingIndex) const {
  return firstBuilding([=](const Building& building) {
    return building.record && building.record->troophousingIndex == troophousingIndex;
  });
}

Building* PlayerScene::getClanBuilding() const {
  return firstBuilding([](const Building& building) { return building.classCode == BUILDINGTYPE_CLAN; });
}

Building* PlayerScene::getBuilding(int x, int y) const {
  return firstBuilding([=](const Building& building) { return building.getCell() == Cell{x, y}; });
}

Person* PlayerScene::findPersonWithIndex(int side, int battleIndex) const {
  if (side != kAttackers && side != kDefenders) return nullptr;
  // Units that have died stay in the list until the scene is emptied, so the one found may be
  // dead.
  for (const auto& unit : sideLists[side]) {
    if (unit->battleIndex == battleIndex) return unit.get();
  }
  return nullptr;
}

}  // namespace kesh
