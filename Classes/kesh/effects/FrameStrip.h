#pragma once

#include <string_view>

namespace engine {
class Animate;
class Sprite;
}  // namespace engine

namespace kesh {

/// An animation whose frames are named by a prefix and a number of three digits, counting from 1.
struct FrameStrip {
  std::string_view prefix;
  int count = 0;
  float delay = 0;  ///< Seconds a frame.

  /// Builds the animation, and shows its first frame on the sprite if one is given. A frame that does not exist is
  /// left out, and reported with the complaint unless that is empty.
  engine::Animate* animate(engine::Sprite* sprite, std::string_view complaint) const;
};

}  // namespace kesh
