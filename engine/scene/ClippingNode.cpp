/*
 * Clips a subtree to the node's bounding box, taken in the parent's space before Node::visit
 * applies the node's own transform.
 */
#include "engine/scene/ClippingNode.h"

#include "engine/graphics/Batcher.h"

namespace engine {

ClippingNode* ClippingNode::create(Size size) {
  auto* node = make<ClippingNode>();
  node->setContentSize(size);
  return node;
}

void ClippingNode::visit(Batcher& batcher) {
  if (!isVisible()) return;
  const ClipScope clip(batcher, boundingBox());
  Node::visit(batcher);
}

}  // namespace engine
