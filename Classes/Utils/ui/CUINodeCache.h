#pragma once

#include <map>
#include <string>

#include "engine/layout/AnimationManager.h"
#include "engine/scene/Node.h"

/// Loads the layouts of the folder "ccb/".
class CUINodeCache {
 public:
  using Animations = engine::RefPtr<engine::AnimationManager>;

  static CUINodeCache* sharedUINodeCache();

  /// The root of a newly built layout, wired to `owner` and still without a parent. The parent size is the window's
  /// unless given. A file that is not there or is broken is logged and gives null, and ends the game for a fault that
  /// names it: the game asks for no layout that it can do without, and a form or an arrow left out can leave a screen
  /// that nothing closes.
  engine::Node* UINodeFromFile(const std::string& file, engine::Ref* owner, Animations* animations = nullptr);
  engine::Node* UINodeFromFile(const std::string& file, engine::Ref* owner, engine::Size parentSize,
                               Animations* animations = nullptr);
  engine::Node* UINodeTextLocal(engine::Node* node) { return node; }

  // These take a node out of `nodes` and out of its parent, always with clean-up.
  void removeNodeByName(const std::string& name, bool cleanup);
  void removeNode(engine::Node* node, bool cleanup);
  void removeAllNodes();

  /// Nodes kept by name. Loading enters none.
  std::map<std::string, engine::RefPtr<engine::Node>> nodes;
};
