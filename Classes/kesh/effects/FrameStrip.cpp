/*
 * Turns a prefix and a run of numbers into sprite frames looked up in ImgMgr, and those into one
 * animation action.
 */
#include "kesh/effects/FrameStrip.h"

#include <utility>

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "helpers/TextHelpers.h"
#include "kesh/shell/ImgMgr.h"

namespace kesh {

engine::SpriteFrame* requireFrame(const std::string& name, std::string_view complaint) {
  engine::SpriteFrame* frame = ImgMgr::getSingleton()->findFrame(name);
  if (!frame && !complaint.empty()) engine::logMissing("frame", name + " (" + std::string(complaint) + ")");
  return frame;
}

std::vector<engine::RefPtr<engine::SpriteFrame>> FrameStrip::frames(std::string_view complaint) const {
  std::vector<engine::RefPtr<engine::SpriteFrame>> found;
  std::string name(prefix);
  for (int i = 0; i < count; ++i) {
    // Cuts the previous number off again: with prefix gold and first 1, the names run gold001,
    // gold002 and so on.
    name.resize(prefix.size());
    name += formatString("%03d", first + i);
    if (engine::SpriteFrame* frame = requireFrame(name, complaint)) found.emplace_back(frame);
  }
  return found;
}

engine::Action* FrameStrip::animate(engine::Sprite& sprite, std::string_view complaint) const {
  auto found = frames(complaint);
  // This must come before the move below, which gives the frames away; with none found the sprite
  // keeps its look.
  if (!found.empty()) sprite.setFrame(found.front());
  return engine::actions::animate(std::move(found), delay);
}

}  // namespace kesh
