/*
 * Draws the soft dark ellipse person_shadow, on a canvas that leaves a margin for the blur to
 * spread into.
 */
#include "builder/core/Canvas.h"
#include "builder/core/Sheet.h"

namespace content::art {
namespace {

const Painter kShadow("building001", [](Sheet& sheet) {
  Canvas canvas(28, 20);
  canvas.ellipse({14, 10}, 10, 6).fill(kBlack.withAlpha(0.35f));
  sheet.add("person_shadow", canvas.image().blurred(2));
});

}  // namespace
}  // namespace content::art
