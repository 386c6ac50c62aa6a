#pragma once

#include <string_view>

#include "builder/core/Canvas.h"
#include "builder/core/Sheet.h"

/// The interface's palette and the few shapes that all of it is made of. The light comes from above.
namespace content::kit {

inline constexpr Color kInk = rgb(0x35201a);
inline constexpr Color kCream = rgb(0xfff3d6);
inline constexpr Color kSand = rgb(0xe6c995);
inline constexpr Color kWood = rgb(0xa9642f);
inline constexpr Color kGold = rgb(0xffbe26);
inline constexpr Color kOrange = rgb(0xf58a24);
inline constexpr Color kRed = rgb(0xe5483b);
inline constexpr Color kGreen = rgb(0x6cc232);
inline constexpr Color kTeal = rgb(0x1fa6a0);
inline constexpr Color kBlue = rgb(0x3a9fe8);
inline constexpr Color kPurple = rgb(0x9a62dd);
inline constexpr Color kElixir = rgb(0xc24fe8);
inline constexpr Color kGem = rgb(0x2fd9a4);
inline constexpr Color kSteel = rgb(0xbccbd9);
inline constexpr Color kGrey = rgb(0xa59d94);

/// Warm shades: towards cream and ink rather than white and black.
constexpr Color lit(Color color, float share) { return color.mixed(rgb(0xfffbe0, color.a), share); }
constexpr Color shaded(Color color, float share) { return color.mixed(rgb(0x3c1420, color.a), share); }

/// A colour as it looks on a surface that runs from `top` to `bottom`.
Brush litFromAbove(Color color, double top, double bottom);

/// The picture with an ink line around it, thicker below. It needs twice that much free margin.
Image outlined(const Image& picture, double thickness);

/// An icon of Icons.cpp, such as "gold", at any size.
Image icon(std::string_view name, int size);

/// Outlined words in the headline face, as large as they turn out.
Image lettering(std::string_view ascii, double size, Color top = kWhite, Color bottom = kWhite);

enum class Press { Up, Down };

/// A glossy button with a lip. At the default size it stretches as a nine-slice; a radius of half the size is round.
Image button(Color color, Press press = Press::Up, int width = 60, int height = 60, double radius = 15);

/// A flat rounded plate with an edge, to be stretched.
Image plate(Color face, Color edge, int size = 48, double radius = 12);

/// `base` with `emblem` over its middle, raised by some pixels.
Image withEmblem(Image base, const Image& emblem, double raise = 0);

}  // namespace content::kit
