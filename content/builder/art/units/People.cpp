/*
 * Builds human figures for one spot on the ground and one moment of an action. `biped` draws legs,
 * trunk and arms and returns a rig; the head, clothes and tools are then placed on that rig's
 * spots, so they follow the pose. Belt, cape and braid are shared between figures, and two figures
 * share one armoured body. No state is kept between calls.
 */
#include "builder/art/units/Figures.h"

namespace content::art {
namespace {

constexpr Paint kGinger{rgb(0xd0662b)};
constexpr Paint kChestnut{rgb(0x6b3d22)};
constexpr Paint kFlaxen{rgb(0xf0c65a)};

// Takes the girth given to `biped`, and the same 0.9 to 1 flattening, to lie round the trunk:
// radius 0.43 against the trunk's 0.39 at height 0.2.
void belt(Spot hips, double girth) {
  hips.up(0.14).scaled(0.9 * girth, girth, 1).cylinder(0.43, 0.13, kLeather.darker(0.2));
  hips.at(0.4 * girth, 0, 0.11).box(0.14, 0.2, 0.19, kGold);
}

void cape(Spot hips, Moment moment, double width, Paint cloth) {
  // Outside idling the hem swings between 20 and 36 degrees behind, 60 degrees later in the cycle
  // than the plain swing.
  const double billow = moment.action == Action::Idle ? 14 : 28 + 8 * moment.swing(60);
  // Pitching before going down 1.05 makes the cloth turn about its upper edge, which stays at the
  // neck.
  hips.at(-0.3, 0, 0.72).pitched(billow).up(-1.05).scaled(0.4, 1, 1).taper(width, width * 0.55, 1.05, cloth);
}

// Braids one side; callers pass both spots of a pair. The balls shrink from 0.16 to 0.12 but lie
// 0.22 apart, so they overlap.
void braid(Spot head, Paint hair) {
  for (int knot = 0; knot < 3; ++knot)
    head.at(0.02 + 0.07 * knot, 0.5, -0.3 - 0.21 * knot).ball(0.16 - 0.02 * knot, hair);
}

void knight(Spot ground, Moment moment, Paint hair, Paint cloth, bool bearded) {
  constexpr double kGirth = 1.2;
  // The gold here colours the hands, as that is all `biped` paints with the skin; the face gets
  // its own from `humanHead`.
  const Rig rig = biped(ground, moment, {kGold, kSteel, kIron.lighter(0.15), kGirth});
  humanHead(rig.head, kFairSkin, hair);
  if (bearded) {
    rig.head.at(0.26, 0, -0.44).scaled(0.8, 1.15, 0.85).ball(0.34, hair);
    for (const Spot& side : rig.head.at(0.52, 0, -0.22).pair(0.14))
      side.rolled(-20).scaled(0.7, 1.6, 0.7).ball(0.11, hair.lighter(0.1));
  } else {
    for (const Spot& side : rig.head.pair(0)) braid(side, hair);
  }
  const Spot brow = rig.head.at(-0.05, 0, 0.2).pitched(-14);
  brow.dome(0.6, 0.5, kSteel);
  brow.ring(0.59, 0.07, kGold);
  // The angles run 68, 92, 116, 140, 164: past 90 the plume goes over the top and down the back.
  for (int tuft = 0; tuft < 5; ++tuft) onBall(brow, 0.66, 0, 68 + 24 * tuft).scaled(1.2, 0.7, 1).ball(0.22, cloth);
  for (const Spot& shoulder : rig.hips.up(0.56).pair(0.55)) shoulder.rolled(-25).dome(0.34, 0.3, kGold);
  rig.hips.at(0.5, 0, -0.2).pitched(-6).box(0.1, 0.44, 0.8, cloth);
  belt(rig.hips, kGirth);
  cape(rig.hips, moment, 0.7, cloth);
  hammer(rig.rightHand.rolled(-14), 1.5, kSteel);
}

}  // namespace

void squire(Spot ground, Moment moment) {
  const Rig rig = biped(ground, moment, {kFairSkin, kBlue, kLeather});
  humanHead(rig.head, kFairSkin, kGinger);
  rig.head.at(-0.05, 0, 0.25)
      .pitched(-14)
      .lathe({{0, 0}, {0.76, -0.04}, {0.56, 0.1}, {0.48, 0.32}, {0.28, 0.48}, {0, 0.54}}, kSteel)
      .ball(0.08, kGold);
  belt(rig.hips, 1);
  sword(rig.rightHand, 1.25);
  roundShield(rig.leftHand.pitched(-45).turned(30).at(0.2, 0), 0.42, kYellow, kSteel);
}

void ranger(Spot ground, Moment moment) {
  constexpr Paint kHood{rgb(0x148a8c)};
  const Rig rig = biped(ground, moment,
                        {kTanSkin, kLeather.lighter(0.15), kHood.darker(0.2), 0.9, {70, 60, 20, 30}, {80, 85, 85, 65}});
  humanHead(rig.head, kTanSkin, kChestnut);
  rig.head.at(-0.19, 0, 0.08).ball(0.64, kHood);
  rig.head.at(-0.5, 0, 0.3).pitched(-65).cone(0.36, 0.7, kHood);
  rig.head.at(-0.1, -0.5, 0.4).pitched(-30).scaled(0.5, 0.25, 1.6).ball(0.26, kRed);
  cape(rig.hips, moment, 0.5, kHood);
  belt(rig.hips, 0.9);

  const Spot grip = rig.leftHand.rolled(18).pitched(moment.attacking({15, 20, 20, 0}, -35));
  // An arc of radius 0.85 that passes 0.1 ahead of the hand; at 60 degrees it gives x -0.325 and z
  // 0.74.
  const auto along = [](double degrees) { return Vec3{0.85 * (cosine(degrees) - 1) + 0.1, 0, 0.85 * sine(degrees)}; };
  for (int angle = -60; angle < 60; angle += 20) grip.rod(along(angle - 2), along(angle + 22), 0.06, kPaleWood);
  // The string's middle: -0.33 is level with the bow's tips, so the string is straight, and -0.8
  // is fully drawn.
  const Vec3 nock{moment.attacking({-0.55, -0.8, -0.3, -0.33}, -0.33), 0, 0};
  for (const int tip : {-60, 60}) grip.rod(along(tip), nock, 0.018, kSnow);
  // True in the first two frames of the attack; after that the arrow has left.
  if (nock.x < -0.5) arrow(grip.at(nock.x, 0).pitched(90), 1.3, kRed);
}

void emberWitch(Spot ground, Moment moment) {
  constexpr Paint kRobe{rgb(0x6a3aa6)};
  const Rig rig = biped(ground, moment, {kFairSkin, kRobe, kSoot, 0.9, {70, 110, 50, 30}, {60, 130, 85, 50}});
  rig.hips.up(-0.38).taper(0.58, 0.36, 0.6, kRobe);
  rig.hips.up(-0.36).ring(0.57, 0.05, kOrange);
  humanHead(rig.head, kFairSkin, kRed);
  for (const Spot& side : rig.head.at(-0.1, 0, -0.35).pair(0.42)) side.ball(0.26, kRed);
  const Spot brim = rig.head.at(-0.08, 0, 0.33).pitched(-18);
  brim.cone(0.88, 0.16, kRobe);
  // The crown starts at the radius where the band ends, 0.4, and the bent tip is sunk 0.08 to hide
  // the seam.
  brim.taper(0.5, 0.4, 0.22, kOrange).taper(0.4, 0.2, 0.45, kRobe).up(-0.08).pitched(-35).cone(0.21, 0.6, kRobe);
  const Spot tip = rig.rightHand.pitched(-18).up(-0.7).cylinder(0.055, 1.7, kDarkWood);
  tip.ring(0.14, 0.06, kGold);
  flame(tip, moment.attacking({0.8, 1.1, 0.4, 0.5}, 0.62 + 0.06 * moment.swing()));
}

void warden(Spot ground, Moment moment) { knight(ground, moment, kChestnut, kRed, true); }

void wardeness(Spot ground, Moment moment) { knight(ground, moment, kFlaxen, kTeal, false); }

void villager(Spot ground, Moment moment) {
  constexpr Paint kSmock{rgb(0xe2643c)};
  const Rig rig = biped(ground, moment, {kFairSkin, kCanvas, kLeather, 0.9});
  rig.hips.up(-0.3).taper(0.54, 0.36, 0.78, kSmock);
  // Set 0.14 forward, its edge at 0.57 comes out in front of the smock's 0.54 and stays hidden
  // behind.
  rig.hips.at(0.14, 0, -0.24).taper(0.43, 0.27, 0.62, kSnow);
  humanHead(rig.head, kFairSkin, kChestnut);
  for (const Spot& side : rig.head.pair(0)) braid(side, kChestnut);
  const Spot brim = rig.head.at(-0.08, 0, 0.32).pitched(-20);
  brim.cone(0.85, 0.2, kThatch);
  brim.cylinder(0.46, 0.2, kTeal).dome(0.44, 0.24, kThatch);
  flower(onBall(brim.up(0.16), 0.3, -55, 0).pitched(75), kSnow);
  // Standing, the hand is pitched 65 - 20 = 45 degrees; turning that back keeps the basket about
  // upright.
  const Spot basket = rig.leftHand.pitched(-45).at(0, 0.1, -0.45).taper(0.2, 0.3, 0.3, kPlanks);
  for (const Spot& apple : basket.around(3, 0.13)) apple.ball(0.13, kRed);
}

void raider(Spot ground, Moment moment) {
  constexpr double kGirth = 1.25;
  const Rig rig = biped(ground, moment, {kTanSkin, kSnow.darker(0.3).as(Finish::Mottled), kSoot.lighter(0.15), kGirth});
  humanHead(rig.head, kTanSkin, kSoot);
  rig.head.at(0.24, 0, -0.5).scaled(0.8, 1.2, 0.9).ball(0.34, kSoot);
  // At 24 degrees, where `eyes` puts the left eye by default; it reaches 0.088 from the head, past
  // the eye's glint at 0.076.
  onBall(rig.head, kHeadRadius + 0.02, 24, 0).scaled(0.4, 1, 1).ball(0.17, kSoot);
  rig.head.at(-0.04, 0, 0.22).pitched(-12).rolled(8).dome(0.6, 0.44, kRed);
  for (const int tail : {30, 70}) rig.head.at(-0.2, 0.55, 0.25).rolled(-60 - tail).cone(0.12, 0.5, kRed);
  belt(rig.hips, kGirth);
  cape(rig.hips, moment, 0.7, kSoot.lighter(0.1));
  sword(rig.rightHand, 1.4);
  flame(rig.leftHand.pitched(-25).up(-0.2).taper(0.05, 0.11, 0.9, kDarkWood), 0.7);
}

}  // namespace content::art
