/*
 * Keeps a tree of nodes with their transforms, depth order, running state and actions, and draws
 * it. Setters only mark the transform stale, and the matrix is rebuilt when next asked for. A
 * child sits both in children_, which holds it in the order of adding, and in drawOrder_, raw
 * pointers sorted when a visit finds them stale; adding and detaching must change both. Entering
 * and leaving pass down the tree, and timers are paused and resumed with them. Hooks may alter the
 * tree, so the loops that call them walk a copy.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <numbers>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/app/Director.h"

namespace engine {

Node::Node() : actionManager_(&actionManager()) {}

Node::~Node() {
  stopAllActions();
  actionManager_->strike(*this);
  unscheduleAll();
  // Children held elsewhere outlive this node, and their parent pointer would dangle.
  for (Node* child : children_) child->parent_ = nullptr;
}

void Node::setPosition(Point position) {
  position_ = position;
  transformStale_ = true;
}

void Node::setAnchorPoint(Point anchor) {
  anchor_ = anchor;
  transformStale_ = true;
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
  ignoresAnchor_ = ignore;
  transformStale_ = true;
}

void Node::setContentSize(Size size) {
  size_ = size;
  transformStale_ = true;
}

void Node::setScale(float scale) {
  setScaleX(scale);
  setScaleY(scale);
}

void Node::setScaleX(float scale) {
  scale_.x = scale;
  transformStale_ = true;
}

void Node::setScaleY(float scale) {
  scale_.y = scale;
  transformStale_ = true;
}

void Node::setRotation(float degrees) {
  rotation_ = degrees;
  transformStale_ = true;
}

const Transform& Node::nodeToParentTransform() const {
  if (!transformStale_) return transform_;
  transformStale_ = false;

  transform_ = {scale_.x, 0, 0, scale_.y, 0, 0};
  if (rotation_ != 0) {
    const float radians = rotation_ * (std::numbers::pi_v<float> / 180);
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    transform_ = {cosine * scale_.x, -sine * scale_.x, sine * scale_.y, cosine * scale_.y, 0, 0};
  }
  // The shift puts the scaled and rotated pivot at the position. With size 100 by 40, anchor (0.5,
  // 0.5), scale 2 and position (200, 100), the pivot (50, 20) maps to (100, 40), so the shift is
  // (100, 60). With the anchor ignored, the target moves by the pivot and the shift is (150, 80).
  const Point pivot(anchor_.x * size_.width, anchor_.y * size_.height);
  const Point shift = (ignoresAnchor_ ? position_ + pivot : position_) - transform_.apply(pivot);
  transform_.tx = shift.x;
  transform_.ty = shift.y;
  return transform_;
}

Transform Node::nodeToWorldTransform() const {
  return parent_ ? parent_->nodeToWorldTransform() * nodeToParentTransform() : nodeToParentTransform();
}

bool Node::isVisibleInTree() const { return visible_ && (!parent_ || parent_->isVisibleInTree()); }

void Node::setOpacityOfTree(std::uint8_t opacity) {
  opacity_ = opacity;
  for (Node* child : children_) child->setOpacityOfTree(opacity);
}

void Node::addChild(Node* child) {
  if (child) addChild(child, child->z_, child->tag_);
}

void Node::addChild(Node* child, int z) {
  if (child) addChild(child, z, child->tag_);
}

void Node::addChild(Node* child, int z, int tag) {
  static std::uint64_t arrivals = 0;
  if (!child) return;
  // Leaving the old parent may drop the last other reference, so the child is held until children_
  // has it.
  RefPtr<Node> held(child);
  // Without clean-up, actions and timers survive the move; the Node:: prefix bypasses overrides of
  // removeChild.
  if (child->parent_) child->parent_->Node::removeChild(child, false);

  child->z_ = z;
  child->tag_ = tag;
  child->arrival_ = ++arrivals;
  child->parent_ = this;
  children_.push_back(held);
  drawOrder_.push_back(child);
  orderStale_ = true;
  if (running_) child->onEnter();
}

void Node::removeChild(Node* child, bool cleanup) {
  if (child && child->parent_ == this) detach(*child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
  forEachChildSafely([&](Node& child) { detach(child, cleanup); });
}

void Node::removeFromParent(bool cleanup) {
  if (parent_) parent_->Node::removeChild(this, cleanup);
}

void Node::detach(Node& child, bool cleanup) {
  // Keeps the child alive through its hooks and the erasures below.
  const RefPtr<Node> held(&child);
  if (child.running_) child.onExit();
  if (cleanup) child.cleanup();
  if (child.parent_ != this) return;  // Its exit hook has removed it.
  child.parent_ = nullptr;
  drawOrder_.erase(std::ranges::find(drawOrder_, &child));
  children_.erase(std::ranges::find(children_, &child, &RefPtr<Node>::get));
}

Node* Node::findChild(int tag) const {
  const auto found = std::ranges::find(children_, tag, &Node::tag_);
  return found != children_.end() ? found->get() : nullptr;
}

void Node::setZOrder(int z) {
  if (z_ == z) return;
  z_ = z;
  if (parent_) parent_->orderStale_ = true;
}

/// Visits the present children that are still children when their turn comes.
template <class Visitor>
void Node::forEachChildSafely(Visitor visitor) {
  // The copy holds references, so a visitor may add or remove children without upsetting the loop.
  for (const RefPtr<Node>& child : std::vector(children_)) {
    if (child->parent_ == this) visitor(*child);
  }
}

void Node::onEnter() {
  // A child's enter hook may give it siblings, which must enter too.
  const auto waits = [](const Node* child) { return !child->running_; };
  while (std::ranges::any_of(children_, waits)) {
    forEachChildSafely([](Node& child) {
      if (!child.running_) child.onEnter();
      // Marks the child even if its onEnter override never reaches Node::onEnter; otherwise the
      // outer loop would not end.
      child.running_ = child.parent_ != nullptr;
    });
  }
  running_ = true;
  if (hasTimers_) scheduler().setPaused(this, false);
}

void Node::onExit() {
  // Cleared first, so that a child added by an exit hook below does not enter.
  running_ = false;
  if (hasTimers_) scheduler().setPaused(this, true);
  forEachChildSafely([](Node& child) {
    if (child.running_) child.onExit();
  });
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAll();
  for (Node* child : children_) child->cleanup();
}

Action* Node::runAction(Action* action) {
  if (!action) return nullptr;
  RefPtr<Action> held(action);
  // An action runs on one node at a time, so it leaves its earlier one; `held` keeps it alive
  // meanwhile.
  if (Node* earlier = action->getTarget()) earlier->stopAction(action);
  actions_.push_back(std::move(held));
  actionManager_->enlist(*this);
  action->start(this);
  return action;
}

void Node::stopAction(Action* action) {
  const auto found = std::ranges::find(actions_, action, &RefPtr<Action>::get);
  if (!action || found == actions_.end()) return;
  action->stop();
  // Only empties the slot: erasing it would shift the indices that stepActions may be walking.
  found->reset();
}

void Node::stopAllActions() {
  for (RefPtr<Action>& action : actions_) {
    if (action) action->stop();
    action.reset();
  }
}

Action* Node::getActionByTag(int tag) const {
  const auto found = std::ranges::find_if(actions_, [&](const Action* a) { return a && a->getTag() == tag; });
  return found != actions_.end() ? found->get() : nullptr;
}

int Node::numberOfRunningActions() const {
  return static_cast<int>(std::ranges::count_if(actions_, [](const Action* action) { return action != nullptr; }));
}

void Node::setActionManager(ActionManager* manager) {
  stopAllActions();
  actionManager_->strike(*this);
  actionManager_ = manager ? manager : &actionManager();
}

void Node::stepActions(float seconds) {
  const std::size_t count = actions_.size();  // Actions started during this step wait for the next.
  // Goes by index, since a step may append actions and move the vector's storage. Leaving the
  // scene ends the loop early.
  for (std::size_t i = 0; i < count && running_; ++i) {
    // A step may stop its own action and empty the slot; this reference keeps the action alive for
    // the isDone call.
    const RefPtr<Action> action = actions_[i];
    if (!action) continue;
    action->step(seconds);
    if (action->isDone()) actions_[i].reset();
  }
  std::erase_if(actions_, [](const Action* action) { return action == nullptr; });
}

void Node::unscheduleAll() {
  if (std::exchange(hasTimers_, false)) scheduler().unscheduleAll(this);
}

/// By insertion: between two frames only a few children change their depth, and not by much.
void Node::sortChildren() {
  const auto before = [](const Node* a, const Node* b) {
    return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
  };
  // The part before `next` is already sorted. With depths 1, 3, 2, the 2 finds its place before
  // the 3, and the rotation gives 1, 2, 3.
  for (auto next = drawOrder_.begin(); next != drawOrder_.end(); ++next) {
    if (next != drawOrder_.begin() && before(*next, next[-1])) {
      std::rotate(std::upper_bound(drawOrder_.begin(), next, *next, before), next, next + 1);
    }
  }
  orderStale_ = false;
}

void Node::visit(Batcher& batcher) {
  if (!visible_) return;
  // Put back at the end, so that the next sibling starts from the parent's space again.
  const Transform outer = batcher.transform();
  batcher.setTransform(outer * nodeToParentTransform());
  if (orderStale_) sortChildren();

  std::size_t i = 0;
  for (; i < drawOrder_.size() && drawOrder_[i]->z_ < 0; ++i) drawOrder_[i]->visit(batcher);
  draw(batcher);
  for (; i < drawOrder_.size(); ++i) drawOrder_[i]->visit(batcher);
  batcher.setTransform(outer);
}

Scene::Scene() { Node::setContentSize(director().getWinSize()); }

}  // namespace engine
