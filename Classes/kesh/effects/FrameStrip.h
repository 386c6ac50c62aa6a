#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/scene/Sprite.h"

namespace kesh {

/// The frame of that name. When there is none, it is reported with the complaint, unless that is empty.
engine::SpriteFrame* requireFrame(const std::string& name, std::string_view complaint);

/// An animation whose frames are named by a prefix and a number of three digits. Missing frames are left out.
struct FrameStrip {
  std::string_view prefix;
  int count = 0;
  float delay = 0;  ///< Seconds a frame.
  int first = 1;    ///< The number of the first frame.

  std::vector<engine::RefPtr<engine::SpriteFrame>> frames(std::string_view complaint) const;
  /// Shows the first frame on the sprite, and returns the action that plays all of them once.
  engine::Action* animate(engine::Sprite& sprite, std::string_view complaint) const;
};

/// The tables give times in milliseconds, the engine takes seconds.
constexpr float toSeconds(int ms) { return static_cast<float>(ms) / 1000; }

}  // namespace kesh
