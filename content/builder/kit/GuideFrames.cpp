#include "builder/kit/Kit.h"

namespace content::kit {
namespace {

/// Blue with a white rim, since it has to stand out from grass, thatch, gold buttons and the shop's warm cards.
Image guideArrow() {
  constexpr const char* kShape = "M44 86 L77 46 L58 46 L58 11 L30 11 L30 46 L11 46 Z";
  const Brush brush = litFromAbove(kBlue, 0, 96);
  return Canvas(88, 96)
      .path(kShape)
      .stroke(kInk, 19)
      .path(kShape)
      .stroke(kWhite, 13)
      .path(kShape)
      .fill(brush)
      .stroke(brush, 3)
      .image();
}

const Painter kGuideFrames("game_npc", [](Sheet& sheet) { sheet.add("guide_arrow", guideArrow()); });

}  // namespace
}  // namespace content::kit
