/*
 * Builds seven troops from painted solids, each posed for one moment of an action. A figure takes
 * a spot on the ground, moves it by the moment's lift, lean or blow to get a body, and derives the
 * other parts from that, so a change to an early spot carries through to whatever hangs from it.
 * The order of turns and shifts matters: turning before moving swings a part about its joint.
 * Nothing is kept between calls. Flyers start from aloft, whose height of 1.4 matches their
 * anchorHeight in the cast table, so the two must change together.
 */
#include "builder/art/units/Figures.h"

namespace content::art {
namespace {

/// Flyers are modelled this far up, clear of the ground that would cut them off.
Spot aloft(Spot ground, Moment moment) { return ground.up(1.4 + 0.08 * moment.swing(90)); }

/// The roots of a pair of beating wings, which reach out along y.
std::array<Spot, 2> wings(Spot back, Moment moment) {
  // The pair is mirrored, so one angle raises both wings alike. The beat is centred on 22 degrees,
  // which keeps them mostly above level.
  const auto [left, right] = back.pair(0.2);
  const double beat = 22 + 30 * moment.swing();
  return {left.rolled(beat), right.rolled(beat)};
}

/// A flat oval that reaches `length` along y.
void vane(Spot root, double length, double width, Paint paint) {
  // A ball of radius 0.5 is one unit across, so the scale gives the finished size. Moving it by
  // half the length first puts its near end at the root.
  root.at(0, length / 2).scaled(width, length, 0.12).ball(0.5, paint);
}

}  // namespace

void pickpaw(Spot ground, Moment moment) {
  constexpr Paint kFur{rgb(0x9b95a0)};
  const Rig rig = biped(ground.scaled(0.88), moment, {kSoot, kRed, kFur, 1, {20, 120, 90, 30}, {130, 130, 130, 130}});
  const Spot head = rig.head.up(-0.05).scaled(1, 1.12, 0.95);
  head.ball(kHeadRadius, kFur);
  eyes(head, kHeadRadius + 0.05, 1, 24, 6);
  onBall(head, 0.46, 0, -18).scaled(1.3, 1, 0.8).ball(0.24, kSnow);
  onBall(head, 0.77, 0, -9).ball(0.09, kSoot);
  // A pair with no gap gives two mirrored spots at the same place, so what is set off to one side
  // is written once and appears on both.
  for (const Spot& side : head.pair(0)) {
    onBall(side, 0.47, 29, 4).rolled(-15).scaled(0.5, 1.2, 0.85).ball(0.25, kSoot);
    side.at(0, 0.3, 0.36).rolled(-25).scaled(0.6, 1, 1).cone(0.26, 0.52, kFur.darker(0.25));
  }
  const Spot tail = rig.hips.at(-0.3, 0).turned(20 * moment.swing()).pitched(-72);
  // The radii go 0.15, 0.21, 0.25, 0.25, 0.21, fatter towards the middle. Steps of 0.2 make the
  // balls overlap into one tail, dark at both ends.
  for (int band = 0; band < 5; ++band)
    tail.up(0.15 + 0.2 * band).ball(0.15 + 0.11 * sine(band * 36), band % 2 == 0 ? kSoot : kFur);
  const Spot sack = rig.hips.at(-0.62, 0.15, 0.85);
  sack.ball(0.52, kSacking);
  sack.up(0.42).taper(0.14, 0.28, 0.3, kSacking).dome(0.24, 0.14, kCoins);
  sword(rig.rightHand, 0.7);
}

void mossback(Spot ground, Moment moment) {
  constexpr Paint kGranite{rgb(0x9da3ad), Finish::Mottled};
  const double stride = moment.stride();
  const Spot pelvis = ground.up(0.9 + moment.lift());
  // Moving up last makes the chest swing about the pelvis instead of tilting in place.
  const Spot chest = pelvis.rolled(5 * stride).pitched(moment.attacking({-8, -16, 24, 16}, 6)).up(0.95);
  chest.rock(1.08, 3, kGranite);
  pelvis.rock(0.62, 5, kGranite.darker(0.12));
  bush(chest.at(-0.3, 0, 0.5).scaled(1, 1.1, 0.6), 0.8);
  flower(chest.at(-0.2, 0.3, 1).scaled(1.3), kRose);

  const Spot head = chest.at(0.72, 0, 0.55);
  head.box(0.75, 0.85, 0.62, kGranite.lighter(0.15)).at(0.06, 0, -0.12).box(0.82, 0.95, 0.2, kGranite);
  for (const Spot& eye : head.at(0.37, 0, 0.33).pair(0.2)) eye.ball(0.11, kMagic);
  head.at(0.36, 0, 0.09).box(0.06, 0.4, 0.05, kSoot);

  for (const int side : {-1, 1}) {
    // The leg is 0.9 long, like the pelvis is high, so a foot at rest just meets the ground. The
    // side's sign sends the legs opposite ways.
    pelvis.at(0, side * 0.5).pitched(side * stride * 28).up(-0.9).frustum(0.75, 0.65, 0.8, 0.75, kGranite.darker(0.06));
    // Walking arms swing against the leg on their own side: at a stride of 1 the leg at side 1 is
    // pitched 28 and the arm -34.
    const double raised =
        moment.action == Action::Cheer ? 155 : moment.attacking({110, 165, 75, 45}, 12 + side * 22 * stride);
    const Spot shoulder = chest.at(0, side * 1.1, 0.3).pitched(-raised).rolled(side * 10);
    shoulder.rock(0.52, 7, kGranite.lighter(0.08));
    shoulder.up(-0.6).rock(0.38, 8, kGranite.darker(0.1));
    shoulder.up(-1.2).rock(0.58, 9, kGranite);
  }
}

void kegling(Spot ground, Moment moment) {
  const Spot seat = ground.up(0.4 + moment.lift());
  for (const int side : {-1, 1}) {
    // The foot drops by the same 0.4 that the seat is raised. It hangs from the seat, not the keg,
    // so it does not swell with it.
    const Spot foot = seat.at(0, side * 0.24).pitched(side * moment.stride() * 55).up(-0.4);
    foot.cylinder(0.07, 0.5, kSoot);
    foot.at(0.1, 0).scaled(1.5, 1, 1).dome(0.17, 0.2, kYellow);
  }
  // The keg swells during an attack, up to 1.35 * 1.42 = 1.92. Eyes and fuse are placed from the
  // scaled spot, so they grow along.
  const Spot keg =
      seat.rolled(8 * moment.stride()).pitched(-8).scaled(1.35 * moment.attacking({1.05, 1.15, 1.28, 1.42}, 1));
  barrel(keg, kRed.as(Finish::Planks));
  eyes(keg.up(0.46), 0.44, 1.15, 22);
  flame(keg.up(0.85).pitched(-20).cylinder(0.04, 0.3, kCanvas), 0.34 + 0.06 * moment.swing());
}

void skybarge(Spot ground, Moment moment) {
  const Spot keel = aloft(ground, moment).up(-0.5).pitched(moment.attacking({0, -5, 7, 3}));
  const Spot deck =
      keel.scaled(1.8, 1, 1).lathe({{0, -0.45}, {0.34, -0.36}, {0.5, -0.1}, {0.52, 0.1}, {0, 0.1}}, kBoards);
  deck.ring(0.5, 0.05, kGold);
  const Spot envelope = keel.up(1.55);
  // Pitching first lays the ball's axis along the ship, so the stretch makes it 1.44 long each way
  // from the middle. The gold knob at 1.42 sits on that tip.
  envelope.pitched(90).scaled(1, 1, 1.75).ball(0.82, kTeal.as(Finish::Stripes));
  envelope.at(1.42, 0).ball(0.14, kGold);
  for (const Spot& fin : envelope.pitched(-90).around(4, 0))
    fin.plate({{0.3, 0.9}, {0.85, 1.55}, {0.1, 1.45}}, 0.07, kOrange);
  // The stays run 1.1 up, past the envelope's underside at about 0.88 here, so their ends are
  // hidden inside it.
  for (const Spot& stay : keel.corners(0.5, 0.38)) stay.cylinder(0.03, 1.1, kDarkWood);
  // Three blades are 120 degrees apart, so at 30 degrees a frame the propeller looks the same
  // again after four.
  for (const Spot& blade : keel.at(-1.05, 0).pitched(90).around(3, 0, moment.frame * 30))
    vane(blade, 0.5, 0.2, kPaleWood);
  // The bombs shrink to almost nothing in the third pose, as if just dropped, and then grow back.
  for (const Spot& bomb : keel.up(-0.2).pair(0.55)) bomb.ball(moment.attacking({0.22, 0.22, 0.02, 0.12}, 0.22), kIron);
}

void glowmoth(Spot ground, Moment moment) {
  constexpr Paint kDown{rgb(0xfff4dc)}, kWing{rgb(0xa8ecd0)};
  const Spot body = aloft(ground, moment).pitched(-20);
  body.ball(0.42, kDown);
  // The lamp brightens an attack by swelling from 0.4 to as much as 0.56.
  body.at(-0.65, 0, -0.1).scaled(1.4, 1, 1).ball(moment.attacking({0.42, 0.5, 0.56, 0.46}, 0.4), kLamplight);
  for (const Spot& tuft : body.at(0.25, 0).pitched(90).around(8, 0.32)) tuft.ball(0.19, kDown);
  const Spot head = body.at(0.58, 0, 0.1).pitched(12);
  head.ball(0.4, kDown);
  eyes(head, 0.4, 1.2, 30);
  for (const Spot& feeler : head.up(0.3).pair(0.12)) vane(feeler.pitched(15).rolled(62), 0.7, 0.22, kYellow);
  for (const Spot& wing : wings(body.up(0.2), moment)) {
    vane(wing.turned(-15), 1.6, 1, kWing);
    // All vanes are equally thick, so without the extra 1.4 in height this spot would be buried in
    // the wing.
    vane(wing.turned(-15).at(0, 0.85).scaled(1, 1, 1.4), 0.45, 0.42, kRose);
    vane(wing.turned(42).up(-0.06), 1.25, 0.7, kWing.darker(0.1));
  }
}

void sunhawk(Spot ground, Moment moment) {
  constexpr Paint kPlumes[] = {kYellow, kOrange, kOrange, kRed, kRed};
  const Spot body = aloft(ground, moment).scaled(1.15).pitched(moment.attacking({-25, -35, 10, 0}, -14));
  body.scaled(1.55, 1, 1).ball(0.52, kOrange);
  body.at(0.3, 0, -0.1).ball(0.46, kYellow);
  const Spot head = body.at(0.8, 0, 0.42).pitched(14);
  head.ball(0.4, kOrange);
  eyes(head, 0.4, 0.95, 38, 8);
  head.at(0.3, 0, -0.05).pitched(102).cone(0.19, 0.5, kGold);
  for (const int lean : {-15, -48, -80}) flame(head.pitched(lean).up(0.28), 0.55);
  for (const Spot& wing : wings(body.up(0.2), moment)) {
    // Each feather is shorter, turned 15 degrees further and set 0.03 lower than the one before,
    // which fans them out without their lying in one plane. The count must match kPlumes.
    for (int i = 0; i < 5; ++i)
      vane(wing.at(0.15, 0, -0.03 * i).turned(-14 + 15 * i), 1.95 - 0.17 * i, 0.5, kPlumes[i]);
  }
  for (const int fan : {68, 90, 112}) {
    // A vane reaches along y, so a turn of 90 points it straight back; the other two spread 22
    // degrees to either side.
    const Spot quill = body.at(-0.6, 0).turned(fan + 6 * moment.swing(45));
    vane(quill, 1.3, 0.36, kRed);
    // The flame is rolled to run along the quill, and starts at 1.05 of its 1.3 so that no gap
    // shows.
    flame(quill.at(0, 1.05).rolled(-90), 0.55);
  }
}

void irontusk(Spot ground, Moment moment) {
  constexpr Paint kHide{rgb(0x7d5140)};
  const Spot body = ground.at(moment.attacking({-0.15, -0.3, 0.45, 0.2}), 0, 1.05 + moment.lift())
                        .pitched(moment.action == Action::Cheer ? -18 : 0);
  body.scaled(1.4, 1, 1).ball(0.75, kHide);
  int leg = 0;
  for (const Spot& hip : body.up(-0.4).corners(0.55, 0.4)) {
    // The first and last legs step together, against the middle two.
    const double step = (leg++ % 3 == 0 ? 35 : -35) * moment.stride();
    // Body height 1.05, less 0.4 and 0.65, puts a resting hoof exactly on the ground.
    hip.pitched(step).up(-0.65).cylinder(0.19, 0.16, kSoot).taper(0.17, 0.27, 0.55, kHide);
  }
  body.up(-0.1).scaled(1.05, 1, 1).dome(0.83, 0.88, kRed);
  // Each spike starts 0.05 below the top of its plate, so its flat base does not show on the
  // curve.
  for (const int lean : {-32, 0, 32})
    body.pitched(lean).up(0.3).scaled(0.8, 1, 1).dome(0.72, 0.6, kSteel.darker(0.2)).up(-0.05).cone(0.17, 0.42, kGold);

  const Spot head = body.at(1, 0, 0.05).pitched(moment.attacking({18, 28, -28, -12}, 4));
  head.ball(0.58, kHide);
  eyes(head, 0.58, 0.85, 33, 14);
  head.at(-0.05, 0, 0.27).pitched(-12).dome(0.52, 0.38, kSteel.darker(0.2));
  // Pitched forward, the snout grows along x, and the spot that comes back is its front face,
  // where the nostrils go.
  const Spot snout =
      head.at(0.35, 0, -0.14).pitched(90).taper(0.33, 0.27, 0.4, kHide).cylinder(0.28, 0.08, kRose.darker(0.12));
  for (const Spot& nostril : snout.pair(0.11)) nostril.ball(0.06, kSoot);
  for (const Spot& side : head.pair(0)) {
    // A tusk has two pieces: the first leans forward, and the second cancels that pitch to bend
    // upwards, starting 0.04 inside the first to close the joint.
    side.at(0.5, 0.28, -0.28)
        .rolled(-32)
        .pitched(35)
        .taper(0.12, 0.1, 0.35, kSnow)
        .up(-0.04)
        .pitched(-35)
        .cone(0.1, 0.42, kSnow);
    side.at(-0.1, 0.42, 0.3).rolled(-50).cone(0.18, 0.42, kHide.darker(0.2));
  }
}

}  // namespace content::art
