#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Node;

/// Steps the actions of its running nodes, in the order in which the nodes got their first. It holds no node.
class ActionManager : public Ref {
 public:
  virtual void update(float seconds);

 private:
  friend class Node;

  void enlist(Node& node);
  void strike(Node& node);

  std::vector<Node*> nodes_;  ///< A node that left is a null until the end of the next update.
};

/// The one that the scheduler drives and every node starts with.
ActionManager& actionManager();

}  // namespace engine
