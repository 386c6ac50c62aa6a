#include "builder/art/buildings/Blueprint.h"
#include "builder/art/buildings/Masonry.h"

namespace content::art {
namespace {

// Models five buildings, each as a function of the ground and a level, and registers them as
// Blueprints at the end. A solid answers with the Spot on top of it, so a chain of calls stacks
// upwards, and a kept Spot such as floor or eaves is where later parts attach. The level picks
// materials through Style::of and adds or swaps parts. The functions must work for each level from
// 1 to the count given to their Blueprint.
constexpr const char* kSheet = "building003";

void tent(Spot ground, int level) {
  // One cloth for each of six levels; a higher level would read past the end.
  constexpr Paint kCloths[] = {kOrange.darker(0.1), kGreen, kTeal, kRed, kViolet, kBlue};
  const Paint cloth = kCloths[level - 1].as(Finish::Stripes);
  if (level <= 2) {
    ground.plate({{-1, 0}, {1, 0}, {0, 1.6}}, 1.9, cloth);
    // 0.06 deeper than the cloth, so that the dark opening shows instead of being buried in it.
    ground.plate({{-0.4, 0}, {0.4, 0}, {0, 1.1}}, 1.96, kSoot);
    ground.rod({-1.1, 0, 1.6}, {1.1, 0, 1.6}, 0.07, kDarkWood);
    return;
  }
  const Spot tip = spire(ground.taper(1.1, 1, 1.3, cloth), 1.2, 1.3, cloth, Style::of(level));
  ground.at(1.02, 0).plate({{-0.4, 0}, {0.4, 0}, {0, 1.1}}, 0.2, kSoot);
  if (level >= 5) flag(tip.scaled(0.7), 1.1, kYellow);
}

/// The troops stand all over the camp, so it keeps its tents to the sides.
void camp(Spot ground, int level) {
  int seed = 0;
  for (const Spot& stone : ground.up(0.1).around(9, 0.85)) stone.rock(0.3, ++seed, kRock);
  ground.cylinder(0.8, 0.06, kSoot);
  for (const Spot& log : ground.up(0.3).around(5, 0.3)) timber(log.pitched(35), 0.11, 0.9);
  flame(ground.up(0.25), 1.2);
  if (level >= 3) {
    for (const Spot& post : ground.turned(kFacingViewer).pair(1.15)) post.cylinder(0.07, 1.9, Style::of(level).metal);
    ground.turned(kFacingViewer).rod({0, -1.25, 1.8}, {0, 1.25, 1.8}, 0.06, Style::of(level).metal);
  }
  tent(level == 1 ? ground.at(1.2, -2.2).turned(70).scaled(1.15) : ground.at(2.5, -2.5).turned(60), level);
  if (level >= 2) tent(ground.at(-2.5, 2.5).turned(30), level);
  if (level == 1) woodpile(ground.at(-0.7, 1.8));
  timber(ground.at(-1.9, -0.3, 0.25).turned(90), 0.26, 1.7);
  if (level >= 4) timber(ground.at(-0.2, -1.9, 0.25), 0.26, 1.7);
  flag(ground.at(-1.6, -1.6), 2.2, kRed);
}

void barracks(Spot ground, int level) {
  const Style& style = Style::of(level);
  const Paint roof = style.roof(kRed.darker(0.08));
  const Spot floor = ground.at(-0.2, -0.65).box(4.3, 3.1, 0.3, style.footing);
  const Spot eaves = storey(floor, 3.7, 2.6, 2.1, style);
  const Spot ridge = gableRoof(eaves, 3.7, 2.6, 1.4, roof, style);
  const auto [front, side] = visibleWalls(floor, 3.7, 2.6);
  door(front, 1.1, 1.5, style);
  for (const Spot& blade : ridge.at(2.3, 0, -0.7).pair(0.5)) sword(blade.rolled(38).turned(90), 1.7);
  // One shield at level 1, two at level 2 and three from level 3 on, at -1.1, -0.2 and 0.7 along
  // the wall; the second is yellow.
  for (int i = 0; i < std::min(level, 3); ++i)
    roundShield(side.at(0.1, i * 0.9 - 1.1, 0.85), 0.36, i == 1 ? kYellow : kRed, style.metal);
  strawMan(ground.at(1.6, 1.75).turned(kFacingViewer).scaled(0.85), kSacking);
  if (level >= 2) archeryTarget(ground.at(0.1, 1.9).turned(60).scaled(0.8));
  if (level == 3) flag(ridge.at(-1.3, 0), 1.5, kRed);
  if (level >= 4) {
    const Spot top = ground.at(-1.65, 1.2).frustum(1.6, 1.6, 3.2, 0.88, style.wall).box(1.7, 1.7, 0.25, style.trim);
    // Level 4 leaves the tower open behind battlements. Above that, a frustum narrowing to a
    // twentieth makes a pointed roof, and the flag flies here, not on the ridge as at level 3.
    level == 4 ? squareBattlements(top, 1.7, 2, style.wall)
               : flag(top.frustum(1.8, 1.8, 1.4, 0.05, roof), 1.1, kYellow);
    banner(ground.at(-1.65, 1.95, 2.7).turned(90), 0.7, 1.5, kRed);
  }
}

void flask(Spot foot, double size, Paint brew) {
  const Spot unit = foot.scaled(size);
  // The ball reaches up to 0.98, so the neck, which starts at 0.85, is rooted in it at any size.
  unit.up(0.48).ball(0.5, brew);
  unit.up(0.85).taper(0.2, 0.15, 0.45, kWater.lighter(0.65)).cylinder(0.18, 0.16, kWood);
}

void laboratory(Spot ground, int level) {
  constexpr Paint kBrew{rgb(0x6fe05a), Finish::Glow};
  const Style& style = Style::of(level);
  const Spot floor = ground.cylinder(2.25, 0.3, style.footing, 10);
  const Spot tower = floor.at(-0.2, -0.5);
  const double height = 2.3 + 0.18 * level;
  const Spot eaves = tower.taper(1.45, 1.3, height, level == 1 ? kPlanks : style.wall);
  door(tower.turned(10).at(1.38, 0), 0.8, 1.3, style);
  // Measured down from the eaves, so the window rises with the tower: it sits at 1.08 on level 1,
  // where the height is 2.48, and at 1.98 on level 6, where it is 3.38.
  window(tower.turned(62).at(1.33, 0, height - 1.4), style);
  if (level <= 2) {
    spire(eaves, 1.65, 2.3, style.roof(kTeal), style);
  } else {
    eaves.cylinder(1.5, 0.2, style.trim).dome(1.35, 1.35, style.roof(kTeal)).ball(0.2, style.trim);
    const Spot eyepiece = eaves.up(0.6).turned(120).pitched(50).taper(0.2, 0.3 + 0.02 * level, 1.6 + 0.15 * level,
                                                                      level >= 5 ? kGold : kCopper);
    eyepiece.ring(0.3 + 0.02 * level, 0.08, kIron);
    eyepiece.dome(0.3, 0.1, kMagic);
  }
  const Spot still = floor.at(-0.3, 1.5).cylinder(0.55, 0.25, kIron);
  flask(still, 1.2 + 0.05 * level, kBrew);
  // The ends of this pipe are fixed, yet fit all six levels. It starts at height 2, within the
  // flask's neck or stopper, and ends 1.14 from the tower's axis, inside the narrowest radius of
  // 1.3, at 2.4, just under the lowest eaves at 2.48.
  floor.rod({-0.3, 1.5, 2}, {-0.5, 0.6, 2.4}, 0.08, kCopper);
  flask(floor.at(1.1, 1.25), 0.65, kElixir);
  if (level >= 4) flask(floor.at(1.65, 0.65), 0.5, kFire);
}

void ruinedKeep(Spot ground) {
  const Paint stone = kStone.darker(0.05);
  const Spot floor = ground.box(4.2, 4.2, 0.25, stone.darker(0.12));
  double height = 0.5;
  // The height grows before each use, so the four broken towers are 1, 1.5, 2 and 2.5 high, in the
  // order in which corners visits them.
  for (const Spot& corner : floor.corners(-1.5, -1.5)) corner.tube(0.7, 0.42, height += 0.5, stone);
  floor.at(-1.5, 0).box(0.45, 2, 1.4, stone);
  floor.at(0, -1.5).box(2, 0.45, 1.7, stone).at(-0.5, 0).box(0.9, 0.45, 0.42, stone);
  floor.at(-0.4, 1.5).box(1.2, 0.45, 0.7, stone);
  boulders(floor.at(0.2, 0).scaled(0.6), 5);
  floor.rod({1.2, -0.5, 0.1}, {-0.6, -1.3, 1.7}, 0.13, kDarkWood);
  bush(floor.at(1.7, 0.3), 0.5);
  bush(floor.at(-1.2, 2), 0.4);
}

void clanKeep(Spot ground, int level) {
  if (level == 1) return ruinedKeep(ground);
  const Style& style = Style::of(level);
  const Paint wall = level == 2 ? kStone : style.wall;
  const double height = 2 + 0.15 * level;
  const Spot floor = ground.box(4.3, 4.3, 0.25, style.footing);
  const Spot deck = floor.box(3.3, 3.3, height, wall);
  deck.box(2.4, 2.4, 0.04, kPlanks);
  squareBattlements(deck, 3.4, 4, wall);
  for (const Spot& corner : floor.corners(1.55, 1.55)) {
    const Spot top = corner.taper(0.68, 0.56, height + 0.3, wall).cylinder(0.72, 0.2, level >= 4 ? style.trim : wall);
    // Both arms of a conditional must agree in type. roundBattlements answers with nothing, so the
    // Spot from spire is cast to void.
    level == 2 ? roundBattlements(top, 0.72, 5, wall)
               : void(spire(top, 0.78, 0.7 + 0.15 * level, style.roof(kBlue), style));
  }
  const auto [front, side] = visibleWalls(floor, 3.3, 3.3);
  door(front, 1.1, 1.6, style);
  banner(side.up(height - 0.2), 0.9, 1.7, kBlue);
}

// The level is there because Blueprint::Build demands it; the shrine has a single level and
// ignores it.
void shrine(Spot ground, int) {
  const Paint marble = kMarble.as(Finish::Mottled);
  const Spot dais = ground.cylinder(2.4, 0.22, kSlate.lighter(0.25), 12).cylinder(2.05, 0.22, marble, 12);
  dais.cylinder(1.25, 0.04, kBlue);
  dais.ring(1.25, 0.08, kGold);
  dais.ring(0.7, 0.07, kMagic);
  for (const double angle : {140, 197, 253, 310}) {
    const Spot capital = dais.turned(angle)
                             .at(1.7, 0)
                             .box(0.6, 0.6, 0.2, marble)
                             .taper(0.24, 0.2, 2.1, marble)
                             .box(0.56, 0.56, 0.16, kGold);
    if (angle == 140 || angle == 310) flame(capital, 0.8);
  }
  // 2.46 is the height of a column, 0.2 + 2.1 + 0.16, so the lintel rests on the capitals. The two
  // inner columns stand 28 degrees off the line midway between them, and 1.7 * cos 28 gives the
  // 1.5.
  const Spot lintel = dais.turned(kFacingViewer).at(-1.5, 0, 2.46).box(0.6, 2.4, 0.3, marble);
  lintel.plate({{-1.25, 0}, {1.25, 0}, {0, 0.75}}, 0.66, kBlue.as(Finish::Shingles));
  const Spot anvil = dais.frustum(0.8, 0.8, 0.5, 0.75, marble);
  hammer(anvil.up(0.3).turned(kFacingViewer + 90), 1.5, kSteel);
}

// The stems are the keys that Blueprint::raise looks up and the start of the picture names, so
// renaming one also affects callers such as the title scene.
const Blueprint kCamp(kSheet, "camp", 5, 6, camp);
const Blueprint kBarracks(kSheet, "barracks", 3, 6, barracks);
const Blueprint kLaboratory(kSheet, "lab", 3, 6, laboratory);
const Blueprint kClanKeep(kSheet, "keep", 3, 6, clanKeep);
const Blueprint kShrine(kSheet, "shrine", 3, 1, shrine);

}  // namespace
}  // namespace content::art
