#include <list>

#include "builder/art/Frames.h"
#include "builder/art/clay/Camera.h"
#include "builder/art/units/Cast.h"

namespace content::art {
namespace {

/// Up the screen to the right, right, and down to the right; the game mirrors the rest. All are turned a little toward
/// the viewer, to show more of the face.
constexpr double kHeadings[] = {172, 118, 82};

/// The game enlarges a hero's picture, but not the height at which its bar floats.
constexpr double kHeroScale = 1.5;

void paintUnit(Sheet& sheet, const Character& character) {
  const Projection projection = kFigureCamera.projection();
  const int anchor = static_cast<int>(projection(kUp * character.anchorHeight).y);
  // The game puts the middle of a frame on the unit's cell, and its bar one frame's height above that.
  const Box standing = projection.bounds(sculpt(character.figure, Moment{}), 0);
  const double shownAt = character.kind == kHeroKind ? kHeroScale : 1;
  const int halfWidth = standing.width / 2, halfHeight = static_cast<int>((anchor - standing.y) * shownAt / 2);
  const Box extent{-halfWidth, anchor - halfHeight, 2 * halfWidth, 2 * halfHeight};

  int number = 0;
  for (const double heading : kHeadings) {
    for (const Action action : {Action::Attack, Action::Walk, Action::Idle, Action::Cheer}) {
      for (int frame = 0; frame < Moment::framesOf(action); ++frame) {
        const Model model = sculpt([&](Spot ground) { character.figure(ground.turned(heading), {action, frame}); });
        sheet.add(numbered(character.sheet + std::string("_"), ++number), kFigureCamera.shoot(model).framed(extent));
      }
    }
  }
}

const std::list<Painter> kPainters = [] {
  std::list<Painter> painters;
  for (const Character& character : kCast) {
    if (character.sheet) {
      painters.emplace_back(
          character.sheet, [&character](Sheet& sheet) { paintUnit(sheet, character); }, Location::here());
    }
  }
  return painters;
}();

}  // namespace
}  // namespace content::art
