/*
 * Adds the shop's large icons and the small parts of the barracks window, put together from the
 * kit's shapes.
 */
#include <string>

#include "builder/kit/Kit.h"

namespace content::kit {
namespace {

const Painter kShopFrames("shop", [](Sheet& sheet) {
  for (const std::string name : {"shield", "play", "gift", "flag"}) sheet.add("shop_" + name, icon(name, 192));
});

const Painter kBarracksFrames("game_ui", [](Sheet& sheet) {
  sheet.add("barracks_info", Canvas(38, 38).draw(icon("info", 32), {3, 3}).image());
  sheet.add("barracks_remove", withEmblem(button(kRed, Press::Up, 32, 32, 16), icon("minus", 18), 2));
  // The progress bar is 4 smaller each way, which leaves a border of 2 when centred on this track.
  sheet.add("barracks_track", Canvas(86, 22).rect(0, 0, 86, 22, 6).fill(kInk).image());
  sheet.add("barracks_progress", Canvas(82, 18).rect(0, 0, 82, 18, 4).fill(litFromAbove(kGreen, 0, 18)).image());
});

}  // namespace
}  // namespace content::kit
