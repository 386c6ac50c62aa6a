// What floats over buildings and units, and the marks on a troop's card.

#include "builder/kit/Kit.h"

namespace content::kit {
namespace {

/// Large enough to tap at the usual zoom of one half.
Image bubble(Color color, const Image& emblem) {
  // The body keeps 6 units clear at the sides and top, room for the outline of 3 that is added
  // later.
  Canvas canvas(104, 118);
  canvas.rect(6, 6, 92, 86, 28).fill(litFromAbove(color, 6, 110));
  // The tip starts at 88, inside the body that ends at 92, and uses the same light, so no seam
  // shows. Outlining comes after both, around the joined shape.
  canvas.polygon({{36, 88}, {68, 88}, {52, 109}}).fill(litFromAbove(color, 6, 110));
  // The body's middle is at 49 and the canvas's at 59, hence the lift of 10.
  return withEmblem(outlined(canvas.image(), 3), emblem, 10);
}

Image track(int width, int height) {
  return Canvas(width, height).rect(0, 0, width, height, height / 2.0).fill(kInk.withAlpha(0.9f)).image();
}

// Drawn at the size of its track, a bar leaves a border of 2.5 all round: 64 by 14 gives a fill of
// 59 by 9.
Image bar(int width, int height, Color color) {
  return Canvas(width, height)
      .rect(2.5, 2.5, width - 5, height - 5, height / 2.0 - 2.5)
      .fill(litFromAbove(color, 2, height - 2))
      .image();
}

const Painter kBadges("game_ui", [](Sheet& sheet) {
  constexpr int kEmblemSide = 72;
  for (const auto& [name, emblem] : {std::pair{"ui_img_gold", "gold"}, std::pair{"ui_img_oil", "elixir"}}) {
    sheet.add(name, bubble(kCream, icon(emblem, kEmblemSide)));
    sheet.add(name + std::string("_f"), bubble(kRed, icon(emblem, kEmblemSide)));
  }
  sheet.add("ui_img_train", bubble(kCream, icon("swords", kEmblemSide)));
  sheet.add("ui_img_exc", bubble(kRed, lettering("!", 64)));
  sheet.add("ui_img_full", bubble(kGreen, lettering("Full", 36)));

  sheet.add("ui_img_pro_bk_0", track(64, 14));
  sheet.add("ui_img_pro_org_0", bar(64, 14, kGreen));
  sheet.add("ui_img_pro_org_6", bar(64, 14, kGold));
  sheet.add("ui_img_pro_bk_1", track(128, 20));
  sheet.add("ui_img_pro_org_3", bar(128, 20, kGreen));

  sheet.add("hero_icon", button(kBlue, Press::Up, 40, 40, 20));
  sheet.add("player_star",
            Canvas(18, 18).star({9, 9.6}, 8, 4).fill(litFromAbove(kGold, 2, 16)).stroke(kInk, 1.5).image());
  // The white covers the middle 5 of the gold's 11, leaving 3 on either side.
  sheet.add("player_select",
            Canvas(104, 128).rect(6, 6, 92, 116, 13).stroke(kGold.withAlpha(0.6f), 11).stroke(kWhite, 5).image());
});

}  // namespace
}  // namespace content::kit
