#pragma once

#include <string>
#include <string_view>

#include "engine/layout/AnimationManager.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Menu.h"

namespace engine {

/// Whoever takes a layout's named members and answers for its named callbacks. `owner` is this object as a `Ref`.
class LayoutOwner {
 public:
  /// The node is complete, children included, and is not held for the owner. The result says whether it was wanted.
  virtual bool onAssignCCBMemberVariable(Ref* owner, std::string_view name, Node* node) = 0;
  /// An empty callback for a name that the owner does not know.
  virtual ControlCallback onResolveCCBCCControlSelector(Ref* owner, std::string_view name) = 0;
  virtual MenuCallback onResolveCCBCCMenuItemSelector(Ref* /*owner*/, std::string_view /*name*/) { return {}; }

 protected:
  ~LayoutOwner() = default;
};

struct Layout {
  Node* root = nullptr;                    ///< Autoreleased.
  AnimationManager* animations = nullptr;  ///< Held by the root.
};

/// Builds the tree of a layout file (see docs/layouts.md; ".ccbi" is added to a name without it) and starts its default
/// timeline. Members and callbacks are bound when the owner, which may be null, is a `LayoutOwner`.
/// A missing or broken file is logged, and gives two nulls.
Layout loadLayout(std::string file, Ref* owner, Size parentSize, float scale = 1);

}  // namespace engine
