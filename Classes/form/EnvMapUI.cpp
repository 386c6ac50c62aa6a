/*
 * Loads the campaign's map, paints it and turns touches into a chosen stage that can be attacked.
 * `loadMap` fills `nodes_` for drawing and `stageNodes` for touches, both in the file's order.
 * `onEnter` has to run before drawing or touching, since it fetches the scroll view whose offset
 * both depend on. A choice passes through `onSelectStage`, which keeps `selected_`, the state's
 * `envStageId` and the attack window in step; `menuAttackCallback` then works from `selected_`.
 */
#include "form/EnvMapUI.h"

#include <cmath>
#include <optional>
#include <sstream>

#include "GameWorld.h"
#include "Utils/codec/ByteStreams.h"
#include "engine/Engine.h"
#include "form/AttackChecks.h"
#include "form/BattleStars.h"
#include "form/FindMatchUI.h"
#include "helpers/DisplayHelpers.h"
#include "helpers/Files.h"
#include "helpers/TextHelpers.h"
#include "kesh/Game.h"
#include "kesh/data/EnvMapMgr.h"
#include "kesh/net/HttpClient.h"
#include "kesh/shell/ImgMgr.h"
#include "kesh/shell/SoundMgr.h"
#include "kesh/state/Arithmetic.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"

using kesh::state;

namespace {

constexpr const char* kMapFile = "map.bin";
constexpr int kTiles = 6;
constexpr int kStarRowTag = 1;
constexpr int kNameTag = 2;
constexpr int kSpinnerTag = 1;

engine::SpriteFrame* frame(const std::string& name) { return kesh::ImgMgr::getSingleton()->getFrame(name); }

/// Null for a stage that the table lacks: the server replaces the table, but not the map.
const kesh::EnvStageInfo* stageOf(const EnvMapNode& node) {
  return node.stageId < 0 ? nullptr : kesh::EnvMapMgr::getSingleton()->getEnvStageInfo(node.stageId);
}

}  // namespace

std::vector<EnvMapNode> EnvMapNode::decode(std::string_view bytes) {
  constexpr std::size_t kNodeBytes = 20;
  CDataStream stream(bytes);
  std::vector<EnvMapNode> nodes;
  // The count alone is not relied on: with a count of 3 and 50 bytes behind it, two nodes are read
  // and the loop stops at the 10 bytes left.
  for (int32_t left = stream.readInt(); left > 0 && stream.remaining() >= kNodeBytes; --left) {
    // Initialisers in braces are evaluated from left to right, which keeps the reads in the file's
    // field order. Function arguments in parentheses would not promise that.
    nodes.push_back({stream.readInt(), stream.readInt(), {stream.readInt(), stream.readInt()}, stream.readInt()});
  }
  return nodes;
}

bool EnvMapNode::isWhole(std::string_view bytes) {
  constexpr std::size_t kCountBytes = 4;
  constexpr std::size_t kNodeBytes = 20;
  // Keeps the subtraction below from wrapping around, as sizes are unsigned.
  if (bytes.size() < kCountBytes) return false;
  const int32_t count = CDataStream(bytes).readInt();
  // Two nodes need exactly 44 bytes: 4 for the count and 2 * 20. A negative count is refused
  // before the cast could turn it into a huge size.
  return count >= 0 && bytes.size() - kCountBytes == static_cast<std::size_t>(count) * kNodeBytes;
}

std::string EnvMapNode::encode(const std::vector<EnvMapNode>& nodes) {
  std::ostringstream bytes;
  CFileOutputStream stream(bytes);
  stream.writeInt(static_cast<int32_t>(nodes.size()));
  for (const EnvMapNode& node : nodes) {
    // Positions are fractional in memory but whole numbers in the file.
    const int32_t x = kesh::wholePart(node.position.x);
    const int32_t y = kesh::wholePart(node.position.y);
    for (const int32_t field : {node.kind, node.stageId, x, y, node.bonus}) stream.writeInt(field);
  }
  return bytes.str();
}

bool EnvMapUI::isBonusStage(int stageId) { return stageId >= kesh::EnvStageInfo::kFirstBonusStage; }

bool EnvMapUI::isOpenBonusStage(int stageId, int maxOpenStage) {
  constexpr int kStagesPerBonus = 5;
  // With `maxOpenStage` at 12, 12 / 5 gives 2, so the first two bonus stages are open. At -1 the
  // division gives 0 and none is.
  return isBonusStage(stageId) && stageId - kesh::EnvStageInfo::kFirstBonusStage < maxOpenStage / kStagesPerBonus;
}

bool EnvMapUI::isOpen(int stageId) const { return stageId <= maxOpenStage || isOpenBonusStage(stageId, maxOpenStage); }

bool EnvMapUI::init() {
  engine::Node* background = addLayout("envmap_bg.ccbi");
  // Loaded but not added as a child: the reference keeps it alive, and `draw` paints it once for
  // each tile position.
  tileNode_ = loadLayout("envmap_item.ccbi");
  if (!background || !tileNode_) return false;
  background->setZOrder(-1);
  setAnchorPoint({0, 0});
  makeStageSprite();
  dotSprite_ = engine::Sprite::createWithFrame(frame("map_route_1"));
  dotSprite_->setScale(getDesignScale());

  // The buttons lie over what `draw` paints, and the marker between its tiles and its stages.
  for (engine::ControlButton* button : {btnAttack, btnVideo_}) {
    addChild(button, 0);
    button->setVisible(false);
  }
  // Taken out of the tree so that it is not painted along with the children; `draw` visits it by
  // hand, and the reference keeps it alive until then.
  curLevel_->removeFromParent();
  curLevel_->setVisible(false);

  setTouchEnabled(true);
  scheduleUpdate();
  return loadMap();
}

void EnvMapUI::update(float) {
  // By the frame, not by the drawing: a picture drawn twice, as after a lost context, is the same picture.
  constexpr float kDegreesPerFrame = 3;
  engine::Node* spinner = curLevel_->getChildByTag(kSpinnerTag);
  spinner->setRotation(spinner->getRotation() + kDegreesPerFrame);
}

// Builds the one sprite that stands in for every stage. The tags given here are how `drawStage`
// finds the star row, each star by its index and the name, so both methods must agree on them.
void EnvMapUI::makeStageSprite() {
  constexpr float kStarTilt = 30;
  constexpr float kStarsRise = 10;
  constexpr float kNameRise = 30;
  constexpr float kNameScale = 0.3f;

  stageSprite_ = engine::Sprite::createWithFrame(frame("map_level_0"));
  const engine::Size size = stageSprite_->getContentSize();

  auto* row = engine::Node::create();
  row->setPosition(size.width / 2, size.height + kStarsRise);
  row->setScale(getDesignScale());
  stageSprite_->addChild(row, 0, kStarRowTag);
  for (int i = 0; i < BattleStars::kCount; ++i) {
    auto* star = engine::Sprite::createWithFrame(frame("star_s_0"));
    // Counts from the star at index 1, which stays upright in the middle. Index 0 gives -1: one
    // star's width to the left, turned by 30 degrees; index 2 mirrors it.
    const auto fromMiddle = static_cast<float>(i - 1);
    star->setPosition(star->getContentSize().width * fromMiddle, 0);
    star->setRotation(-kStarTilt * fromMiddle);
    row->addChild(star, 0, i);
  }

  // The text is a filler that `drawStage` replaces before each painting.
  auto* name = engine::BitmapLabel::create("Test", "Font/tbFont_b.fnt", 0, engine::TextAlign::Center);
  name->setPosition(size.width / 2, size.height + kNameRise);
  name->setScale(getDesignScale() * kNameScale);
  stageSprite_->addChild(name, 0, kNameTag);
}

bool EnvMapUI::loadMap() {
  const std::optional<std::string> bytes = engine::files().read(kMapFile);
  if (!bytes || !EnvMapNode::isWhole(*bytes)) {
    // Without its stages the campaign, and the tutorial that leads through it, cannot go on.
    engine::logMissing("campaign map", kMapFile);
    engine::director().endForFault(std::string("the content cannot be used: the campaign map ") + kMapFile +
                                   " is missing or broken");
    return false;
  }
  nodes_ = EnvMapNode::decode(*bytes);
  for (EnvMapNode& node : nodes_) {
    // Scaled before the copy into `stageNodes`, so that the touch boxes lie where the stages are
    // painted.
    node.position = node.position * getDesignScale();
    if (node.stageId >= 0) stageNodes.push_back(node);
  }
  return true;
}

bool EnvMapUI::saveMap() const {
  constexpr int kDraftTag = 999;
  const engine::Node* draft = getChildByTag(kDraftTag);
  if (!draft) return false;

  // Dots are written ahead of stages. As `draw` follows the file's order, stages are painted over
  // the route.
  std::vector<EnvMapNode> nodes;
  if (const engine::Node* route = draft->getChildByTag(kDraftTag)) {
    for (const engine::Node* dot : route->getChildren()) {
      nodes.push_back({EnvMapNode::kRouteDot, EnvMapNode::kNoStage, dot->getPosition(), 0});
    }
  }
  const kesh::EnvMapMgr& stages = *kesh::EnvMapMgr::getSingleton();
  for (int i = 0; i < stages.getEnvStageNums(); ++i) {
    // Goes by the table, not by the draft's children: a child whose tag is no stage id of the
    // table is left out.
    const int id = stages.getEnvStageId(i);
    if (const engine::Node* stage = draft->getChildByTag(id)) {
      nodes.push_back({EnvMapNode::kStage, id, stage->getPosition(), isBonusStage(id)});
    }
  }
  return writeAndRename(writableFilePath(kMapFile), EnvMapNode::encode(nodes));
}

void EnvMapUI::onEnter() {
  CUINode::onEnter();
  // The cast is unchecked, so the map may only be entered as a direct child of a scroll view.
  scrollView_ = static_cast<engine::ScrollView*>(getParent());
  // Taken once for each entry and used by every visibility test, so the scroll view has to be in
  // its final place by now.
  viewOrigin_ = scrollView_->convertToWorldSpace({});
  viewRect_ = getViewRect();
}

engine::Rect EnvMapUI::getViewRect() const { return scrollView_->worldBoundingBox(); }

bool EnvMapUI::isInViewRect(const engine::Node& node) const {
  engine::Rect box = node.boundingBox();
  // Turns the map's coordinates into the world's, in which `viewRect_` is held. A box at x 1000,
  // with a content offset of -900 and a view origin of 50, lies at 150.
  box.origin += scrollView_->getContentOffset() + viewOrigin_;
  return box.intersects(viewRect_);
}

void EnvMapUI::draw(engine::Batcher& batcher) {
  // Whole steps make neighbouring tiles overlap by a fraction instead of leaving a gap: a width of
  // 512.6 puts them at 0, 512, 1024 and so on.
  const float tileWidth = std::trunc(tileNode_->getContentSize().width);
  for (int i = 0; i < kTiles; ++i) drawIfInView(batcher, *tileNode_, {tileWidth * static_cast<float>(i), 0});

  curLevel_->visit(batcher);

  for (const EnvMapNode& node : nodes_) {
    if (node.kind == EnvMapNode::kStage) drawStage(batcher, node);
    if (node.kind == EnvMapNode::kRouteDot) drawIfInView(batcher, *dotSprite_, node.position);
  }
}

void EnvMapUI::drawIfInView(engine::Batcher& batcher, engine::Node& node, engine::Point position) const {
  // Has to come before the test, because the shared node still stands where it was last painted.
  node.setPosition(position);
  if (isInViewRect(node)) node.visit(batcher);
}

void EnvMapUI::drawStage(engine::Batcher& batcher, const EnvMapNode& node) const {
  // Chosen by bonus first and open second: an open ordinary stage gets "map_level_1", a closed
  // bonus stage "map_level_2".
  constexpr const char* kMarkers[2][2] = {{"map_level_0", "map_level_1"}, {"map_level_2", "map_level_3"}};
  const kesh::EnvStageInfo* stage = stageOf(node);
  stageSprite_->setPosition(node.position);
  if (!stage || !isInViewRect(*stageSprite_)) return;

  stageSprite_->setFrame(frame(kMarkers[isBonusStage(node.stageId)][isOpen(node.stageId)]));
  stageSprite_->getChildByTag<engine::BitmapLabel>(kNameTag)->setString(stage->name);
  for (int i = 0; i < BattleStars::kCount; ++i) {
    auto* star = stageSprite_->getChildByTag(kStarRowTag)->getChildByTag<engine::Sprite>(i);
    // Every star is set each time, lit or not, since the sprite still carries the previous
    // stage's. A stage with 2 stars lights indices 0 and 1.
    star->setFrame(frame(i < stage->star ? "star_s_1" : "star_s_0"));
  }
  stageSprite_->visit(batcher);
}

void EnvMapUI::ccTouchEnded(engine::Touch* touch) {
  constexpr engine::Size kTouchBox{80, 80};
  // Where boxes overlap, the first stage in the file's order wins. A touch outside all of them
  // falls through and clears the choice.
  for (const EnvMapNode& node : stageNodes) {
    const engine::Point centre = node.position + scrollView_->getContentOffset();
    if (isTouchInside(touch, engine::Rect(centre - kTouchBox.center(), kTouchBox))) return onSelectStage(node);
  }
  selected_.stageId = EnvMapNode::kNoStage;
  onSelectStage(selected_);
}

// The node is taken by value because `ccTouchEnded` passes `selected_` itself, which is written
// here.
void EnvMapUI::onSelectStage(EnvMapNode node) {
  constexpr engine::Point kButtonOffset{0, -70};
  const bool isStage = stageOf(node) != nullptr;
  if (isStage) {
    selected_ = node;
    SoundMgr::getSingleton()->playEffect("btn.m4a", 0);
    curLevel_->setVisible(true);
    curLevel_->setPosition(node.position);
    btnAttack->setPosition(node.position + kButtonOffset);
  } else {
    selected_.stageId = EnvMapNode::kNoStage;
  }
  // `isStage` is needed beside `isOpen`: the id -1 of an empty choice passes `isOpen`, as -1 <=
  // `maxOpenStage` holds even when no stage is open.
  const bool attackable = isStage && isOpen(node.stageId);
  btnAttack->setVisible(attackable);
  // A closed stage only hides the button; it is disabled when no stage is chosen at all.
  if (attackable || !isStage) btnAttack->setEnabled(attackable);
  state().envStageId = selected_.stageId;
  GameWorld::current()->findMatchUI->onSelectStage(selected_.stageId);
}

void EnvMapUI::menuAttackCallback() {
  GameWorld& world = *GameWorld::current();
  // Without a life left, the press leads to the refill offer and no attack is begun.
  if (state().pveLife <= 0) return world.findMatchUI->addFullLife();
  if (!requireTroops()) return;
  state().attackEnv(selected_.stageId);
  world.showChgScene(COVER_SEARCH);
  // Comes last, after `selected_` has been read, because this map is part of the window that is
  // being hidden.
  world.hideFindMatchUI();
}

/// Shows how the stage can be won. No player gets here: the button is never shown.
void EnvMapUI::menuVideoCallback() {
  const kesh::EnvStageInfo* stage = stageOf(selected_);
  // Nothing is chosen, or the table no longer has the stage.
  if (!stage) return;
  kesh::FightScoreInfo& score = state().fightScore;
  score.attacker.setName(state().myInfo.name);
  score.defender.setName(stage->name);
  score.defender.gold = stage->stageGold;
  score.defender.oil = stage->stageOil;
  state().otherInfo.name = stage->name;
  kesh::HttpClient::getSingleton()->requestAttackEnvVideo(selected_.stageId);

  GameWorld& world = *GameWorld::current();
  world.hideFindMatchUI();
  world.hideMainUI();
  state().chg2Wait();
  world.showChgScene(COVER_PLAIN);
  kesh::PlayerScene::getSingleton()->reopenFindMatch = true;
}

bool EnvMapUI::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  return MemberBinder(name, node)
      .bind("CurLevel", curLevel_)
      .bind("BtnAttack", btnAttack)
      .bind("BtnVideo", btnVideo_)
      .bound();
}

engine::ControlCallback EnvMapUI::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  return CallbackResolver(this, name)
      .on("menuAttackCallback", &EnvMapUI::menuAttackCallback)
      .on("menuVideoCallback", &EnvMapUI::menuVideoCallback)
      .resolved();
}
