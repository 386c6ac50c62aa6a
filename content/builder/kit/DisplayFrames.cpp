/*
 * Draws two round frames for "game_ui" from one ring helper, on equal canvases with the same
 * centre.
 */
#include "builder/kit/Kit.h"

namespace content::kit {
namespace {

constexpr int kRingSize = 76;

// The widest stroke, 13, reaches 37.5 from the centre at 38 and so stays inside.
Image ring(const Brush& brush, double width) {
  Canvas canvas(kRingSize, kRingSize);
  return canvas.circle({kRingSize / 2.0, kRingSize / 2.0}, 31).stroke(brush, width).image();
}

const Painter kDisplayFrames("game_ui", [](Sheet& sheet) {
  Canvas track(ring(kInk, 13));
  track.circle({kRingSize / 2.0, kRingSize / 2.0}, 25).fill(litFromAbove(kBlue, 12, 64));
  sheet.add("hud_exp_track", track.image());
  sheet.add("hud_exp_ring", ring(litFromAbove(kGold, 0, kRingSize), 7));
});

}  // namespace
}  // namespace content::kit
