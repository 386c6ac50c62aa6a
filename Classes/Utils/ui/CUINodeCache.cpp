/*
 * Builds layouts from "ccb/" for an owner, and ends the game when one gives no root. Separately,
 * it removes nodes kept by name in `nodes`: removal by pointer and removal of all both end in
 * `removeNodeByName`.
 */
#include "Utils/ui/CUINodeCache.h"

#include <algorithm>

#include "engine/app/Director.h"
#include "engine/core/Singleton.h"
#include "engine/io/Files.h"
#include "engine/layout/Layout.h"
#include "helpers/DisplayHelpers.h"

CUINodeCache* CUINodeCache::sharedUINodeCache() {
  static engine::Singleton<CUINodeCache> instance;
  return &instance.get([] { return new CUINodeCache; });
}

engine::Node* CUINodeCache::UINodeFromFile(const std::string& file, engine::Ref* owner, Animations* animations) {
  return UINodeFromFile(file, owner, engine::director().getWinSize(), animations);
}

engine::Node* CUINodeCache::UINodeFromFile(const std::string& file, engine::Ref* owner, engine::Size parentSize,
                                           Animations* animations) {
  const std::string path = "ccb/" + file;
  const engine::Layout layout = engine::loadLayout(path, owner, parentSize, getDesignScale());
  if (animations) *animations = layout.animations;
  // Null is still returned after the fault is raised, so callers have to handle it.
  if (!layout.root) {
    engine::director().endForFault("the content cannot be used: the layout " + path +
                                   (engine::files().exists(path) ? " is broken" : " is not there"));
  }
  return layout.root;
}

void CUINodeCache::removeNodeByName(const std::string& name, bool) {
  // The entry leaves the map before the node leaves its parent, and the extracted handle keeps the
  // node alive meanwhile. An unknown name does nothing.
  if (const auto entry = nodes.extract(name); entry && entry.mapped()) entry.mapped()->removeFromParent(true);
}

void CUINodeCache::removeNode(engine::Node* node, bool cleanup) {
  if (!node) return;
  const auto entry = std::ranges::find_if(nodes, [node](const auto& named) { return named.second.get() == node; });
  removeNodeByName(entry == nodes.end() ? std::string() : entry->first, cleanup);
}

// Starts again from the first entry each time, so no iterator is held while a removal runs.
void CUINodeCache::removeAllNodes() {
  while (!nodes.empty()) removeNodeByName(std::string(nodes.begin()->first), true);
}
