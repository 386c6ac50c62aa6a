#include "kesh/world/SceneBgr.h"

#include "engine/app/Director.h"
#include "engine/layout/Layout.h"
#include "kesh/shell/ImgMgr.h"
#include "kesh/world/PlayerScene.h"

namespace kesh {
namespace {

/// The landscape is drawn at half the map's size.
constexpr float kArtScale = 2.0f;

}  // namespace

void SceneBgr::init(PlayerScene& scene) {
  ImgMgr::getSingleton()->addSpriteFrames("background_env");
  // Loaded first as a sheet is, since only that heeds the table's pixel format: this is the largest texture of all.
  ImgMgr::getSingleton()->addSpriteFrames("background");
  ImgMgr::getSingleton()->loadImg("background");
  const engine::Layout layout =
      engine::loadLayout("ccb/background_player.ccbi", nullptr, engine::director().getWinSize());
  animations_ = layout.animations;

  holder_ = engine::Node::create();
  holder_->addChild(layout.root);
  holder_->setScale(kArtScale);
  scene.worldNode->addChild(holder_, depth::kBackground);
}

void SceneBgr::ResumeBgAnimation() {
  if (animations_) animations_->runTimeline("background_player_am");
}

}  // namespace kesh
