/*
 * Loads layouts for forms and rows, checks that they give every member the form binds, and keeps
 * the touch order of the open forms. A form loads its layout while it is set up, but gets its
 * touch numbers in `onEnter`, which takes an id from the shared `touchPriorityIdMap` and walks the
 * tree below the form. `onExit` gives the id back. Layers added to a running form are numbered in
 * `addChild`, from where the last walk stopped.
 */
#include "Utils/ui/CUINode.h"

#include "Utils/ui/CUINodeCache.h"
#include "engine/app/Director.h"
#include "engine/ui/ScrollView.h"

namespace {

constexpr int kPrioritiesPerForm = 10000;

// Id 0 starts at 0 and id 3 at -30000, so a higher id is served earlier. With a 32-bit int, an id
// above 214748 overflows the product.
constexpr int firstPriorityOf(int id) { return -id * kPrioritiesPerForm; }

engine::Point inParentOf(const engine::Node& node, engine::Point world) {
  return node.getParent() ? node.getParent()->convertToNodeSpace(world) : world;
}

}  // namespace

CUINode* CUINode::create(engine::Size size) {
  auto* node = engine::create<CUINode>();
  node->setContentSize(size);
  return node;
}

CUINode* CUINode::createWithFile(const std::string& file, engine::Ref* owner, Animations* animations) {
  return createWithFile(file, owner, engine::director().getWinSize(), animations);
}

CUINode* CUINode::createWithFile(const std::string& file, engine::Ref* owner, engine::Size parentSize,
                                 Animations* animations) {
  CUINode* node = create();
  auto* form = dynamic_cast<CUINode*>(owner);
  // A form as owner loads through its own `loadLayout`, so its members are checked and this counts
  // as one of its layouts. Any other owner goes straight to the loader, without that check.
  engine::Node* root = form ? form->loadLayout(file, parentSize, animations)
                            : CUINodeCache::sharedUINodeCache()->UINodeFromFile(file, owner, parentSize, animations);
  return node->adopt(root) ? node : nullptr;
}

bool CUINode::init() {
  touchControlView_ = nullptr;
  swallows_ = false;
  return true;
}

engine::Node* CUINode::loadLayout(const std::string& file, Animations* animations) {
  return loadLayout(file, engine::director().getWinSize(), animations);
}

engine::Node* CUINode::loadLayout(const std::string& name, engine::Size parentSize, Animations* animations) {
  // The binding names a layout by its file.
  const std::string file = name.ends_with(".ccbi") ? name : name + ".ccbi";
  std::vector<std::string> taken;
  engine::Node* root = nullptr;
  {
    // Recording ends with this block, before the census compares the names.
    const MemberBinder::Taking record(taken);
    root = CUINodeCache::sharedUINodeCache()->UINodeFromFile(file, this, parentSize, animations);
  }
  // Read before the flag is set. The flag is set even if the load fails, so only one attempt
  // counts as the first.
  const bool first = !loadedLayout_;
  loadedLayout_ = true;
  if (root && givesAllMembers(file, first, taken)) return root;

  // The loader has already filled this in, so it is cleared to keep a refused layout's animations
  // from the caller.
  if (animations) *animations = nullptr;
  // The loader has ended the game for a file that is not there or is broken. One that lacks members cannot show its
  // form as it is meant to be either.
  if (root) {
    engine::director().endForFault("the content cannot be used: the layout ccb/" + file + " lacks members of its form");
  }
  return nullptr;
}

bool CUINode::givesAllMembers(const std::string& file, bool first, const std::vector<std::string>& taken) {
  std::vector<std::string> missing;
  {
    const MemberBinder::Census census(file, first, taken, missing);
    // Runs the form's whole binding without a node. The open census makes each `bind` check its
    // name against `taken` instead of assigning, so the members bound during the load stay as they
    // are.
    onAssignCCBMemberVariable(this, {}, nullptr);
  }
  for (const std::string& name : missing) engine::logMissing("member of " + file, name);
  return missing.empty();
}

engine::Node* CUINode::addLayout(const std::string& file, Animations* animations) {
  return adopt(loadLayout(file, animations));
}

engine::Node* CUINode::addLayout(const std::string& file, engine::Size parentSize, Animations* animations) {
  return adopt(loadLayout(file, parentSize, animations));
}

engine::Node* CUINode::addModalLayout(const std::string& file, Animations* animations) {
  setTargetTouch(true);
  return addLayout(file, animations);
}

engine::Node* CUINode::adopt(engine::Node* root) {
  if (!root) return nullptr;
  setContentSize(root->getContentSize());
  addChild(root);
  return root;
}

void CUINode::addChild(engine::Node* child, int z, int tag) {
  // Numbers the layers below the child before it is added, so that they have their priorities when
  // they enter. The child itself gets no number here.
  if (child && isRunning()) registerAllChildTouchDispatcher(child);
  Layer::addChild(child, z, tag);
}

void CUINode::onEnter() {
  Layer::onEnter();
  if (isInsideEnteringForm()) return;

  holdsId_ = !touchControlView_;
  if (holdsId_) {
    // One above the highest id, not the lowest free one: with 0 and 2 open the next form gets 3,
    // and so stays ahead of both.
    touchPriorityId_ = touchPriorityIdMap.empty() ? 0 : *touchPriorityIdMap.rbegin() + 1;
    touchPriorityIdMap.insert(touchPriorityId_);
    setTouchPriority(firstPriorityOf(touchPriorityId_));
  } else {
    // One number higher means served just after the view: a table at -20003 puts its row at
    // -20002.
    setTouchPriority(touchControlView_->getTouchPriority() + 1);
  }
  registerAllChildTouchDispatcher(this);
}

void CUINode::onExit() {
  // Must come before the flag is cleared, because `releaseId` frees the id only while the flag is
  // set.
  releaseId();
  holdsId_ = false;
  Layer::onExit();
}

/// Such a form numbers this one together with its other layers.
bool CUINode::isInsideEnteringForm() const {
  for (const Node* ancestor = getParent(); ancestor; ancestor = ancestor->getParent()) {
    // Only an ancestor that is not running yet will still walk its tree. Under a form that already
    // runs, this node takes its own band.
    if (!ancestor->isRunning() && dynamic_cast<const CUINode*>(ancestor)) return true;
  }
  return false;
}

void CUINode::releaseId() {
  if (holdsId_) touchPriorityIdMap.erase(touchPriorityId_);
}

void CUINode::setTouchPriorityId(int id) {
  releaseId();
  touchPriorityId_ = id;
  // The node itself moves too: left behind in the band it gave up, it would share that with the next form to open, and
  // the layers of that form would take touches ahead of the node.
  if (!touchControlView_) setTouchPriority(firstPriorityOf(id));
}

void CUINode::setTouchPriority(int priority) {
  Layer::setTouchPriority(priority);
  nextPriority_ = priority;
}

void CUINode::registerAllChildTouchDispatcher(engine::Node* node) {
  for (Node* child : node->getChildren()) {
    // A row is numbered from its table, and its layers by the row's own walk, so it uses up none
    // of this form's numbers.
    if (auto* row = dynamic_cast<CUINode*>(child); row && row->touchControlView_) {
      row->setTouchPriority(row->touchControlView_->getTouchPriority() + 1);
      row->registerAllChildTouchDispatcher(row);
      continue;
    }
    if (auto* layer = dynamic_cast<Layer*>(child)) {
      layer->setTouchPriority(touchControlView_ ? touchControlView_->getTouchPriority() + 1 : nextPriority_--);
    }
    registerAllChildTouchDispatcher(child);
    // Numbered again after its content, so that it sees a touch before a button inside it swallows that.
    if (auto* view = dynamic_cast<engine::ScrollView*>(child)) view->setTouchPriority(nextPriority_--);
  }
}

void CUINode::setTargetTouch(bool swallows) {
  // Set before touches are enabled, because `registerWithTouchDispatcher` passes this flag on.
  swallows_ = swallows;
  setTouchEnabled(swallows);
}

void CUINode::registerWithTouchDispatcher() {
  engine::touchDispatcher().addTargeted(this, getTouchPriority(), swallows_);
}

bool CUINode::ccTouchBegan(engine::Touch* touch) { return isVisible() && isTouchInside(touch, nullptr); }

bool CUINode::isPointInside(engine::Point point, const engine::Node& node) {
  // The bounding box lies in the parent's space, so the point is converted there; without a
  // parent, world space serves.
  return node.boundingBox().contains(inParentOf(node, point));
}

bool CUINode::isTouchInside(engine::Point point, const engine::Node* node) const {
  return isPointInside(point, node ? *node : *this);
}

bool CUINode::isTouchInside(const engine::Touch* touch, const engine::Node* node) const {
  return isTouchInside(touch->location, node);
}

bool CUINode::isTouchInside(engine::Point point, const engine::Rect& rect) const {
  return rect.contains(inParentOf(*this, point));
}

bool CUINode::isTouchInside(const engine::Touch* touch, const engine::Rect& rect) const {
  return isTouchInside(touch->location, rect);
}

// Binds no member, so a census of a class that keeps this version finds nothing missing.
bool CUINode::onAssignCCBMemberVariable(engine::Ref*, std::string_view, engine::Node*) { return true; }

engine::ControlCallback CUINode::onResolveCCBCCControlSelector(engine::Ref*, std::string_view) { return {}; }
