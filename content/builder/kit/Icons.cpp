/*
 * Turns an icon's name into a picture of any usable size. icon() looks the name up in a table of
 * drawing functions, fits the drawing square into the requested pixels, lets the function paint
 * and then adds the ink line. The functions share no state but the Canvas they are given, whose
 * transform some of them change; inset() wraps such a change so that icons can be put together
 * from others. A painter also adds each entry of the table to "game_ui" at 64 pixels.
 */
#include <map>
#include <stdexcept>
#include <string>

#include "builder/kit/Kit.h"

// Every icon is drawn in a square of 100 and gets its outline afterwards.
namespace content::kit {
namespace {

constexpr Point kMiddle{50, 50};
constexpr Color kShine = kWhite.withAlpha(0.7f);

// The gradient spans the full height of the square and not that of the shape, so parts at
// different heights look lit by one light.
Brush solid(Color color) { return litFromAbove(color, 0, 100); }

// Turns about the middle of the square, clockwise for positive degrees. It applies to whatever is
// drawn afterwards and is not undone here, so a function calls it before its first shape and
// inset() has to surround it when more is to follow.
void turn(Canvas& c, double degrees) { c.translate(kMiddle).rotate(degrees).translate(kMiddle * -1); }

/// Draws another icon, smaller, around a point.
void inset(Canvas& c, void (*draw)(Canvas&), Point centre, double scale, double degrees = 0) {
  // Holding this until the end of the function confines the changed transform, including a turn()
  // inside the drawn icon, to this one drawing.
  const auto saved = c.save();
  // Read from the right: the icon's middle goes to 0, 0, is turned and scaled there, and then
  // lands on the centre. At a scale of 0.6 around {50, 32} the square covers 20 to 80 across and 2
  // to 62 down.
  draw(c.translate(centre).scale(scale).rotate(degrees).translate(kMiddle * -1));
}

// The dark disc sits 5 lower than the gold one and shows as the coin's edge. The star is likewise
// drawn twice, dark and 3 lower first, so that it looks raised.
void coin(Canvas& c) {
  c.circle({50, 53}, 46).fill(shaded(kOrange, 0.25f));
  c.circle({50, 48}, 45).fill(solid(kGold)).stroke(shaded(kOrange, 0.4f), 2);
  c.circle({50, 48}, 32).fill(Brush::vertical(16, 80, kOrange, lit(kGold, 0.25f)));
  c.star({50, 50}, 25, 11, 4).fill(shaded(kOrange, 0.15f)).star({50, 47}, 25, 11, 4).fill(lit(kGold, 0.75f));
  c.path("M15 36 Q22 16 42 10").stroke(kShine, 5);
}

// The collar is painted after the cork and the glass because it hides the gap between them, from y
// 18 to 20.
void elixir(Canvas& c) {
  c.rect(39, 2, 22, 16, 4).fill(solid(kWood));
  c.path("M38 20 L62 20 L62 31 C98 44 94 98 50 98 C6 98 2 44 38 31 Z")
      .fill(lit(kElixir, 0.75f))
      .stroke(shaded(kElixir, 0.6f), 2);
  c.path("M20 53 Q35 44 50 51 Q65 58 80 51 C88 74 74 93 50 93 C26 93 13 76 20 53 Z")
      .fill(Brush::vertical(45, 95, kElixir, shaded(kPurple, 0.25f)));
  c.rect(32, 15, 36, 10, 5).fill(lit(kElixir, 0.85f)).stroke(shaded(kElixir, 0.6f), 2);
  c.circle({62, 70}, 5).fill(kShine).circle({50, 80}, 3).fill(kShine).path("M27 72 Q22 54 36 42").stroke(kWhite, 5);
}

// The first path is the whole stone and the facets are laid over it. They meet at shared corners
// such as 32, 40 and 68, 40, so moving one means changing each path that uses it. The middle of
// the lower half keeps the base colour.
void gem(Canvas& c) {
  c.path("M26 12 L74 12 L97 40 L50 94 L3 40 Z").fill(kGem).stroke(shaded(kGem, 0.6f), 2);
  c.path("M26 12 L32 40 L3 40 Z").fill(lit(kGem, 0.6f)).path("M26 12 L50 12 L32 40 Z").fill(lit(kGem, 0.3f));
  c.path("M50 12 L68 40 L32 40 Z").fill(lit(kGem, 0.8f)).path("M74 12 L97 40 L68 40 Z").fill(lit(kGem, 0.35f));
  c.path("M3 40 L32 40 L50 94 Z").fill(kGem.darker(0.12f)).path("M68 40 L97 40 L50 94 Z").fill(kGem.darker(0.35f));
  c.star({28, 26}, 14, 3, 4).fill(kWhite);
}

/// Three of a thing in a heap.
template <void (*draw)(Canvas&)>
void heap(Canvas& c) {
  // The icon is a template parameter because the table stores plain function pointers, which
  // cannot carry a captured value. The top one is drawn first, so the two below overlap it.
  for (const Point at : {Point{50, 32}, {29, 66}, {71, 66}}) inset(c, draw, at, 0.6);
}

void trophy(Canvas& c) {
  // The handles go first, since the cup has to cover their inner ends.
  c.path("M26 18 L7 18 Q5 48 34 52 M74 18 L93 18 Q95 48 66 52").stroke(shaded(kGold, 0.15f), 8);
  c.path("M43 58 L57 58 L60 80 L40 80 Z").fill(shaded(kOrange, 0.1f)).rect(25, 78, 50, 18, 4).fill(solid(kWood));
  c.path("M22 5 L78 5 C80 45 68 64 50 64 C32 64 20 45 22 5 Z").fill(litFromAbove(kGold, 0, 70));
  c.rect(37, 83, 26, 7, 2)
      .fill(kGold)
      .star({52, 30}, 15, 7)
      .fill(kOrange)
      .path("M30 13 Q30 36 36 46")
      .stroke(kShine, 5);
}

void facetedStar(Canvas& c, Color color) {
  constexpr Point kCentre{50, 54};
  c.star(kCentre, 48, 24).fill(solid(color)).stroke(solid(color), 6);
  // Shades one half of each of the five rays with a triangle of centre, tip and the next notch. At
  // 0 degrees that is the tip straight up at 50, 6 and the notch at 36 degrees. The overlay is
  // translucent, so the gradient beneath stays visible.
  for (int degrees = 0; degrees < 360; degrees += 72) {
    c.polygon({kCentre, kCentre + polar(48, degrees), kCentre + polar(24, degrees + 36)})
        .fill(shaded(color, 0.5f).withAlpha(0.22f));
  }
}

void hammer(Canvas& c) {
  // The shaft runs to y 104, past the square, but after the turn its lowest corner comes to about
  // 97.
  turn(c, 38);
  c.rect(43, 20, 14, 84, 6).fill(solid(kWood)).rect(17, 6, 66, 32, 7).fill(litFromAbove(kSteel, 0, 44));
  c.rect(40, 4, 20, 36, 3).fill(litFromAbove(kGold, 0, 44)).line({{23, 13}, {34, 13}}).stroke(kShine, 4);
}

void builder(Canvas& c) {
  c.circle({50, 60}, 33)
      .fill(solid(rgb(0xffc592)))
      .path("M17 60 Q34 78 50 70 Q66 78 83 60 Q86 98 50 98 Q14 98 17 60 Z")
      .fill(solid(kWood));
  c.circle({37, 56}, 4.5).fill(kInk).circle({63, 56}, 4.5).fill(kInk).ellipse({50, 67}, 8, 6).fill(rgb(0xf09468));
  c.path("M16 42 C16 -6 84 -6 84 42 Z")
      .fill(litFromAbove(kBlue, 0, 50))
      .rect(8, 36, 84, 11, 5)
      .fill(shaded(kBlue, 0.25f));
  c.path("M42 81 Q50 87 58 81").stroke(kInk, 3).circle({50, 22}, 7).fill(kGold);
}

void shield(Canvas& c) {
  c.path("M50 3 Q70 15 91 15 C93 60 78 84 50 98 C22 84 7 60 9 15 Q30 15 50 3 Z").fill(solid(kSteel));
  c.path("M50 14 Q66 23 81 24 C81 58 70 76 50 87 C30 76 19 58 19 24 Q34 23 50 14 Z").fill(solid(kBlue));
  // Darkens the right half only: the inner shield's right edge, closed by a straight line down the
  // middle.
  c.path("M50 14 Q66 23 81 24 C81 58 70 76 50 87 Z").fill(kInk.withAlpha(0.16f));
}

void clockFace(Canvas& c) {
  c.circle(kMiddle, 47).fill(solid(kOrange)).circle(kMiddle, 36).fill(kCream).stroke(shaded(kOrange, 0.4f), 2);
  for (int degrees = 0; degrees < 360; degrees += 90) c.circle(kMiddle + polar(29, degrees), 2.5).fill(kWood);
  // Both hands are one line, bent at the middle.
  c.line({{50, 27}, kMiddle, {66, 60}}).stroke(kInk, 7);
}

// The control points lie outside the square, at -22 and 122, but a curve only bends towards them:
// halfway along, the left side is at about x 9.5.
void heart(Canvas& c) {
  c.path("M50 93 C-22 44 14 -12 50 26 C86 -12 122 44 50 93 Z")
      .fill(solid(kRed))
      .path("M17 38 Q18 24 30 22")
      .stroke(kShine, 6);
}

// The sword is longer than the square, from -14 to 112, because it lies along the diagonal after
// the turn. Its tip at 50, -14 ends up at about 95, 5, in the upper right corner.
void sword(Canvas& c) {
  turn(c, 45);
  c.path("M50 -14 L62 2 L60 68 L40 68 L38 2 Z")
      .fill(lit(kSteel, 0.7f))
      .stroke(kInk, 2)
      .path("M50 -13 L61 2 L59 68 L50 68 Z")
      .fill(kSteel);
  c.rect(44, 74, 12, 26)
      .fill(kWood)
      .rect(26, 66, 48, 12, 6)
      .fill(kGold)
      .stroke(kInk, 2)
      .circle({50, 103}, 9)
      .fill(kGold);
}

void swords(Canvas& c) {
  // The sword already turns itself by 45 degrees, so another -90 points this one to the upper
  // left. The next one keeps its own turn and crosses over it. Without inset() the first turn
  // would add to the second.
  inset(c, sword, kMiddle, 1, -90);
  inset(c, sword, kMiddle, 1);
}

void person(Canvas& c) {
  c.path("M12 96 C10 44 90 44 88 96 Z").fill(litFromAbove(kBlue, 50, 100)).stroke(kInk, 2);
  c.circle({50, 36}, 25)
      .fill(solid(rgb(0xffc592)))
      .path("M23 38 C18 -8 82 -8 77 38 Q66 34 60 22 Q44 36 23 38 Z")
      .fill(kWood);
  c.circle({41, 41}, 3).fill(kInk).circle({59, 41}, 3).fill(kInk);
}

void padlock(Canvas& c) {
  // The shackle's ends reach to y 46 and vanish behind the body, which starts at 42 and is drawn
  // later.
  c.path("M30 46 L30 30 C30 2 70 2 70 30 L70 46")
      .stroke(solid(kSteel), 12)
      .rect(14, 42, 72, 54, 10)
      .fill(litFromAbove(kGold, 40, 100));
  c.circle({50, 63}, 8).fill(kInk).line({{50, 66}, {50, 81}}).stroke(kInk, 7);
}

// The shape points up, so degrees tell how far clockwise from up the arrow looks. The stroke in
// the same brush fattens it by 4 on each side, which also belongs to its margin.
void arrow(Canvas& c, Color color, double degrees) {
  const Brush brush = Brush::vertical(0, 100, lit(color, 0.4f), color);
  turn(c, degrees);
  c.path("M50 8 L88 50 L65 50 L65 90 L35 90 L35 50 L12 50 Z").fill(brush).stroke(brush, 8);
}

void mail(Canvas& c) {
  c.rect(3, 18, 94, 66, 8).fill(solid(kCream)).path("M8 79 L38 50 M92 79 L62 50").stroke(kSand, 4);
  c.path("M8 23 L50 58 L92 23").stroke(shaded(kSand, 0.3f), 4).circle({50, 57}, 11).fill(solid(kRed));
}

void chat(Canvas& c) {
  c.rect(4, 10, 92, 64, 24).fill(solid(kCream)).path("M26 66 L20 94 L54 70 Z").fill(solid(kCream));
  for (const double x : {29.0, 50.0, 71.0}) c.circle({x, 42}, 7).fill(kTeal);
}

void gear(Canvas& c) {
  for (int degrees = 0; degrees < 360; degrees += 45) {
    // A tooth is 40 degrees wide at its foot and 18 at its tip. With 45 degrees from tooth to
    // tooth, neighbouring feet stay 5 degrees apart before the stroke.
    c.polygon({kMiddle + polar(30, degrees - 20), kMiddle + polar(46, degrees - 9), kMiddle + polar(46, degrees + 9),
               kMiddle + polar(30, degrees + 20)})
        .fill(solid(kSteel))
        .stroke(solid(kSteel), 3);
  }
  // A stroke of 22 around radius 25 covers 14 to 36. That hides the feet of the teeth at 30 and
  // leaves the hole in the middle open.
  c.circle(kMiddle, 25).stroke(solid(kSteel), 22);
}

void stall(Canvas& c) {
  c.rect(14, 34, 72, 40).fill(shaded(kWood, 0.55f)).rect(8, 68, 84, 27, 4).fill(litFromAbove(kWood, 60, 100));
  inset(c, coin, {50, 70}, 0.36);
  // The awning widens downwards: five strips of 14 at the top, 15 to 85, become five of 19 at the
  // hem, 2.5 to 97.5. Stripe 1 goes from 29 to 43 above and from 21.5 to 40.5 below, with its
  // round scallop centred on 31. The odd count makes both ends red.
  for (int stripe = 0; stripe < 5; ++stripe) {
    const Color cloth = stripe % 2 == 0 ? kRed : kCream;
    const double top = 15 + stripe * 14;
    const double hem = 2.5 + stripe * 19;
    c.polygon({{top, 6}, {top + 14, 6}, {hem + 19, 36}, {hem, 36}}).fill(litFromAbove(cloth, -10, 70));
    c.circle({hem + 9.5, 37}, 9.5).fill(litFromAbove(cloth, -10, 70));
  }
}

void flag(Canvas& c) {
  c.path("M22 14 L78 14 L78 94 L50 76 L22 94 Z").fill(solid(kRed)).line({{12, 12}, {88, 12}}).stroke(solid(kWood), 10);
  c.star({50, 45}, 19, 9).fill(kGold);
}

void map(Canvas& c) {
  c.path("M4 20 L35 10 L65 20 L96 10 L96 80 L65 90 L35 80 L4 90 Z")
      .fill(kCream)
      .path("M35 10 L65 20 L65 90 L35 80 Z")
      .fill(kSand);
  for (const Point dot : {Point{17, 70}, {27, 58}, {41, 57}, {54, 58}, {63, 49}}) c.circle(dot, 4).fill(kWood);
  c.path("M69 25 L86 42 M86 25 L69 42").stroke(kRed, 7);
}

void gift(Canvas& c) {
  c.path("M50 28 C10 30 20 -14 50 28 C80 -14 90 30 50 28").stroke(kGold, 9);
  c.rect(14, 44, 72, 52, 5)
      .fill(shaded(kRed, 0.15f))
      .rect(7, 29, 86, 22, 5)
      .fill(solid(kRed))
      .rect(41, 29, 18, 67)
      .fill(solid(kGold));
}

void magnifier(Canvas& c) {
  // The handle starts about 30 from the lens's centre, inside its radius of 31, so the lens drawn
  // over it hides the end.
  c.line({{62, 62}, {88, 88}})
      .stroke(kWood, 16)
      .circle({41, 41}, 31)
      .fill(solid(lit(kBlue, 0.5f)))
      .stroke(solid(kGold), 11);
  c.path("M24 40 Q25 26 39 24").stroke(kWhite, 5);
}

void levelBadge(Canvas& c) {
  c.star(kMiddle, 47, 38, 10).fill(solid(kBlue)).stroke(solid(kBlue), 5);
  c.circle(kMiddle, 31).fill(Brush::vertical(20, 80, shaded(kBlue, 0.35f), kBlue)).stroke(lit(kBlue, 0.7f), 3);
}

void flask(Canvas& c) {
  c.path("M39 10 L61 10 L61 38 L90 84 Q94 96 80 96 L20 96 Q6 96 10 84 L39 38 Z").fill(lit(kBlue, 0.8f));
  c.path("M32 58 L68 58 L84 85 Q86 91 79 91 L21 91 Q14 91 16 85 Z").fill(litFromAbove(kGreen, 50, 100));
  c.rect(33, 4, 34, 10, 5).fill(kWhite).circle({56, 73}, 5).fill(kShine).circle({48, 46}, 4).fill(kGreen);
}

void house(Canvas& c) {
  c.rect(18, 44, 64, 50, 3).fill(solid(kCream)).path("M39 94 L39 72 C39 56 61 56 61 72 L61 94 Z").fill(kWood);
  // The roof comes last and reaches down to y 50, over the top of the walls at 44.
  c.path("M50 8 L94 50 L6 50 Z").fill(solid(kRed)).stroke(solid(kRed), 6);
}

void crown(Canvas& c) {
  c.path("M14 80 L7 28 L32 50 L50 16 L68 50 L93 28 L86 80 Z").fill(solid(kGold)).rect(12, 74, 76, 15, 5).fill(kOrange);
  for (const Point tip : {Point{9, 27}, {50, 15}, {91, 27}}) c.circle(tip, 8).fill(lit(kGold, 0.4f));
  c.star({50, 58}, 12, 8, 4).fill(kRed);
}

void target(Canvas& c) {
  // The rings shrink from 46 over 34.5 and 23 to 11.5. They have to be drawn from the outside in,
  // since each is a full disc that covers the middle of the one before.
  for (int ring = 0; ring < 4; ++ring) c.circle(kMiddle, 46 - ring * 11.5).fill(solid(ring % 2 == 0 ? kRed : kCream));
}

void shovel(Canvas& c) {
  turn(c, 40);
  c.line({{50, 2}, {50, 60}}).stroke(kWood, 11).line({{37, 0}, {63, 0}}).stroke(kWood, 11);
  c.path("M28 56 L72 56 C74 88 62 100 50 108 C38 100 26 88 28 56 Z").fill(solid(kSteel));
}

void boot(Canvas& c) {
  c.path("M22 14 L60 14 L58 52 C84 56 96 66 94 86 L18 86 Z").fill(solid(kWood));
  c.rect(16, 6, 50, 18, 5).fill(kCream).rect(15, 82, 82, 11, 4).fill(shaded(kWood, 0.45f));
}

void tent(Canvas& c) {
  c.path("M50 12 L97 90 L3 90 Z").fill(solid(kOrange)).path("M50 40 L68 90 L32 90 Z").fill(shaded(kWood, 0.6f));
  c.path("M42 3 L54 19 M58 3 L46 19").stroke(kWood, 5);
}

void circlingArrow(Canvas& c) {
  c.path("M82 64 C66 102 14 88 15 50 C16 14 58 6 74 28")
      .stroke(kWhite, 16)
      .path("M90 10 L92 46 L56 42 Z")
      .fill(kWhite)
      .stroke(kWhite, 4);
}

void speaker(Canvas& c) {
  c.path("M8 36 L28 36 L54 12 L54 88 L28 64 L8 64 Z")
      .fill(kWhite)
      .path("M68 36 Q77 50 68 64 M81 22 Q101 50 81 78")
      .stroke(kWhite, 8);
}

void note(Canvas& c) {
  c.path("M36 76 L36 20 L84 10 L84 66").stroke(kWhite, 10).line({{36, 30}, {84, 20}}).stroke(kWhite, 12);
  c.ellipse({24, 79}, 17, 14).fill(kWhite).ellipse({72, 69}, 17, 14).fill(kWhite);
}

// The keys are views of string literals, which live as long as the program. Lambdas fit in beside
// the functions because they capture nothing. The map sorts by name, so the order here has no
// effect, and a new entry also gets a frame from the painter below.
const std::map<std::string_view, void (*)(Canvas&)> kIcons = {
    {"gold", coin},
    {"gold_heap", heap<coin>},
    {"elixir", elixir},
    {"elixir_heap", heap<elixir>},
    {"gem", gem},
    {"gem_heap", heap<gem>},
    {"trophy", trophy},
    {"hammer", hammer},
    {"builder", builder},
    {"shield", shield},
    {"clock", clockFace},
    {"heart", heart},
    {"sword", sword},
    {"swords", swords},
    {"person", person},
    {"people", heap<person>},
    {"lock", padlock},
    {"mail", mail},
    {"chat", chat},
    {"gear", gear},
    {"shop", stall},
    {"flag", flag},
    {"map", map},
    {"gift", gift},
    {"search", magnifier},
    {"level", levelBadge},
    {"flask", flask},
    {"home", house},
    {"crown", crown},
    {"target", target},
    {"shovel", shovel},
    {"boot", boot},
    {"tent", tent},
    {"rotate", circlingArrow},
    {"sound", speaker},
    {"music", note},
    {"star", [](Canvas& c) { facetedStar(c, kGold); }},
    {"star_empty", [](Canvas& c) { facetedStar(c, rgb(0x7a665c)); }},
    {"upgrade", [](Canvas& c) { arrow(c, kGreen, 0); }},
    {"up", [](Canvas& c) { arrow(c, kWhite, 0); }},
    {"right", [](Canvas& c) { arrow(c, kWhite, 90); }},
    {"down", [](Canvas& c) { arrow(c, kWhite, 180); }},
    {"left", [](Canvas& c) { arrow(c, kWhite, 270); }},
    {"bolt", [](Canvas& c) { c.path("M62 2 L16 56 L44 58 L36 98 L86 40 L56 38 Z").fill(solid(kGold)); }},
    {"plus", [](Canvas& c) { c.path("M50 16 L50 84 M16 50 L84 50").stroke(kWhite, 24); }},
    {"minus", [](Canvas& c) { c.path("M16 50 L84 50").stroke(kWhite, 24); }},
    {"cross", [](Canvas& c) { c.path("M20 20 L80 80 M80 20 L20 80").stroke(kWhite, 24); }},
    {"check", [](Canvas& c) { c.path("M14 54 L39 79 L86 22").stroke(kWhite, 23); }},
    {"play", [](Canvas& c) { c.path("M24 12 L86 50 L24 88 Z").fill(kWhite).stroke(kWhite, 10); }},
    {"pause", [](Canvas& c) { c.path("M30 18 L30 82 M70 18 L70 82").stroke(kWhite, 22); }},
    {"info",
     [](Canvas& c) {
       // The dot of the i is a line one unit long, so that it is drawn with the same pen as the
       // stem.
       c.circle(kMiddle, 46).fill(solid(kBlue)).path("M50 26 L50 27 M50 48 L50 76").stroke(kWhite, 15);
     }},
};

const Painter kIconFrames("game_ui", [](Sheet& sheet) {
  for (const auto& [name, draw] : kIcons) sheet.add("icon_" + std::string(name), icon(name, 64));
});

}  // namespace

Image icon(std::string_view name, int size) {
  const auto found = kIcons.find(name);
  // A misspelt name stops with its text in the message and does not leave a blank frame.
  if (found == kIcons.end()) throw std::runtime_error("there is no icon \"" + std::string(name) + "\"");
  // The line grows with the icon but more slowly than in proportion: 1.5 at 24 pixels, 2.5 at 64,
  // 5.7 at 192.
  const double line = 0.9 + size * 0.025;
  // For 64 pixels this leaves 64 - 7.5 - 1 = 55.5 for the drawing. The size has to be above 4,
  // where nothing would be left.
  const double inner = size - 3 * line - 1;
  Canvas canvas(size, size);
  // The move is in pixels, so it comes before the scale. At 64 pixels it leaves 3 above and 5.5
  // below, because the outline is thicker underneath.
  found->second(canvas.translate({(size - inner) / 2, line + 0.5}).scale(inner / 100));
  // Outlining the scaled picture keeps the line's width in pixels, whatever the size.
  return outlined(canvas.image(), line);
}

}  // namespace content::kit
