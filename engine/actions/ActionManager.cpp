/*
 * Steps nodes from a list that may change meanwhile: a leaving node only nulls its slot, and
 * update closes the gaps afterwards.
 */
#include "engine/actions/ActionManager.h"

#include "engine/core/Singleton.h"
#include "engine/scene/Node.h"

namespace engine {

void ActionManager::update(float seconds) {
  const std::size_t count = nodes_.size();  // Nodes that join during this update wait for the next.
  for (std::size_t i = 0; i < count; ++i) {
    // The reference keeps the node alive while its actions run.
    if (const RefPtr<Node> node = nodes_[i]) node->stepActions(seconds);
  }

  std::size_t kept = 0;
  for (Node* node : nodes_) {
    if (!node) continue;
    // Slots are renumbered as gaps close; a node without actions gets -1, so that it can enlist
    // again.
    node->actionSlot_ = node->actions_.empty() ? -1 : static_cast<int>(kept);
    if (node->actionSlot_ >= 0) nodes_[kept++] = node;
  }
  nodes_.resize(kept);
}

void ActionManager::enlist(Node& node) {
  if (node.actionSlot_ >= 0) return;
  node.actionSlot_ = static_cast<int>(nodes_.size());
  nodes_.push_back(&node);
}

void ActionManager::strike(Node& node) {
  if (node.actionSlot_ >= 0) nodes_[static_cast<std::size_t>(std::exchange(node.actionSlot_, -1))] = nullptr;
}

ActionManager& actionManager() {
  static Singleton<ActionManager> instance;
  return instance.get();
}

}  // namespace engine
