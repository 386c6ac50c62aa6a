/*
 * Holds the colour type and its arithmetic; the functions are constexpr, so palettes can be
 * constants.
 */
#pragma once

#include <cstdint>

namespace content {

/// A colour with straight alpha; each channel runs from 0 to 1.
struct Color {
  float r = 0, g = 0, b = 0, a = 0;

  constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }

  // A share of 0 keeps this colour and 1 gives the other; nothing clamps it.
  constexpr Color mixed(Color other, float share) const {
    return {r + (other.r - r) * share, g + (other.g - g) * share, b + (other.b - b) * share, a + (other.a - a) * share};
  }
  constexpr Color lighter(float share) const { return mixed({1, 1, 1, a}, share); }
  constexpr Color darker(float share) const { return mixed({0, 0, 0, a}, share); }
};

/// The colour 0xRRGGBB.
constexpr Color rgb(uint32_t hex, float alpha = 1) {
  // Bits above the low 24 are masked off.
  return {(hex >> 16 & 0xff) / 255.0f, (hex >> 8 & 0xff) / 255.0f, (hex & 0xff) / 255.0f, alpha};
}

inline constexpr Color kWhite = rgb(0xffffff);
inline constexpr Color kBlack = rgb(0x000000);

}  // namespace content
