#pragma once

#include <string_view>

namespace kesh {

class BaseObj;

/// All that describes one projectile. The texts need only outlive the call that fires it.
struct Shot {
  std::string_view image{};  ///< A frame name; with a frameCount of 2 or more, the prefix of numbered frames.
  int frameCount = 1;
  int x = 0;  ///< Where it starts, in scene pixels.
  int y = 0;
  BaseObj* target = nullptr;
  float arcHeight = 0;          ///< As a fraction of the distance.
  std::string_view boomName{};  ///< The effect played where it ends.
  int boomValue = 0;
  bool shakeOnBoom = false;
  bool showShort = false;  ///< Visible even on a flight of less than 100 pixels.
  bool vertical = false;   ///< Falls straight down from its start.
  bool spin = false;
  float speed = 0;              ///< Pixels a second.
  std::string_view endImage{};  ///< The frame that stays stuck in the target.
  float endTime = 0;            ///< Seconds for which it stays.
  bool alwaysArc = false;       ///< Otherwise a flight of less than 500 pixels is straight.
  bool areaDamage = false;
  float damage = 0;
  int areaSide = 0;      ///< The side list that area damage reaches.
  float areaRadius = 0;  ///< Cells.
  bool heroDamage = false;
};

}  // namespace kesh
