/*
 * Paints the interface pictures of the characters. The painters fill named sheets, either by going
 * over the cast or from a single figure. `card` and `medallion` frame a close-up from `drawFace`,
 * while `padlocked` and `crossedOut` alter a finished card; the full-length pictures fit a posed
 * model into a box.
 */
#include "builder/art/clay/Camera.h"
#include "builder/art/units/Cast.h"

namespace content::art {
namespace {

constexpr int kCardWidth = 96, kCardHeight = 120;
constexpr double kThreeQuarters = 68;
constexpr Color kCardRim = rgb(0xfff1cf);

Model posed(Figure figure, Moment moment = {}, double heading = kThreeQuarters) {
  return sculpt([=](Spot ground) { figure(ground.turned(heading), moment); });
}

/// Fills the canvas's current shape with the character's face, `width` pixels across and centred on `middle`.
void drawFace(Canvas& canvas, const Character& character, Point middle, double width) {
  // Ends the clip on return; otherwise the callers' strokes, which straddle the edge, would lose
  // their outer half.
  const auto saved = canvas.save();
  const Color backdrop = character.backdrop;
  canvas.fill(Brush::radial(middle, width * 0.8, {{0, backdrop.lighter(0.55f)}, {1, backdrop.darker(0.12f)}})).clip();
  // Twice the size keeps the outlines fine.
  const Camera camera = kPortraitCamera.zoomed(2 * width / character.portraitSpan / kPortraitCamera.scale);
  const Vec3& ahead = character.face;
  // `face` is given for an unturned figure, so it takes the heading of `posed` by hand; its y is
  // not used.
  const Vec3 face = camera.projection()({ahead.x * cosine(kThreeQuarters), ahead.x * sine(kThreeQuarters), ahead.z});
  camera.shoot(posed(character.figure)).drawOn(canvas, middle - Point{face.x, face.y} * 0.5, 0.5);
}

Image card(const Character& character) {
  Canvas canvas(kCardWidth, kCardHeight);
  const auto outline = [&canvas]() -> Canvas& { return canvas.rect(4, 4, kCardWidth - 8, kCardHeight - 8, 11); };
  drawFace(outline(), character, {kCardWidth / 2.0, kCardHeight * 0.44}, kCardWidth);
  // The strokes lie on one line: 7 dark, then 3 light over it, leaves 2 pixels of dark on either
  // side of the rim.
  outline()
      .fill(Brush::vertical(76, kCardHeight, kInk.withAlpha(0), kInk.withAlpha(0.6f)))
      .stroke(kInk, 7)
      .stroke(kCardRim, 3);
  return canvas.image();
}

Image medallion(const Character& character, int side) {
  Canvas canvas(side, side);
  const Point middle{side / 2.0, side / 2.0};
  drawFace(canvas.circle(middle, middle.x - 4), character, middle, side * 1.05);
  canvas.circle(middle, middle.x - 4).stroke(kInk, 6).stroke(kCardRim, 2.5);
  return canvas.image();
}

// The positions are fixed pixels centred on x 48, so the picture must have a card's size. The body
// comes after the shackle, to cover its lower end.
Image padlocked(const Image& card) {
  Canvas canvas(card.greyed(0.55f));
  canvas.rect(37, 30, 22, 32, 11).stroke(kInk, 9).stroke(kSteel.color, 5);
  canvas.rect(30, 47, 36, 28, 5).fill(Brush::vertical(47, 75, kYellow.color, kCopper.color)).stroke(kInk, 2.5);
  canvas.line({{48, 57}, {48, 65}}).stroke(kInk, 5);
  return canvas.image();
}

Image crossedOut(const Image& card) {
  Canvas canvas(card.greyed(0.55f));
  canvas.path("M28 36 L68 78 M68 36 L28 78").stroke(kInk, 13).stroke(kRed.color, 8);
  return canvas.image();
}

bool isHero(const Character& character) { return character.kind >= kHeroKind; }

const Painter kCards("barrack", [](Sheet& sheet) {
  for (const Character& character : kCast) {
    if (character.kind == kVillagerKind) continue;
    const std::string kind = std::to_string(character.kind);
    const Image picture = card(character);
    sheet.add("player1_" + kind, picture);
    // The suffixes differ by kind: `_0` is the grey picture here but the coloured one for heroes,
    // whose grey is `_1`.
    sheet.add("player1_" + kind + "_0", picture.greyed(0.9f));
    if (isHero(character)) {
      sheet.add("hero_icon_" + kind + "_0", picture);
      sheet.add("hero_icon_" + kind + "_1", picture.greyed(0.9f));
      sheet.add("hero_icon_" + kind + "_2", crossedOut(picture));
    } else {
      sheet.add("player1_" + kind + "_1", padlocked(picture));
      sheet.add("player2_" + kind, medallion(character, 64));
    }
  }
});

const Painter kTroops("soldierui", [](Sheet& sheet) {
  for (const Character& character : kCast) {
    // Unlike the cards, this leaves out all kinds from the villager's up, not that one alone.
    if (character.kind >= kVillagerKind) continue;
    sheet.add("soldier_" + std::to_string(character.kind),
              kPortraitCamera.fit(posed(character.figure, {Action::Idle, 1}), 240, 260));
  }
});

const Painter kHeroes("hero_head", [](Sheet& sheet) {
  for (const Character& character : kCast) {
    if (!isHero(character)) continue;
    sheet.add("hero_" + std::to_string(character.kind), kPortraitCamera.fit(posed(character.figure), 260, 320));
    sheet.add("ui_main_icon_" + std::to_string(character.kind), medallion(character, 96));
  }
});

Image speaker(const Model& model) { return kPortraitCamera.fit(model, 280, 360); }

const Painter kGuide("game_npc", [](Sheet& sheet) { sheet.add("npc_guide", speaker(posed(villager))); });
const Painter kRaider("ui_attacked_npc",
                      [](Sheet& sheet) { sheet.add("ui_attacked_npc", speaker(posed(raider, {}, 56))); });
const Painter kGiver("ui_reward_npc", [](Sheet& sheet) {
  // Frame 1 catches the jump on its way up, at 0.2, with the arms at their highest, 132 degrees.
  sheet.add("ui_reward_npc", speaker(posed(pickpaw, {Action::Cheer, 1})));
});

}  // namespace
}  // namespace content::art
