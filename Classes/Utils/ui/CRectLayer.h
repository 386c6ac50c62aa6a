#pragma once

#include <optional>

#include "engine/scene/Layer.h"

/// A layer that clips itself and its children to its rectangle on the screen, within any clip around it.
class CRectLayer : public engine::Layer {
 public:
  static CRectLayer* create(engine::Size size, bool clip);
  bool initWithSize(engine::Size size, bool clip);

  /// What the layer covers, in design points. Mirroring does not move it, and rotation is left out.
  engine::Rect getViewRect() const;

  void visit(engine::Batcher& batcher) override;

 private:
  void beforeDraw(engine::Batcher& batcher);
  void afterDraw(engine::Batcher& batcher);

  engine::Size viewSize_;
  bool clips_ = false;
  std::optional<engine::Rect> parentScissor_;
};
