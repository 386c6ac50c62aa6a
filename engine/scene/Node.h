#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"

namespace engine {

class Action;
class ActionManager;
class Batcher;

/// An element of the scene tree. It holds its children and its actions.
class Node : public Ref {
 public:
  static constexpr int kNoTag = -1;

  static Node* create() { return make<Node>(); }
  Node();
  ~Node() override;
  /// The second phase of `engine::create`. The engine's own nodes are complete without it.
  virtual bool init() { return true; }

  // Geometry. The position is where the anchor point, a fraction of the content size, lies in the parent.

  virtual void setPosition(Point position);
  void setPosition(Number auto x, Number auto y) { setPosition(Point(x, y)); }
  void setPositionX(float x) { setPosition(Point(x, position_.y)); }
  void setPositionY(float y) { setPosition(Point(position_.x, y)); }
  Point getPosition() const { return position_; }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }

  virtual void setAnchorPoint(Point anchor);
  Point getAnchorPoint() const { return anchor_; }
  /// When ignored, the position is that of the lower left corner, and the anchor only centres scale and rotation.
  void ignoreAnchorPointForPosition(bool ignore);

  virtual void setContentSize(Size size);
  virtual Size getContentSize() const { return size_; }

  void setScale(float scale);
  void setScaleX(float scale);
  void setScaleY(float scale);
  float getScale() const { return scale_.x; }
  float getScaleX() const { return scale_.x; }
  float getScaleY() const { return scale_.y; }

  /// Clockwise degrees, kept as given.
  void setRotation(float degrees);
  float getRotation() const { return rotation_; }

  /// In the parent's space.
  Rect boundingBox() const { return nodeToParentTransform().apply(Rect({}, size_)); }
  Rect worldBoundingBox() const { return nodeToWorldTransform().apply(Rect({}, size_)); }
  bool containsWorldPoint(Point point) const { return Rect({}, size_).contains(convertToNodeSpace(point)); }
  Point convertToNodeSpace(Point world) const { return nodeToWorldTransform().inverse().apply(world); }
  Point convertToWorldSpace(Point local) const { return nodeToWorldTransform().apply(local); }
  const Transform& nodeToParentTransform() const;
  Transform nodeToWorldTransform() const;

  // Looks. Colour and opacity apply to what the node itself draws, not to its children.

  virtual void setVisible(bool visible) { visible_ = visible; }
  bool isVisible() const { return visible_; }
  /// Visible, with every ancestor.
  bool isVisibleInTree() const;
  void setColor(Color3 color) { color_ = color; }
  Color3 getColor() const { return color_; }
  virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
  std::uint8_t getOpacity() const { return opacity_; }
  /// Of this node and all below it.
  void setOpacityOfTree(std::uint8_t opacity);

  // The tree. Adding or removing null, or removing twice, is harmless; a child that has a parent moves over.

  void addChild(Node* child);
  void addChild(Node* child, int z);
  virtual void addChild(Node* child, int z, int tag);
  /// With clean-up, actions and timers stop down the tree; without, they pause until the node is added again.
  virtual void removeChild(Node* child, bool cleanup = true);
  virtual void removeAllChildren(bool cleanup = true);
  void removeFromParent(bool cleanup = true);

  Node* getParent() const { return parent_; }
  /// In the order of adding.
  const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
  /// The first direct child with the tag, or null; also null when that child is no T.
  template <class T = Node>
  T* getChildByTag(int tag) const {
    return dynamic_cast<T*>(findChild(tag));
  }

  /// Children draw by z, ties in the order of adding; negative z draws before the parent.
  void setZOrder(int z);
  int getZOrder() const { return z_; }
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  /// The name that its layout gave it, by which play scripts find it.
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& getName() const { return name_; }
  /// Keeps an object alive for as long as the node.
  void setAttachment(Ref* object) { attachment_ = object; }

  /// The node joins the running scene. Its children enter before it is marked running.
  virtual void onEnter();
  virtual void onExit();
  bool isRunning() const { return running_; }
  /// Stops actions and timers, down the tree.
  void cleanup();

  // Actions and timers advance only while the node is running.

  /// Starts the action, from its beginning even if it ran before, and returns it.
  Action* runAction(Action* action);
  void stopAction(Action* action);
  void stopActionByTag(int tag) { stopAction(getActionByTag(tag)); }
  void stopAllActions();
  Action* getActionByTag(int tag) const;
  int numberOfRunningActions() const;
  /// Stops the node's actions; later ones are stepped by this manager.
  void setActionManager(ActionManager* manager);

  /// Calls a method of this node with the elapsed seconds, every `interval` seconds (0: every frame).
  template <class T>
  void schedule(void (T::*method)(float), float interval = 0) {
    hasTimers_ = true;
    scheduler().schedule(this, static_cast<Scheduler::Method>(method), interval, !running_);
  }
  template <class T>
  void unschedule(void (T::*method)(float)) {
    scheduler().unschedule(this, static_cast<Scheduler::Method>(method));
  }
  void unscheduleAll();
  void scheduleUpdate() { schedule(&Node::update); }
  void unscheduleUpdate() { unschedule(&Node::update); }
  virtual void update(float /*seconds*/) {}

  /// Draws the node and its children in the batcher's current space. A parentless node may be visited from another's
  /// `draw`, any number of times.
  virtual void visit(Batcher& batcher);
  /// Draws the node itself, in its own space.
  virtual void draw(Batcher&) {}

 private:
  friend class ActionManager;

  Node* findChild(int tag) const;
  void detach(Node& child, bool cleanup);
  void sortChildren();
  void stepActions(float seconds);
  template <class Visitor>
  void forEachChildSafely(Visitor visitor);

  Point position_;
  Point anchor_;
  Point scale_{1, 1};
  Size size_;
  float rotation_ = 0;
  mutable Transform transform_;
  mutable bool transformStale_ = false;
  bool ignoresAnchor_ = false;
  bool visible_ = true;
  bool running_ = false;
  bool orderStale_ = false;
  bool hasTimers_ = false;
  Color3 color_;
  std::uint8_t opacity_ = kOpaque;

  int z_ = 0;
  int tag_ = kNoTag;
  std::uint64_t arrival_ = 0;
  Node* parent_ = nullptr;
  std::vector<RefPtr<Node>> children_;
  std::vector<Node*> drawOrder_;

  std::vector<RefPtr<Action>> actions_;  ///< A stopped action leaves a null until the next step.
  RefPtr<ActionManager> actionManager_;
  int actionSlot_ = -1;

  std::string name_;
  RefPtr<Ref> attachment_;
};

/// The root of a tree, as large as the window.
class Scene : public Node {
 public:
  static Scene* create() { return make<Scene>(); }
  Scene();
};

}  // namespace engine
