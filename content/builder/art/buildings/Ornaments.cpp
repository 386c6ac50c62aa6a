// Traps, decorations and obstacles: one picture each, with the shadow in it.

#include "builder/art/buildings/Blueprint.h"
#include "builder/art/buildings/Masonry.h"
#include "builder/art/units/Figures.h"

namespace content::art {
namespace {

// Shared by the fountain, the pedestals and the ruin's columns, so a change here alters all of
// them.
constexpr Paint kPolished = kMarble.as(Finish::Mottled);

// The flame goes on the Spot that the cord hands back, which is its upper end. The chains of
// shapes below build upwards in the same way.
void fuse(Spot foot) { flame(foot.cylinder(0.05, 0.25, kCanvas), 0.3); }

void powderPot(Spot ground) {
  ground.lathe({{0.35, 0}, {0.6, 0.25}, {0.62, 0.55}, {0.35, 0.85}, {0.42, 0.95}, {0, 0.95}}, kOrange.darker(0.2));
  // The radius follows the profile above: between {0.6, 0.25} and {0.62, 0.55} the pot measures
  // about 0.61 at height 0.45. If the belly changes, the band must change with it.
  ground.up(0.45).ring(0.61, 0.06, kSoot);
  fuse(ground.up(0.95).cylinder(0.28, 0.08, kSoot));
}

void springboard(Spot ground) {
  const Spot base = ground.box(1.5, 1.5, 0.12, kIron);
  // The coils lie at 0.08, 0.23, 0.38 and 0.53, tipped one way, and the board at 0.65 tips the
  // other way.
  for (int turn = 0; turn < 4; ++turn) base.up(0.08 + 0.15 * turn).pitched(8).ring(0.42, 0.06, kSteel);
  base.up(0.65).pitched(-10).box(1.1, 1.1, 0.12, kPlanks).cylinder(0.28, 0.02, kRed);
}

void skyRocket(Spot ground) {
  const Spot tail = ground.cylinder(0.7, 0.12, kPlanks, 6).up(0.2).pitched(-8);
  tail.cylinder(0.27, 1, kRed.as(Finish::Stripes)).cone(0.38, 0.6, kBlue);
  // With a radius of 0, around() only turns the Spot, and the plate's own points carry the
  // distance. They start at 0.2, inside the body's radius of 0.27, so no gap opens between fin and
  // rocket.
  for (const Spot& fin : tail.around(3, 0)) fin.plate({{0.2, 0.6}, {0.2, 0}, {0.6, -0.2}}, 0.06, kYellow);
}

void powderCache(Spot ground) {
  const Spot pallet = ground.box(2.5, 2.5, 0.15, kPlanks);
  for (const Spot& place : pallet.corners(0.55, 0.55)) barrel(place.scaled(1.2), kRed.as(Finish::Planks));
  pallet.up(1.5).ball(0.55, kIron);
  // This is 0.5 above the ball's Spot, less than its radius of 0.55, so the foot of the fuse is
  // sunk into the iron.
  fuse(pallet.up(2));
}

void fountain(Spot ground) {
  ground.tube(1.65, 1.35, 0.5, kMarble, 8);
  // The water starts from the ground again, not from the tube's rim. Its radius of 1.4 bites into
  // the wall, whose inside is at 1.35, and its height of 0.36 stays below the rim at 0.5.
  const Spot bowl =
      ground.cylinder(1.4, 0.36, kWater).lathe({{0.35, 0}, {0.2, 0.3}, {0.2, 0.8}, {0.75, 1.15}, {0, 1.15}}, kPolished);
  bowl.cylinder(0.62, 0.03, kWater).taper(0.06, 0.14, 0.6, kWater.lighter(0.5)).ball(0.2, kWater.lighter(0.6));
  // The falls stand at 0.8, just outside the bowl's edge at 0.75, and end at 0.36 + 1.05 = 1.41, a
  // little under its rim at 1.51.
  for (const Spot& fall : ground.up(0.36).around(6, 0.8)) fall.taper(0.12, 0.04, 1.05, kWater.lighter(0.55));
}

void wardenStatue(Spot ground) {
  const Spot plinth = ground.box(2.6, 2.6, 0.3, kSlate).frustum(1.9, 1.9, 0.8, 0.9, kMarble).box(1.9, 1.9, 0.12, kGold);
  warden(plinth.turned(kFacingViewer).pitched(-12).scaled(1.1), {Action::Cheer, 0});
}

void windmill(Spot ground) {
  const Style& style = Style::of(2);
  const Spot eaves = ground.cylinder(1.25, 0.4, kStone).taper(1.15, 0.8, 2.5, kPlaster);
  spire(eaves, 1, 1.2, style.roof(kRed), style);
  door(ground.turned(70).at(1.14, 0), 0.6, 1.1, style);
  // Pitching by 80 degrees lays the hub's upward axis almost level, so around() below spreads the
  // sails in a nearly upright plane instead of flat over the ground.
  const Spot hub = eaves.turned(10).at(1.15, 0, -0.1).pitched(80);
  hub.ball(0.22, kDarkWood);
  for (const Spot& sail : hub.around(4, 0, 40)) {
    sail.rod({}, {1.8, 0, 0}, 0.06, kDarkWood);
    // The canvas is centred at 1.15 and 1.25 long, so it covers 0.525 to 1.775 of a spar that ends
    // at 1.8.
    sail.at(1.15, 0.25, -0.04).box(1.25, 0.5, 0.04, kCanvas);
  }
}

void lilyPond(Spot ground) {
  int seed = 0;
  // A new seed for each stone keeps the fourteen from being copies of one shape.
  for (const Spot& stone : ground.up(0.08).around(14, 1.5)) stone.rock(0.34, ++seed, kRock);
  const Spot water = ground.cylinder(1.45, 0.1, kWater);
  // The flower is lowered by 0.2 so that it sits close on its pad instead of standing on a long
  // stalk.
  for (const Spot& pad : water.around(3, 0.65, 20)) flower(pad.cylinder(0.34, 0.03, kGreen).up(-0.2), kRose);
  for (const Spot& reed : water.at(-0.9, -0.5).around(4, 0.15))
    reed.pitched(10).cylinder(0.03, 0.9, kGreen).cylinder(0.08, 0.3, kDarkWood);
}

// The scale comes after the stone foot in the chain, so it enlarges the brazier alone.
void torch(Spot ground) { brazier(ground.frustum(0.8, 0.8, 0.7, 0.7, kStone).scaled(1.3), kIron); }

void lanternPost(Spot ground) {
  const Spot lamp = ground.taper(0.34, 0.14, 0.4, kIron).cylinder(0.08, 1.6, kIron).box(0.4, 0.4, 0.06, kIron);
  // The fourth number is the width of the top as a share of the bottom: the glass widens from 0.36
  // to 0.36 * 1.3 = 0.47, and the hood starts at 0.56 to overhang it.
  lamp.frustum(0.36, 0.36, 0.6, 1.3, kLamplight).frustum(0.56, 0.56, 0.3, 0.1, kIron);
}

void hedge(Spot ground) { ground.box(1.5, 1.5, 0.75, kLeaves.darker(0.12)).frustum(1.5, 1.5, 0.2, 0.8, kLeaves); }

void flowerBed(Spot ground, Paint petals) {
  // The soil is 0.24 narrower than the wood, which leaves a border of 0.12 on every side.
  const Spot soil = ground.box(1.6, 1.6, 0.2, kWood).box(1.36, 1.36, 0.02, kSoil);
  for (const Spot& plant : soil.corners(0.38, 0.38)) {
    plant.ball(0.27, kLeaves);
    flower(plant.scaled(1.25), petals);
  }
}

// Returns the top of the stem, 0.5 + 0.02 + 0.5 = 1.02 above the ground. Callers place the foliage
// from there and lower it where it should hide the stem.
Spot flowerPot(Spot ground) {
  return ground.taper(0.34, 0.48, 0.5, kOrange.darker(0.12)).cylinder(0.4, 0.02, kSoil).cylinder(0.08, 0.5, kDarkWood);
}

void tieredTopiary(Spot ground) {
  const Spot stem = flowerPot(ground);
  // The tiers sit at 0.1, 0.72 and 1.34 with radii 0.62, 0.46 and 0.3. Scaling comes after up(),
  // so it flattens the balls without drawing them closer together.
  for (int tier = 0; tier < 3; ++tier) stem.up(0.1 + tier * 0.62).scaled(1, 1, 0.6).ball(0.62 - 0.16 * tier, kLeaves);
}

void sapling(Spot ground, Paint leaves) {
  leafyTree(ground.cylinder(0.55, 0.06, kSoil).scaled(0.55), 2, leaves.as(Finish::Leaves));
}

void orangeTree(Spot ground) {
  sapling(ground, kLeaves.darker(0.1));
  // Fruit is measured from the unscaled ground, while sapling() shrinks its tree to 0.55. A change
  // of that scale must be matched in these heights and radii, or the oranges leave the crown.
  for (const Spot& fruit : ground.up(1.75).around(7, 0.88)) fruit.ball(0.13, kOrange);
  for (const Spot& fruit : ground.up(2.3).around(4, 0.5)) fruit.ball(0.13, kOrange);
}

void barrels(Spot ground) {
  for (const Spot& place : ground.around(3, 0.5, kFacingViewer)) barrel(place);
}

void crates(Spot ground) {
  for (const Spot& place : ground.pair(0.42)) crate(place);
  crate(ground.up(0.8).turned(20), 0.7);
}

void haystack(Spot ground) {
  // The pole starts 0.1 below the peak, so 0.4 of its 0.5 shows.
  ground.lathe({{0.85, 0}, {0.8, 0.6}, {0.5, 1.2}, {0, 1.55}}, kThatch).up(-0.1).cylinder(0.05, 0.5, kDarkWood);
}

void pumpkinPatch(Spot ground) {
  double size = 0.6;
  for (const Spot& place : ground.cylinder(0.9, 0.05, kSoil).around(3, 0.48, kFacingViewer)) {
    // The size grows before it is used, giving 0.76, 0.92 and 1.08. up() comes after scaled(), so
    // the lift shrinks and grows with the pumpkin and keeps each one resting on the soil.
    const Spot pumpkin = place.scaled(size += 0.16).up(0.3);
    for (const Spot& rib : pumpkin.around(7, 0.2)) rib.ball(0.3, kOrange);
    pumpkin.cylinder(0.07, 0.48, kGreen);
  }
}

void beehive(Spot ground) {
  const Spot stand = ground.cylinder(0.2, 0.5, kDarkWood).box(1.1, 1.1, 0.1, kPlanks);
  // The cosine of 0, 20, 40, 60 and 80 degrees rounds the hive off: the radii are about 0.42,
  // 0.39, 0.32, 0.21 and 0.07. The last is less than the coil's thickness of 0.14, which closes
  // the top.
  for (int coil = 0; coil < 5; ++coil)
    stand.up(0.12 + 0.2 * coil).ring(0.42 * cosine(coil * 20), 0.14, kYellow.darker(0.08));
  arch(stand.turned(kFacingViewer).at(0.5, 0), 0.26, 0.3, 0.16, kSoot);
}

void signpost(Spot ground) {
  const Spot top = ground.cylinder(0.1, 1.9, kDarkWood);
  for (const int board : {0, 1}) {
    // The boards hang 0.45 and 1.0 below the top and point to 20 and 250 degrees. At 0.24 they are
    // thicker than the pole, which is 0.2 across.
    top.up(-0.45 - 0.55 * board)
        .turned(20 + 230 * board)
        .plate({{-0.3, -0.2}, {0.6, -0.2}, {0.85, 0}, {0.6, 0.2}, {-0.3, 0.2}}, 0.24, kPaleWood);
  }
}

void bench(Spot ground) {
  for (const Spot& leg : ground.pair(0.6)) leg.box(0.6, 0.14, 0.4, kIron).at(-0.3, 0).box(0.1, 0.12, 0.7, kIron);
  // The seat lies at 0.4, the height of the legs; move one and the other must follow.
  ground.up(0.4).box(0.7, 1.7, 0.1, kPlanks).at(-0.25, 0, 0.2).box(0.08, 1.7, 0.45, kBoards);
}

// Returns the top of the plate, whose radius of 0.68 leaves a rim around the 0.55 discs that the
// birdbath and the sundial put on it.
Spot pedestal(Spot ground) {
  return ground.lathe({{0.5, 0}, {0.45, 0.15}, {0.2, 0.3}, {0.2, 0.75}, {0.68, 1}, {0.68, 1.1}, {0, 1.1}}, kPolished);
}

void birdbath(Spot ground) {
  const Spot bird = pedestal(ground).cylinder(0.55, 0.02, kWater).at(-0.2, 0.5, 0.16);
  // Only this call sees the stretch along x. The head below starts from the unscaled Spot and
  // stays round.
  bird.scaled(1.4, 1, 1).ball(0.16, kRed);
  bird.at(0.17, 0, 0.18).ball(0.11, kRed);
}

void sundial(Spot ground) {
  pedestal(ground).cylinder(0.55, 0.03, kCopper).plate({{-0.4, 0}, {0.4, 0}, {0.4, 0.55}}, 0.06, kGold);
}

void obelisk(Spot ground) {
  // The shaft narrows to 0.85 * 0.6 = 0.51, and the gold tip starts at 0.52, so the two edges meet
  // almost flush.
  ground.box(1.3, 1.3, 0.3, kSlate).frustum(0.85, 0.85, 2.2, 0.6, kSandstone).frustum(0.52, 0.52, 0.45, 0.05, kGold);
}

void anvil(Spot ground) {
  const Spot waist = ground.cylinder(0.55, 0.45, kPlanks).frustum(0.55, 0.7, 0.3, 0.5, kIron);
  waist.box(0.45, 0.9, 0.28, kIron.lighter(0.2));
  // Rolled by 90 degrees, the cone lies level along y. It starts at 0.4, inside the block that
  // ends at 0.45, at half the block's height.
  waist.at(0, 0.4, 0.14).rolled(-90).cone(0.16, 0.5, kIron.lighter(0.2));
}

void snowman(Spot ground) {
  // Everything hangs on this one leaning Spot, so the snowman tips back as a whole and the parts
  // keep their places on it.
  const Spot front = ground.turned(kFacingViewer).pitched(-10);
  front.up(0.45).ball(0.62, kSnow);
  front.up(1.25).ball(0.44, kSnow);
  // The scarf covers the seam: the lower ball reaches up to 1.07 and the upper one down to 0.81.
  front.up(0.98).ring(0.36, 0.1, kRed);
  front.at(0.38, 0, 1.3).pitched(85).cone(0.09, 0.4, kOrange);
  for (const Spot& eye : front.at(0.33, 0, 1.48).pair(0.16)) eye.ball(0.06, kSoot);
  front.at(-0.1, 0, 1.6).pitched(-20).cylinder(0.38, 0.05, kSoot).cylinder(0.26, 0.4, kSoot);
}

void gemSpire(Spot ground, Paint gem) {
  ground.scaled(1, 1, 0.5).rock(0.8, 2, kSlate.as(Finish::Mottled));
  // The crystal starts at the ground and not on the rock, so its foot is buried and looks grown
  // in.
  crystal(ground, 2.1, gem.as(Finish::Gloss));
  for (const Spot& shard : ground.around(4, 0.2)) crystal(shard.pitched(28), 1.15, gem.lighter(0.2).as(Finish::Gloss));
}

void goldenCup(Spot ground) {
  const Spot foot = ground.box(1.1, 1.1, 0.5, kMarble);
  // The profile climbs the outside to {0.55, 1.3}, steps inwards for the rim and drops to {0,
  // 0.8}, which leaves the cup hollow.
  foot.lathe({{0.4, 0}, {0.1, 0.18}, {0.1, 0.5}, {0.42, 0.75}, {0.55, 1.3}, {0.47, 1.3}, {0, 0.8}}, kGold);
  for (const Spot& handle : foot.up(0.95).turned(kFacingViewer).pair(0.58)) handle.pitched(90).ring(0.22, 0.06, kGold);
}

void standard(Spot ground, Paint cloth) {
  const Spot top = ground.frustum(0.8, 0.8, 0.3, 0.7, kStone).cylinder(0.07, 2.6, kDarkWood);
  top.cone(0.14, 0.35, kGold);
  banner(top.turned(25).at(0.05, 0, -0.2), 1.1, 1.9, cloth);
}

void toadstools(Spot ground) {
  // As in the pumpkin patch, the size is raised before use: 0.62, 0.84 and 1.06.
  double size = 0.4;
  for (const Spot& place : ground.around(3, 0.45, kFacingViewer)) {
    const Spot cap = place.scaled(size += 0.22).taper(0.22, 0.16, 0.6, kCanvas);
    cap.dome(0.55, 0.42, kRed);
    for (const Spot& dot : cap.up(0.27).around(5, 0.33)) dot.ball(0.1, kSnow);
  }
}

void stump(Spot ground) {
  // The profile ends away from the axis and leaves the top open; the pale disc fills it.
  ground.lathe({{0.75, 0}, {0.55, 0.2}, {0.5, 0.65}}, kDarkWood.as(Finish::Planks))
      .cylinder(0.48, 0.02, kPaleWood)
      .ring(0.25, 0.02, kWood);
  bush(ground.at(0.2, 0.6), 0.25);
}

void fallenLog(Spot ground) {
  timber(ground.up(0.5).turned(-15), 0.58, 3.1);
  ground.rod({0, 0, 0.8}, {-0.5, 0.3, 1.7}, 0.15, kDarkWood);
  bush(ground.at(-0.7, -0.6), 0.7);
  toadstools(ground.at(0.5, 1).scaled(0.6));
}

void oldRuin(Spot ground) {
  // The columns come out 2.15, 1.4 and 0.65 high, as the height drops before each is built.
  double height = 2.9;
  for (const Spot& base : ground.around(3, 1.05, 225))
    base.box(1, 1, 0.25, kStone).cylinder(0.4, height -= 0.75, kPolished.darker(0.08), 8);
  // Once rolled, the Spot's up runs along the ground, so stepping back 0.6 centres the column of
  // length 1.2 on this place.
  ground.at(0.9, 0.6, 0.35).turned(30).rolled(90).up(-0.6).cylinder(0.38, 1.2, kPolished.darker(0.08), 8);
  bush(ground.at(0, -0.1), 0.7);
}

// One row of the table below: the name its picture gets in the sheet, the function that models it,
// and the size of the plot it is framed for.
struct Ornament {
  std::string name;
  std::function<void(Spot)> build;
  int tiles = 1;
};

// Binds a colour to a builder so that it fits Ornament::build. The capture must be by value, since
// the returned function lives on in the table after both parameters are gone.
auto in(void (*build)(Spot, Paint), Paint paint) {
  return [=](Spot ground) { build(ground, paint); };
}

// Rows without a number keep the default of one tile. Names have to be unique in the sheet, which
// Walls.cpp fills as well. The table stands before kPainter, so it is also initialised first.
const Ornament kOrnaments[] = {
    {"trap_pot", powderPot},
    {"trap_spring", springboard},
    {"trap_rocket", skyRocket},
    {"trap_cache", powderCache, 2},

    {"deco601", fountain, 2},
    {"deco602", wardenStatue, 2},
    {"deco603", windmill, 2},
    {"deco604", lilyPond, 2},
    {"deco605", torch},
    {"deco606", lanternPost},
    {"deco607", hedge},
    {"deco608", in(flowerBed, kRed)},
    {"deco609", in(flowerBed, kOrange)},
    {"deco610", in(flowerBed, kBlue.lighter(0.2))},
    {"deco611", in(flowerBed, kSnow)},
    {"deco612", in(flowerBed, kViolet.lighter(0.25))},
    {"deco613", [](Spot ground) { flowerPot(ground).up(0.55).ball(0.68, kLeaves); }},
    {"deco614", [](Spot ground) { flowerPot(ground).up(-0.2).cone(0.65, 1.9, kLeaves.darker(0.1)); }},
    {"deco615", tieredTopiary},
    {"deco616", in(sapling, kRose.lighter(0.15))},
    {"deco617", in(sapling, kRed.lighter(0.08))},
    {"deco618", orangeTree},
    {"deco619", barrels},
    {"deco620", crates},
    {"deco621", haystack},
    {"deco622", [](Spot ground) { woodpile(ground.scaled(1.15)); }},
    {"deco623", pumpkinPatch},
    {"deco624", beehive},
    {"deco625", [](Spot ground) { strawMan(ground.turned(kFacingViewer).scaled(1.15), kBlue); }},
    {"deco626", signpost},
    {"deco627", bench},
    {"deco628", birdbath},
    {"deco629", sundial},
    {"deco630", obelisk},
    {"deco631", anvil},
    {"deco632", [](Spot ground) { archeryTarget(ground.turned(20).scaled(1.15)); }},
    {"deco633", snowman},
    {"deco634", in(gemSpire, kRed)},
    {"deco635", in(gemSpire, kBlue)},
    {"deco636", in(gemSpire, kGreen)},
    {"deco637", goldenCup},
    {"deco638", in(standard, kRed)},
    {"deco639", in(standard, kBlue)},
    {"deco640", in(standard, kGreen)},
    {"deco641", in(standard, kYellow.darker(0.12))},
    {"deco642", in(standard, kViolet)},
    {"deco643", in(standard, kSnow)},
    {"deco644", in(standard, kSoot)},
    {"deco645", in(standard, kOrange)},
    {"deco646", in(standard, kTeal)},
    {"deco647", in(standard, kRose)},

    {"obstacle1", [](Spot ground) { leafyTree(ground, 1, kLeaves); }, 2},
    {"obstacle2", [](Spot ground) { pineTree(ground); }, 2},
    {"obstacle3", [](Spot ground) { leafyTree(ground.scaled(0.85, 0.85, 1), 3, kAutumnLeaves, kPlaster); }, 2},
    {"obstacle4", [](Spot ground) { boulders(ground.scaled(1.1), 1); }, 2},
    {"obstacle5", fallenLog, 2},
    {"obstacle6", oldRuin, 2},
    {"obstacle7", [](Spot ground) { bush(ground, 0.85); }},
    {"obstacle8", [](Spot ground) { boulders(ground.scaled(0.55), 11); }},
    {"obstacle9", stump},
    {"obstacle10", toadstools},
};

const Painter kPainter("building003", [](Sheet& sheet) {
  for (const auto& [name, build, tiles] : kOrnaments) {
    // The frame is worked out from the finished picture, so the shot has to come before
    // standingOn().
    const Picture picture = kWorldCamera.shootWithShadow(sculpt(build));
    sheet.add(name, picture.framed(standingOn(tiles, picture)));
  }
});

}  // namespace
}  // namespace content::art
