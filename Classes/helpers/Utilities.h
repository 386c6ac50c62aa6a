#pragma once

#include <string>
#include <string_view>

namespace kesh {

inline constexpr int kAchievementTypeCount = 17;

/// The key by which the server names an achievement type; empty for a type that does not exist.
std::string_view getAchievementString(int type);

/// The angle of the line from (x1, y1) to (x2, y2), between -pi and pi.
float countRadian(float x1, float y1, float x2, float y2);

std::string base64Encode(std::string_view bytes);
std::string base64Decode(std::string_view text);

}  // namespace kesh
