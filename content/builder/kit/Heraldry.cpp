// The clans' arms and the hero's skills.

#include "builder/kit/Kit.h"

namespace content::kit {
namespace {

// Drawn for the 48 by 56 canvas of arms(), as the divisions are, so these change together.
constexpr const char* kShield = "M4 5 Q24 0 44 5 L44 28 Q44 45 24 53 Q4 45 4 28 Z";

/// The part of a shield that takes its second colour.
constexpr const char* kDivisions[] = {
    "M24 0 L48 0 L48 56 L24 56 Z",        "M0 0 L48 52 L48 56 L0 56 Z",
    "M0 44 L24 22 L48 44 L48 56 L0 56 Z", "M0 0 L24 0 L24 56 L48 56 L48 26 L0 26 Z",
    "M0 0 L48 0 L48 17 L0 17 Z",
};

constexpr Color kFields[][2] = {{kRed, kCream},  {kBlue, kCream}, {kGreen, kInk},  {kPurple, kGold},
                                {kTeal, kCream}, {kInk, kRed},    {kOrange, kBlue}};

// Each name has to be a key of the icon table, or icon() throws.
constexpr const char* kCharges[] = {"sword", "crown", "star",  "heart", "bolt",   "hammer",
                                    "gem",   "tent",  "flask", "home",  "swords", "trophy"};

Image arms(int number) {
  // The tables have 7, 5 and 12 entries, so the same arms return only after 420 numbers. Number 13
  // takes field 6, orange with blue, division 3 and charge 1, the crown.
  const auto& [field, second] = kFields[number % std::size(kFields)];
  Canvas canvas(48, 56);
  {
    // The clip is meant for this block only. It trims the division, whose shapes run past the
    // shield, and has to be gone before the strokes, whose outer half lies outside the shield.
    const auto saved = canvas.save();
    canvas.path(kShield).fill(field).clip();
    canvas.path(kDivisions[number % std::size(kDivisions)]).fill(second);
  }
  canvas.path(kShield).fill(Brush::vertical(0, 56, kWhite.withAlpha(0.18f), kInk.withAlpha(0.25f)));
  // The ink goes under the narrower gold and shows for (5 - 2.2) / 2 = 1.4 on either side of it.
  canvas.stroke(kInk, 5).stroke(kGold, 2.2);
  return withEmblem(canvas.image(), icon(kCharges[number % std::size(kCharges)], 30), 2);
}

const Painter kArms("clan_icon", [](Sheet& sheet) {
  constexpr int kCount = 24;
  for (int number = 0; number < kCount; ++number) sheet.add("icon_clan_" + std::to_string(number), arms(number));
});

constexpr int kSkillSide = 88, kEmblemSide = 60;
constexpr int kFirstSkill = 10001, kFirstGlyph = 20001;

// For emblems that the icon table does not have. The path has to leave a margin for the outline
// inside its square of 60.
Image shape(const char* path, Color color) {
  return outlined(Canvas(kEmblemSide, kEmblemSide).path(path).fill(litFromAbove(color, 6, 54)).image(), 2);
}

Image skillTile(Color color, const Image& emblem) {
  Canvas canvas(kSkillSide, kSkillSide);
  const Point middle{kSkillSide / 2.0, kSkillSide / 2.0};
  // With an inset of 4 the ink stroke, 7 wide and half of it outside the rectangle, ends 0.5 short
  // of the picture's edge.
  canvas.rect(4, 4, kSkillSide - 8, kSkillSide - 8, 16);
  canvas.fill(Brush::radial(middle, 56, {{0, lit(color, 0.45f)}, {1, shaded(color, 0.35f)}}))
      .stroke(kInk, 7)
      .stroke(kGold, 3);
  canvas.star(middle, 37, 22, 12).fill(kWhite.withAlpha(0.18f));
  return withEmblem(canvas.image(), emblem);
}

Image glyphStone(Color color, const char* rune) {
  Canvas canvas(kSkillSide, kSkillSide);
  // Four points with almost equal radii, 41 and 39.5, make eight corners: a nearly regular
  // octagon.
  canvas.star({44, 44}, 41, 39.5, 4).fill(litFromAbove(rgb(0x6c7088), 4, 84)).stroke(kInk, 4);
  canvas.circle({44, 44}, 31)
      .fill(Brush::radial({44, 44}, 31, {{0, shaded(color, 0.3f)}, {1, shaded(color, 0.8f)}}))
      .stroke(color, 2);
  // Runes are written around 0, 0, hence the move to the middle. The broad faint stroke under the
  // narrow bright one makes the glow.
  canvas.translate({44, 44}).path(rune).stroke(color.withAlpha(0.55f), 10).stroke(lit(color, 0.8f), 4.5);
  return canvas.image();
}

const Painter kSkills("hero_skill", [](Sheet& sheet) {
  // Each picture yields two frames, the coloured one and a greyed one whose name ends in _0.
  const auto add = [&sheet](int kind, const Image& picture) {
    sheet.add("ui_skill_" + std::to_string(kind), picture);
    sheet.add("ui_skill_" + std::to_string(kind) + "_0", picture.greyed(0.55f));
  };
  const auto emblem = [](const char* name) { return icon(name, kEmblemSide); };
  // The position decides the number: the first skill is 10001, the twelfth 10012. Adding at the
  // end keeps the names of the others, and the same holds for the glyphs.
  const std::pair<Color, Image> skills[] = {
      {kGreen, emblem("plus")},
      {kOrange, emblem("music")},
      {kSteel, emblem("shield")},
      {kRed, emblem("sword")},
      {kTeal, emblem("boot")},
      {kPurple, emblem("bolt")},
      {kWood, emblem("hammer")},
      {shaded(kRed, 0.35f), emblem("swords")},
      {kGold, emblem("heart")},
      {kBlue, emblem("target")},
      {shaded(kPurple, 0.5f), shape("M30 5 Q34 18 44 27 Q54 50 30 54 Q6 50 15 25 Q18 31 22 31 Q20 16 30 5 Z", kOrange)},
      {shaded(kTeal, 0.3f), shape("M15 45 C2 45 2 27 15 27 C15 10 38 8 41 23 C58 21 60 45 45 45 Z", kCream)},
  };
  const std::pair<Color, const char*> glyphs[] = {
      {kRed, "M-13 13 L13 -13 M-13 2 L-2 13 M13 -13 L12 -5 M13 -13 L5 -12"},
      {kGold, "M-13 -13 L-2 0 L-13 13 M3 -13 L14 0 L3 13"},
      {kSteel, "M-15 13 L0 -15 L15 13 Z M0 3 L0 13"},
      {kOrange, "M0 16 L-15 -3 L-7 -13 L0 -5 L7 -13 L15 -3 Z"},
      {kGreen, "M-12 12 Q-16 -14 14 -14 Q14 16 -12 12 L3 -3"},
      {kTeal, "M-14 -10 L14 -10 M-6 0 L17 0 M-14 10 L8 10"},
      {kBlue, "M9 -15 C-24 -16 -20 20 2 15 C20 10 12 -9 0 -3"},
      {kPurple, "M0 -17 L5 -5 L17 0 L5 5 L0 17 L-5 5 L-17 0 L-5 -5 Z"},
  };
  for (int kind = kFirstSkill; const auto& [color, picture] : skills) add(kind++, skillTile(color, picture));
  for (int kind = kFirstGlyph; const auto& [color, rune] : glyphs) add(kind++, glyphStone(color, rune));

  Canvas empty(kSkillSide, kSkillSide);
  // The rectangle and the stroke widths are those of skillTile, so an empty slot and a filled one
  // have the same outer shape.
  empty.rect(4, 4, kSkillSide - 8, kSkillSide - 8, 16).fill(kInk.withAlpha(0.55f)).stroke(kInk, 7).stroke(kGrey, 3);
  sheet.add("ui_skill_back", empty.image());
});

}  // namespace
}  // namespace content::kit
