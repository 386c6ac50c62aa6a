/*
 * Narrows the batcher's scissor around the drawing of a layer and its children, and puts the
 * previous one back afterwards. The saved scissor lives in the layer itself, so nested layers each
 * restore their own.
 */
#include "Utils/ui/CRectLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/Batcher.h"

CRectLayer* CRectLayer::create(engine::Size size, bool clip) {
  auto* layer = engine::make<CRectLayer>();
  return layer->initWithSize(size, clip) ? layer : nullptr;
}

bool CRectLayer::initWithSize(engine::Size size, bool clip) {
  if (!Layer::init()) return false;
  setContentSize(size);
  viewSize_ = size;
  clips_ = clip;
  return true;
}

engine::Rect CRectLayer::getViewRect() const {
  engine::Size extent = viewSize_;
  // Multiplies in the scale of the layer and of each ancestor, as the stored size is unscaled.
  for (const Node* node = this; node; node = node->getParent()) {
    extent.width *= node->getScaleX();
    extent.height *= node->getScaleY();
  }
  const engine::Point origin = convertToWorldSpace({});
  // A negative extent reaches back from the origin: width -100 at x = 300 becomes 200 to 300.
  return {origin.x + std::min(extent.width, 0.0f), origin.y + std::min(extent.height, 0.0f), std::abs(extent.width),
          std::abs(extent.height)};
}

void CRectLayer::visit(engine::Batcher& batcher) {
  if (!isVisible()) return;
  beforeDraw(batcher);
  Layer::visit(batcher);
  afterDraw(batcher);
}

void CRectLayer::beforeDraw(engine::Batcher& batcher) {
  if (!clips_) return;
  // Saved before any change; an empty value means no clip was set, and afterDraw restores that
  // too.
  parentScissor_ = batcher.scissor();
  const engine::Rect view = getViewRect();
  if (!parentScissor_) {
    batcher.setScissor(view);
  } else if (view.intersects(*parentScissor_)) {
    batcher.setScissor(view.intersection(*parentScissor_));
  }
}

void CRectLayer::afterDraw(engine::Batcher& batcher) {
  if (clips_) batcher.setScissor(parentScissor_);
}
