#pragma once

#include "engine/graphics/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

/// A picture stretched to the content size with its corners kept as they are. Anchored at its centre.
class NineSliceSprite : public Node {
 public:
  /// A null frame draws nothing.
  static NineSliceSprite* create(SpriteFrame* frame = nullptr, const Rect& capInsets = {});
  NineSliceSprite();

  /// Resets the preferred and the content size to the frame's own. Null changes nothing.
  void setFrame(SpriteFrame* frame);
  SpriteFrame* getFrame() const { return frame_; }
  /// The part of the frame that stretches, from its top left. Empty means the middle third.
  void setCapInsets(const Rect& insets) { capInsets_ = insets; }

  /// Sets the content size too; setting the content size leaves the preferred size alone.
  void setPreferredSize(Size size);
  Size getPreferredSize() const { return preferredSize_; }
  /// The frame's own size.
  Size getOriginalSize() const { return frame_ ? frame_->getOriginalSize() : Size(); }

  void draw(Batcher& batcher) override;

 private:
  RefPtr<SpriteFrame> frame_;
  Rect capInsets_;
  Size preferredSize_;
};

}  // namespace engine
