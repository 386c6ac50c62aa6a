// The effect animations, and the table that lists them for the game.

#include <sstream>

#include "builder/art/Frames.h"
#include "builder/art/Noise.h"
#include "builder/art/Palette.h"
#include "builder/art/clay/Vec3.h"
#include "builder/core/Canvas.h"
#include "builder/core/Sheet.h"
#include "builder/core/Step.h"

namespace content::art {
namespace {

/// Draws around the origin, at a time from 0 to 1.
using Drawing = std::function<void(Canvas&, double)>;

constexpr Color kSmoke = rgb(0xe9e2d6), kDust = rgb(0xd9bf92), kAsh = rgb(0x8d8384);

// Full strength until `from`, then down toward 0 at 1.05. Times stay below 1, so the last frame
// still shows a trace.
float fading(double t, double from = 0.5) { return 1 - ramp(from, 1.05, t); }
// Fast at first, then slowing: 0.875 of the way is done at half time.
double bursting(double t) { return 1 - (1 - t) * (1 - t) * (1 - t); }
// Degrees run clockwise from the top of the screen. Distances up and down are shortened to three
// quarters, as the ground is seen at a slant.
Point onGround(double distance, double degrees) {
  return {distance * sine(degrees), -0.75 * distance * cosine(degrees)};
}

void glow(Canvas& canvas, Point at, double radius, Color color) {
  canvas.circle(at, radius).fill(Brush::radial(at, radius, {{0, color}, {1, color.withAlpha(0)}}));
}

void twinkle(Canvas& canvas, Point at, double radius, Color color) {
  // Multiplying the colour's own alpha lets the halo fade along with a caller's fading colour.
  glow(canvas, at, radius, color.withAlpha(color.a * 0.7f));
  canvas.star(at, radius, radius * 0.28, 4).fill(color.lighter(0.7f));
}

void puff(Canvas& canvas, Point at, double radius, Color color) {
  // The light sits up and to the left. From there the far rim is 1 + 0.35 * 1.41, about 1.5 radii
  // away, which is why the gradient reaches that far.
  const Point lit = at - Point{radius, radius} * 0.35;
  canvas.circle(at, radius)
      .fill(Brush::radial(lit, radius * 1.5, {{0.35, color.lighter(0.2f)}, {1, color.darker(0.2f)}}));
}

/// Puffs that fly apart, rise and shrink away.
void cloud(Canvas& canvas, double t, double radius, Color color, int seed) {
  // Seeded afresh for each frame, so that every puff rolls the same numbers and keeps its course
  // through the animation. The rolls must not depend on `t`, or the puffs would jump.
  Dice dice(seed);
  for (int i = 0; i < 11; ++i) {
    const double distance = dice.roll(0.25, 0.75) * radius * bursting(t);
    // Each puff swells from 0.45 of its size while a later shrinking sets in, staggered by index:
    // the first starts to shrink at 0.3, the last at 0.7.
    const double size =
        dice.roll(0.26, 0.42) * radius * (0.45 + 0.55 * bursting(t)) * (1 - ramp(0.3 + 0.04 * i, 1.08, t));
    puff(canvas, onGround(distance, i * 137) - Point{0, t * radius * 0.3}, size, color.withAlpha(fading(t, 0.7)));
  }
}

void sparks(Canvas& canvas, double t, double radius, Color color) {
  Dice dice(7);
  for (int i = 0; i < 9; ++i) {
    const Point far = onGround(radius * dice.roll(0.7, 1), i * 40 + 10);
    // The tail follows the path of the head at 0.7 of its time, so the streak stretches as it
    // flies: at half time it spans from 0.73 to 0.875 of the way.
    canvas.line({far * bursting(t * 0.7), far * bursting(t)}).stroke(color.withAlpha(fading(t)), 2.5 * (1.1 - t));
  }
}

void shockwave(Canvas& canvas, double t, double radius, Color color) {
  canvas.ellipse({}, radius * bursting(t), 0.75 * radius * bursting(t))
      .stroke(color.withAlpha(fading(t, 0.2)), 1 + 6 * (1 - t));
}

// Fire cools to ash while a smaller, brighter cloud on top runs through its whole life in the
// first 0.6 of the time. The opening twinkle lasts one frame: ten frames fall at 0.05, 0.15 and so
// on, and 0.15 is already too late.
Drawing explosion(double radius) {
  return [radius](Canvas& canvas, double t) {
    cloud(canvas, t, radius, kFire.color.mixed(kAsh, ramp(0.25, 0.65, t)), 1);
    if (t < 0.6) cloud(canvas, t / 0.6, radius * 0.7, kLamplight.color.mixed(kFire.color, t), 2);
    sparks(canvas, t, radius * 1.1, kLamplight.color);
    if (t < 0.15) twinkle(canvas, {}, radius * 0.8, kLamplight.color);
  };
}

Drawing billow(double radius, Color color) {
  // Captured by value, since the drawing is kept in the table long after this call has returned.
  return [=](Canvas& canvas, double t) { cloud(canvas, t, radius, color, 3); };
}

Drawing flash(double radius) {
  return [radius](Canvas& canvas, double t) {
    sparks(canvas, t, radius, kLamplight.color);
    twinkle(canvas, {}, radius * (1.05 - t), kLamplight.color);
  };
}

/// The game plays a defence's flash at the middle of its body, well below the barrel or the archers.
void raisedFlash(Canvas& canvas, double t) { flash(18)(canvas.translate({0, -32}), t); }

void collapse(Canvas& canvas, double t) {
  cloud(canvas, t, 72, kDust, 4);
  if (t < 0.7) explosion(50)(canvas, t / 0.7);
  Dice dice(5);
  for (int i = 0; i < 9; ++i) {
    const Point speed{dice.roll(-75, 75), dice.roll(-190, -110)};
    // Thrown up, then pulled down by the squared term. A piece with a vertical speed of -150 is
    // 32.5 pixels above its start at half time and 20 below it at the end.
    canvas.star(speed * t + Point{0, 170 * t * t}, 4.5, 3.5, 3)
        .fill((i % 2 == 0 ? kDarkWood : kRock).color.withAlpha(fading(t, 0.8)));
  }
}

/// Six things that float up and fade, in a loop.
void rising(Canvas& canvas, double t, double spread, double height, const std::function<void(Point, float)>& draw) {
  for (int i = 0; i < 6; ++i) {
    // Ages are a sixth of the loop apart and wrap around: the fourth thing is at 0.2 when `t` is
    // 0.7. At the end each is back at its first age, so the loop closes.
    const double age = std::fmod(t + i / 6.0, 1);
    // `draw` may move and scale the canvas, so the state is saved for each thing; otherwise the
    // shifts would add up.
    const auto saved = canvas.save();
    // The strength is 0 at both ends of a life and 1 in the middle, which hides the jump from the
    // top back to the ground.
    draw(onGround(spread, i * 137) - Point{0, age * height}, sine(age * 180));
  }
}

Drawing motes(Color color) {
  return [color](Canvas& canvas, double t) {
    rising(canvas, t, 16, 44, [&](Point at, float life) { twinkle(canvas, at, 3 + 4 * life, color.withAlpha(life)); });
  };
}

/// Shapes in a box from -5 to 5.
Drawing floating(const char* shape, Color color) {
  return [=](Canvas& canvas, double t) {
    rising(canvas, t, 17, 44, [&](Point at, float life) {
      canvas.translate(at)
          .scale(0.6 + 0.6 * life)
          .path(shape)
          .stroke(kWhite.withAlpha(life), 1.6)
          .fill(color.withAlpha(life));
    });
  };
}

Drawing aura(Color color) {
  return [color](Canvas& canvas, double t) {
    // Flattening comes before the turn, so the ring spins while lying on the ground. It turns 60
    // degrees in a loop, exactly the gap between two of its six stars, so the end matches the
    // start.
    canvas.scale(1, 0.7).rotate(t * 60).circle({}, 24);
    canvas.fill(Brush::radial({}, 24, {{0.3, color.withAlpha(0.1f)}, {1, color.withAlpha(0.6f)}}))
        .stroke(color.lighter(0.4f), 1.6);
    for (int i = 0; i < 6; ++i) canvas.star(polar(24, i * 60), 5, 2.2, 4).fill(color.lighter(0.7f));
  };
}

void celebration(Canvas& canvas, double t) {
  // The game plays it half a cell left of the building's middle.
  canvas.translate({14, 0});
  shockwave(canvas, t, 70, kLamplight.color);
  for (int i = 0; i < 14; ++i) {
    // `scatter` depends on the index alone, which gives every twinkle a fixed place without dice.
    const Point at = onGround(20 + 36 * scatter(i, 1), i * 137) - Point{0, bursting(t) * (20 + 45 * scatter(i, 2))};
    // The exponent spreads the moments of greatest size: 0.5 peaks at a quarter of the time, 1.5
    // at about 0.63. The added 1 keeps the radius above 0.
    twinkle(canvas, at, 11 * sine(180 * std::pow(t, 0.5 + scatter(i, 3))) + 1,
            kLamplight.color.withAlpha(fading(t, 0.7)));
  }
}

void reticle(Canvas& canvas, double t) {
  // Closes in from 46 to 30 pixels, quickly at first.
  const double radius = 46 - 16 * bursting(t);
  const float alpha = fading(t, 0.7);
  // The red stroke covers the middle of the wider white one and leaves a rim of 1.5 pixels on
  // either side. The flattening stays in force for the arrows below.
  canvas.scale(1, 0.75).circle({}, radius).stroke(kWhite.withAlpha(alpha), 7).stroke(kRed.color.withAlpha(alpha), 4);
  for (int i = 0; i < 4; ++i) {
    // The quarter turns add up, so one arrow with its tip toward the centre serves all four sides.
    canvas.rotate(90).polygon({{0, 14 - radius}, {-8, -radius - 6}, {8, -radius - 6}});
    canvas.stroke(kWhite.withAlpha(alpha), 3).fill(kRed.color.withAlpha(alpha));
  }
}

void casting(Canvas& canvas, double t) {
  shockwave(canvas, t, 50, kMagic.color.lighter(0.5f));
  sparks(canvas, t, 52, kWhite);
}

void bulwark(Canvas& canvas, double t) {
  const Point middle{0, -30};
  const Color color = kMagic.color;
  canvas.circle(middle, 42)
      .fill(Brush::radial(middle, 42, {{0.6, color.withAlpha(0.05f)}, {1, color.withAlpha(0.55f)}}));
  canvas.stroke(kWhite.withAlpha(0.7f), 1.2);
  // The two twinkles sit opposite each other and make half a turn, so they end in each other's
  // place and the loop closes.
  for (const int half : {0, 180}) twinkle(canvas, middle + polar(40, half + t * 180), 6, color);
}

void lightning(Canvas& canvas, double t) {
  // Seeded by the time, unlike the other effects, so that the bolt takes a new shape in each
  // frame: five frames use the seeds 10, 30, 50, 70 and 90.
  Dice dice(static_cast<int>(t * 100));
  std::vector<Point> bolt = {{}};
  for (double y = -16; y > -100; y -= 16) bolt.push_back({dice.roll(-10, 10), y});
  canvas.line(bolt).stroke(kViolet.color.withAlpha(0.6f * fading(t)), 9).stroke(kWhite.withAlpha(fading(t)), 3.5);
  flash(28)(canvas, t);
}

void tremor(Canvas& canvas, double t) {
  // The shift also applies to the cloud, which is drawn on the same canvas.
  shockwave(canvas.translate({14, 0}), t, 52, kDust);
  cloud(canvas, t, 40, kDust, 6);
}

void wildfire(Canvas& canvas, double t) {
  rising(canvas, t, 15, 38, [&](Point at, float life) {
    canvas.translate(at).scale(0.3 + life).path("M0 -16 Q12 2 5 7 Q0 10 -5 7 Q-12 2 0 -16 Z");
    canvas.fill(Brush::vertical(-12, 8, kRed.color.withAlpha(life), kLamplight.color.withAlpha(life)));
  });
}

void mist(Canvas& canvas, double t) {
  rising(canvas, t, 14, 34, [&](Point at, float life) { glow(canvas, at, 18, rgb(0xe6f4ff, 0.85f * life)); });
}

struct Effect {
  const char* name;
  Drawing draw;
  int frames;
  int frameMs;
  /// The game scales explosions and smoke by 2 whatever their rows say.
  int scalePercent = 200;
  const char* sheet = "scenemov001";
};

constexpr const char* kCross = "M-2 -5 L2 -5 L2 -2 L5 -2 L5 2 L2 2 L2 5 L-2 5 L-2 2 L-5 2 L-5 -2 L-2 -2 Z";
constexpr const char* kHeart = "M0 5 C-10 -2 -3 -8 0 -2 C3 -8 10 -2 0 5 Z";

// A row is enough to have an effect both drawn and listed, as long as its sheet is one that a
// painter below asks for.
const Effect kEffects[] = {
    {"boom001", explosion(48), 10, 55},
    {"boom002", explosion(24), 7, 45},
    {"boom003", billow(22, kSmoke), 7, 60},
    {"buildingboom001", collapse, 11, 70},
    {"bupgrade", celebration, 9, 90},
    {"attacktarget", reticle, 6, 110, 130},
    {"muzzle", flash(18), 4, 45},
    {"defence_muzzle", raisedFlash, 4, 45},
    {"hit_spark", flash(22), 4, 50, 120},
    {"hit_dust", billow(22, kDust), 6, 70},
    {"skill_cast", casting, 6, 70, 300},
    {"skill_mend", floating(kCross, rgb(0x58dc5a)), 6, 120},
    {"skill_drums", aura(kOrange.color), 4, 80},
    {"skill_bulwark", bulwark, 6, 100},
    {"skill_edge", aura(kRed.color), 4, 80},
    {"skill_wind", aura(kMagic.color), 4, 50},
    {"skill_thunder", lightning, 5, 70, 250},
    {"skill_tremor", tremor, 6, 80},
    {"skill_fury", aura(rgb(0xd81860)), 4, 50, 280},
    {"skill_heart", floating(kHeart, kRed.color), 6, 130, 260},
    {"skill_eye", aura(kBlue.color), 4, 100},
    {"skill_fire", wildfire, 6, 80, 260},
    {"skill_mist", mist, 6, 150},
    {"skill6_eff", motes(rgb(0x7cf08a)), 6, 80},
    {"talent", aura(kLamplight.color), 4, 120, 260},
    {"peff8", motes(kLamplight.color), 6, 80, 200, "scenemov002"},
};

/// Names that play another effect's frames. With a `last` number, the name is followed by each number up to it.
struct Alias {
  const char* name;
  // Must equal a name in `kEffects`; an alias that matches none gets no row.
  std::string_view effect;
  // Numbers start at 0, so 4 gives five names, such as jtani0 to jtani4. Below 0, the bare name is
  // used.
  int last = -1;
};

constexpr Alias kAliases[] = {
    {"boom004", "boom002"},         {"boom_201", "boom001"},        {"jtani", "defence_muzzle", 4},
    {"ptani", "defence_muzzle", 7}, {"phani", "defence_muzzle", 7}, {"person011_att", "muzzle", 4},
    {"talent", "talent", 9},
};

// Shared by the painter and the table, so that the rows point at the pictures by the same name.
std::string framePrefix(const Effect& effect) { return effect.name + std::string("_"); }

void paintEffects(Sheet& sheet, std::string_view sheetName) {
  constexpr int kSide = 220;
  for (const Effect& effect : kEffects) {
    if (effect.sheet != sheetName) continue;
    for (int frame = 0; frame < effect.frames; ++frame) {
      // A new canvas for each frame, because drawings leave their shifts, turns and scales behind.
      Canvas canvas(kSide, kSide);
      // Takes the middle of each frame's share of time, so neither 0 nor 1 is drawn: four frames
      // fall at 0.125, 0.375, 0.625 and 0.875.
      effect.draw(canvas.translate({kSide / 2.0, kSide / 2.0}), (frame + 0.5) / effect.frames);
      sheet.add(numbered(framePrefix(effect), frame + 1), Frame::trimmed(canvas.image()));
    }
  }
}

void writeEffectTable(const Job& job) {
  std::ostringstream table;
  table << "name,type,str_param1,str_param2,int_param1,int_param2,int_param3,int_param4,int_param5,int_param6,int_"
           "param7\n"
        << "addresfont,flyingfont,0,,1400,160,0,0,0,0,0\n"
        << "warfont,flyingfont2,,,1000,90,0,0,0,0,0\n";
  for (const Effect& effect : kEffects) {
    const auto addRow = [&](const std::string& name) {
      // Eleven fields in the order of the header, with the second text left empty; a new column
      // has to be added here and in the two font rows as well.
      table << name << ",normal," << framePrefix(effect) << ",," << effect.frames << ',' << effect.frameMs << ','
            << effect.scalePercent << ",0,0,0,0\n";
    };
    addRow(effect.name);
    // An alias repeats the row of its effect under another name, prefix included, so no picture is
    // stored twice.
    for (const auto& [name, original, last] : kAliases) {
      if (original != effect.name) continue;
      if (last < 0) addRow(name);
      // Does not run when `last` is -1, so a bare name gets just the one row above.
      for (int number = 0; number <= last; ++number) addRow(name + std::to_string(number));
    }
  }
  writeFile(job.out / "aniobj.csv", table.str());
}

// The sheet's name is given twice, and the one passed to `paintEffects` must match the `sheet` of
// the rows, or nothing is added.
const Painter kBothSets("scenemov001", [](Sheet& sheet) { paintEffects(sheet, "scenemov001"); });
const Painter kSecondSet("scenemov002", [](Sheet& sheet) { paintEffects(sheet, "scenemov002"); });
const Step kEffectTable("effect-table", "Lists the effect animations for the game", writeEffectTable);

}  // namespace
}  // namespace content::art
