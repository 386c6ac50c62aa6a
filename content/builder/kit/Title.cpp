/*
 * Draws the title as a single frame, the lettered name with a crown on top.
 */
#include "builder/kit/Kit.h"

namespace content::kit {
namespace {

const Painter kTitle("game_title", [](Sheet& sheet) {
  const Image name = lettering("Tovra", 150, lit(kGold, 0.6F), kOrange);
  const Image crown = icon("crown", 84);
  // The name moves down by this much; the crown overlaps it with the rest of its height.
  constexpr int kHeadroom = 24;

  Canvas canvas(name.width, name.height + kHeadroom);
  canvas.draw(name, {0, kHeadroom});
  canvas.draw(crown, {(name.width - crown.width) / 2.0, 0});
  sheet.add("title_logo", canvas.image());
});

}  // namespace
}  // namespace content::kit
