/*
 * Fills the sheets "game_ui" and "wars_map" with frames whose names are spelled out or numbered
 * here. Each Painter pairs a sheet name with a function that adds frames to the Sheet it is
 * handed. The small functions in front of them draw the pictures that take more than one icon,
 * button or plate, working in layers from the back to the front. No state passes from one painter
 * to the next.
 */
#include <string>

#include "builder/kit/Kit.h"

// The frames that the game's code asks for by name.
namespace content::kit {
namespace {

// The ribbons come first so that the disc covers their lower ends. The disc reaches down to 39 +
// 20 = 59 of 64, which leaves room for the outline below it.
Image medal(Color metal) {
  Canvas canvas(56, 64);
  canvas.path("M10 4 L24 4 L34 28 L20 28 Z").fill(kBlue).path("M46 4 L32 4 L22 28 L36 28 Z").fill(kRed);
  canvas.circle({28, 39}, 20).fill(litFromAbove(metal, 18, 60)).circle({28, 39}, 14).fill(shaded(metal, 0.22f));
  return outlined(canvas.star({28, 39.5}, 11, 5).fill(lit(metal, 0.7f)).image(), 2);
}

/// A pile that grows with the size of the package, from 1 to 6.
Image gemPile(int size) {
  constexpr Point kPlaces[] = {{36, 10}, {17, 26}, {55, 26}, {2, 46}, {70, 46}, {36, 44}};
  const Image gem = icon("gem", 56);
  Canvas canvas(128, 108);
  // Two gems, 56 wide, sit at x 36 and 70 and so span 36 to 126. The shift of 17 centres them on
  // 64, the middle of the canvas.
  if (size == 2) canvas.translate({-17, 0});
  for (int i = 0; i < 5; ++i) {
    // Size 2 adds only i = 4, and it takes size 6 to reach i = 0, the topmost place. Going through
    // the places in this order lets the lower gems overlap the upper ones, with the front gem
    // last.
    if (size > 5 - i) canvas.draw(gem, kPlaces[i]);
  }
  return canvas.draw(gem, kPlaces[5]).image();
}

Image bestDeal() {
  Canvas canvas(88, 88);
  canvas.star({44, 43}, 40, 33, 14).fill(litFromAbove(kRed, 0, 88));
  const Image seal = withEmblem(outlined(canvas.image(), 2), lettering("BEST", 21, kWhite, kGold), 11);
  // The negative raise puts the second word below the middle.
  return withEmblem(seal, lettering("DEAL", 21, kWhite, kGold), -9);
}

Image stageMarker(Color color, std::string_view emblem) {
  Canvas canvas(72, 72);
  // The darker disc lies 4 lower and shows as the thickness of the rim.
  canvas.circle({36, 37}, 30).fill(shaded(kGold, 0.35f)).circle({36, 33}, 30).fill(litFromAbove(kGold, 0, 66));
  canvas.circle({36, 33}, 24)
      .fill(Brush::vertical(8, 58, shaded(color, 0.25f), lit(color, 0.2f)))
      .stroke(shaded(kGold, 0.55f), 2);
  return withEmblem(outlined(canvas.image(), 2.5), icon(emblem, 38), 2);
}

const Painter kNamedIcons("game_ui", [](Sheet& sheet) {
  constexpr struct {
    const char* frame;
    const char* icon;
    int size;
  } kFrames[] = {
      {"info_icon_coin", "gold", 44},
      {"info_icon_coins", "gold_heap", 44},
      {"info_icon_elixir", "elixir", 44},
      {"info_icon_elixirs", "elixir_heap", 44},
      {"info_icon_damage", "sword", 44},
      {"info_icon_hp", "heart", 44},
      {"info_icon_person", "person", 44},
      {"map_Coins_icon", "gold", 48},
      {"map_Elixir_icon", "elixir", 48},
      {"map_Gems_icon", "gem", 48},
      {"map_Level_icon", "level", 48},
      {"shop_Coins_icon", "gold", 34},
      {"shop_Elixir_icon", "elixir", 34},
      {"shop_Gems_icon", "gem", 34},
      {"bonus_0", "star", 80},
      {"bonus_2", "gift", 80},
      {"star_b_0", "star_empty", 96},
      {"star_b_1", "star", 96},
      {"star_s_0", "star_empty", 24},
      {"star_s_1", "star", 24},
      {"icon_rise", "up", 24},
      {"icon_fall", "down", 24},
      {"icon_equal", "minus", 24},
  };
  for (const auto& [frame, name, size] : kFrames) sheet.add(frame, icon(name, size));

  int place = 0;
  for (const Color metal : {kGold, kSteel, rgb(0xd0803e), kTeal, kPurple}) {
    // The number follows the order of the metals, gold 0 to purple 4, so inserting one renames
    // those after it.
    sheet.add("player_mr_" + std::to_string(place++), medal(metal));
  }
  for (int size = 1; size <= 6; ++size) sheet.add("ui_gems_" + std::to_string(size), gemPile(size));
  sheet.add("shop_best_deal", bestDeal());
});

const Painter kNamedButtons("game_ui", [](Sheet& sheet) {
  const auto placement = [](Color color, std::string_view emblem) {
    // The button's face runs from y 2 to 135, above its lip. Raising the 92 pixel emblem by 3 puts
    // its middle at 69, close to the face's own 68.5.
    return withEmblem(button(color, Press::Up, 144, 144, 40), icon(emblem, 92), 3);
  };
  sheet.add("ui_btn_okbuilding", placement(kGreen, "check"));
  sheet.add("ui_btn_okbuilding_1", placement(kGrey, "check"));
  sheet.add("ui_btn_cancelbuilding", placement(kRed, "cross"));
  sheet.add("button_0_0", button(kGreen));
  sheet.add("button_0_1", button(kRed));
  sheet.add("map_Clanbt_0_0", withEmblem(button(kOrange, Press::Up, 48, 96), icon("chat", 36), 2));
  sheet.add("map_Clanbt_0_1", withEmblem(button(kOrange, Press::Up, 48, 96), icon("left", 32), 2));
});

const Painter kNamedPlates("game_ui", [](Sheet& sheet) {
  // The lightness changes only the face, so log_wonbg at 0.75 is a pale version of log_wonitem at
  // 0.1 with the same edge.
  const auto tinted = [](Color color, float lightness) { return plate(lit(color, lightness), shaded(color, 0.3f)); };
  sheet.add("uibg_b_2", Canvas(48, 48).rect(0, 0, 48, 48, 14).fill(kWhite).image());
  sheet.add("mayClan_list_0", tinted(kSand, 0.75f));
  sheet.add("mayClan_list_1", tinted(kSand, 0.75f));
  sheet.add("mayClan_list_2", tinted(kGreen, 0.62f));
  sheet.add("log_wonbg", tinted(kGreen, 0.75f));
  sheet.add("log_wonitem", tinted(kGreen, 0.1f));
  sheet.add("log_lostbg", tinted(kRed, 0.8f));
  sheet.add("log_lostitem", tinted(kRed, 0.1f));
  sheet.add("reward_btn_1", button(kGold));
  sheet.add("reward_btn_2", button(kBlue));
  sheet.add("reward_btn_3", button(kGrey));
});

const Painter kCampaignMarkers("wars_map", [](Sheet& sheet) {
  sheet.add("map_level_0", stageMarker(kGrey, "lock").greyed(0.9f));
  sheet.add("map_level_1", stageMarker(kRed, "swords"));
  sheet.add("map_level_2", stageMarker(kGrey, "gift").greyed(0.9f));
  sheet.add("map_level_3", stageMarker(kPurple, "gift"));
  sheet.add("map_route_1", outlined(Canvas(16, 16).circle({8, 7}, 4).fill(kCream).image(), 1.6));
});

}  // namespace
}  // namespace content::kit
