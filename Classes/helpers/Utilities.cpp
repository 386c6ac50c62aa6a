/*
 * Holds the achievement key table, an angle function and thin wrappers around Base64.
 */
#include "helpers/Utilities.h"

#include <cmath>

#include "Utils/codec/Base64.h"

namespace kesh {

std::string_view getAchievementString(int type) {
  // The position in the table is the type number, so reordering entries changes which key a type
  // gets.
  static constexpr std::string_view kKeys[kAchievementTypeCount] = {
      "goldstorage", "pvestar", "townhall",       "otherbuilding", "barrack",      "wargold",
      "warelixir",   "cup",     "alliancecastle", "warwall",       "wartownhall",  "warworker",
      "warwin",      "defwin",  "givesoldier",    "warmortar",     "wardarkelixir"};
  return type >= 0 && type < kAchievementTypeCount ? kKeys[type] : std::string_view();
}

float countRadian(float x1, float y1, float x2, float y2) {
  // atan2 takes the y difference first and handles vertical lines: (0, 0) to (0, 5) gives pi/2.
  return static_cast<float>(std::atan2(static_cast<double>(y2 - y1), static_cast<double>(x2 - x1)));
}

std::string base64Encode(std::string_view bytes) { return Base64::Encode(bytes); }

std::string base64Decode(std::string_view text) { return Base64::Decode(text); }

}  // namespace kesh
