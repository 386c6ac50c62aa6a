#pragma once

#include <array>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/scene/Layer.h"
#include "engine/scene/NineSliceSprite.h"

namespace engine {

/// Bits, so that they combine to a mask. A cancelled touch ends as `TouchUpOutside`.
enum ControlEvent : unsigned {
  TouchDown = 1,
  DragInside = 2,
  DragOutside = 4,
  TouchUpInside = 32,
  TouchUpOutside = 64,
};

enum class ControlState : unsigned { Normal = 1, Highlighted = 2, Disabled = 4 };

using ControlCallback = Callback<Ref* /*sender*/, ControlEvent>;

/// A button with one stretched background for each state, anchored at its centre. Its caption and icons are ordinary
/// children. It swallows the touches that it takes, and takes none when disabled or under a hidden ancestor.
class ControlButton : public Layer {
 public:
  /// As large as the background, which may be null.
  static ControlButton* create(NineSliceSprite* background = nullptr);
  ControlButton();
  ~ControlButton() override;
  bool init() override { return true; }

  /// Whether any button of the process has a finger on it.
  static bool isAnyHeld() { return heldCount_ > 0; }

  /// The background is held, and is no child. A state without one shows the normal one. A button that has no size
  /// yet takes that of its normal background.
  void setBackground(ControlState state, NineSliceSprite* background);
  /// A null frame changes nothing.
  void setBackgroundFrame(ControlState state, SpriteFrame* frame);
  NineSliceSprite* getBackground(ControlState state) const;
  /// The button's size; the backgrounds stretch to it.
  void setPreferredSize(Size size) { setContentSize(size); }
  Size getPreferredSize() const { return getContentSize(); }
  /// Whether it is drawn a little larger while pressed; on at first.
  void setZoomOnTouchDown(bool zoom) { zooms_ = zoom; }
  /// Passes it on to the children.
  void setOpacity(std::uint8_t opacity) override;

  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  ControlState getState() const;

  void addCallback(unsigned events, ControlCallback callback);
  void sendEvent(ControlEvent event);
  /// Of the touch that caused the last event, in design points.
  Point getLastTouchPoint() const { return lastTouchPoint_; }

  void registerWithTouchDispatcher() override;
  bool ccTouchBegan(Touch* touch) override;
  void ccTouchMoved(Touch* touch) override;
  void ccTouchEnded(Touch* touch) override;
  void ccTouchCancelled(Touch* touch) override;
  void onTouchesLost() override;
  void visit(Batcher& batcher) override;
  void draw(Batcher& batcher) override;

 private:
  struct Subscription {
    unsigned events;
    ControlCallback callback;
  };

  void setHeld(bool held);
  void finishTouch(const Touch& touch, bool inside);

  static inline int heldCount_ = 0;

  std::array<RefPtr<NineSliceSprite>, 3> backgrounds_;
  std::vector<Subscription> subscriptions_;
  Point lastTouchPoint_;
  bool enabled_ = true;
  bool highlighted_ = false;
  bool held_ = false;
  bool zooms_ = true;
};

}  // namespace engine
