/*
 * Fills a 960 by 640 canvas with a radial gradient and registers it as the frame that shares its
 * sheet's name.
 */
#include "builder/core/Canvas.h"
#include "builder/core/Sheet.h"

namespace content::kit {
namespace {

const Painter kWarBackdrop("wars_bg", [](Sheet& sheet) {
  Canvas canvas(960, 640);
  canvas.rect(0, 0, 960, 640).fill(Brush::radial({480, 300}, 600, {{0, rgb(0xf0dcae)}, {1, rgb(0xb98f58)}}));
  sheet.add("wars_bg", canvas.image());
});

}  // namespace
}  // namespace content::kit
