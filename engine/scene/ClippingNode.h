#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// Draws its children only inside its own box. Touches are not clipped.
class ClippingNode : public Node {
 public:
  static ClippingNode* create(Size size);
  void visit(Batcher& batcher) override;
};

}  // namespace engine
