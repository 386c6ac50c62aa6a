#pragma once

#include <string_view>

namespace content::kit {

/// Bold is the headline face, white with a dark outline. Plain is the reading face, white for the label to tint.
enum class Weight { Bold, Plain };

/// A bitmap font: "Font/<name>.fnt".
struct FontPage {
  std::string_view name;
  Weight weight;
  int size;
};

/// The game's code asks for the large pages by name. Layouts take a small one for small text, since a glyph drawn at
/// less than half its size frays.
inline constexpr FontPage kFontPages[] = {
    {"tbFont_b_small", Weight::Bold, 30},
    {"tbFont_b", Weight::Bold, 48},
    {"tbFont_s_small", Weight::Plain, 26},
    {"tbFont_s", Weight::Plain, 38},
};

/// The smallest page that shows a size without being enlarged by much.
constexpr FontPage pageFor(Weight weight, double size) {
  constexpr double kHeadroom = 1.25;
  FontPage best{};
  for (const FontPage& page : kFontPages) {
    if (page.weight == weight && best.size < size * kHeadroom) best = page;
  }
  return best;
}

constexpr std::string_view trueTypeFile(Weight weight) {
  return weight == Weight::Bold ? "Font/Quillmark-Magic.ttf" : "Font/default.ttf";
}

}  // namespace content::kit
