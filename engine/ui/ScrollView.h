#pragma once

#include <optional>

#include "engine/scene/Layer.h"

namespace engine {

class ScrollView;

class ScrollViewDelegate {
 public:
  /// After every change of the offset, by finger or by program.
  virtual void scrollViewDidScroll(ScrollView*) {}

 protected:
  ~ScrollViewDelegate() = default;
};

enum class ScrollDirection { Horizontal, Vertical, Both };

/// A window of the view size onto a container that a finger drags. Children and content size go to the container; the
/// offset is the container's position. It never swallows a touch.
class ScrollView : public Layer {
 public:
  /// Without a container it makes an empty one of the view's size.
  static ScrollView* create(Size viewSize, Node* container = nullptr);
  ScrollView();
  bool init() override { return true; }

  void setViewSize(Size size) { Layer::setContentSize(size); }
  Size getViewSize() const { return Layer::getContentSize(); }
  void setContentSize(Size size) override { container_->setContentSize(size); }
  Size getContentSize() const override { return container_->getContentSize(); }

  /// Anchors it at its lower left corner and puts it at offset (0, 0).
  void setContainer(Node* container);
  Node* getContainer() const { return container_; }
  using Layer::addChild;
  void addChild(Node* child, int z, int tag) override { container_->addChild(child, z, tag); }
  void removeChild(Node* child, bool cleanup = true) override { container_->removeChild(child, cleanup); }
  void removeAllChildren(bool cleanup = true) override { container_->removeAllChildren(cleanup); }

  /// Taken as given when the view bounces, and kept in range when it does not.
  void setContentOffset(Point offset);
  Point getContentOffset() const { return container_->getPosition(); }
  /// The offset that shows the container's top right; that of its bottom left is (0, 0).
  Point minContainerOffset() const;
  /// The nearest offset at which the view comes to rest. A container smaller than the view rests at its top left.
  Point restingOffset(Point offset) const;

  void setDirection(ScrollDirection direction);
  ScrollDirection getDirection() const { return direction_; }
  /// Whether a finger may pull the container past its ends; on at first.
  void setBounceable(bool bounces) { bounces_ = bounces; }
  /// Not owned.
  void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }

  /// The finger on the view has moved far enough to scroll.
  bool isTouchMoved() const { return touchMoved_; }

  void registerWithTouchDispatcher() override;
  bool ccTouchBegan(Touch* touch) override;
  void ccTouchMoved(Touch* touch) override;
  void ccTouchEnded(Touch* touch) override;
  void ccTouchCancelled(Touch* touch) override;
  void onTouchesLost() override;
  void visit(Batcher& batcher) override;

 protected:
  virtual void onOffsetChanged() {}
  virtual void onDirectionChanged() {}

 private:
  Point alongDirection(Point delta) const;
  void moveContainer(Point offset);
  void letGo();
  void glide(float seconds);

  Node* container_ = nullptr;
  ScrollViewDelegate* delegate_ = nullptr;
  ScrollDirection direction_ = ScrollDirection::Both;
  std::optional<int> finger_;
  std::optional<Point> destination_;
  Point velocity_;
  Point draggedThisFrame_;
  bool touchMoved_ = false;
  bool bounces_ = true;
};

}  // namespace engine
