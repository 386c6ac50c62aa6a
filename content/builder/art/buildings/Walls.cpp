/*
 * Models the wall posts and the joints between them for ten levels and draws the pieces from which
 * walls of any shape are put together. A table gives each level its paints and crown, and the post
 * and joint builders both read it, so the two match. The painter at the end shoots every level as
 * a bare post and as a joint in two directions, all cut to the same frame so that they line up
 * when laid over each other. It also makes one icon from a corner of level 1.
 */
#include "builder/art/buildings/Walls.h"

#include "builder/art/buildings/Blueprint.h"
#include "builder/art/buildings/Masonry.h"

namespace content::art {
namespace {

enum class Crown { Stakes, Flat, Point, Ball, Crystal };

struct WallLook {
  Paint body, cap;
  Crown crown;
};

// One row per level, starting at 1. The painter takes the number of levels from the length of this
// table, so a new row is drawn without further changes.
constexpr WallLook kLooks[] = {
    {kWood, kPaleWood, Crown::Stakes},
    {kPlanks.darker(0.1), kIron.lighter(0.2), Crown::Flat},
    {kStone, kRock.lighter(0.2), Crown::Flat},
    {kSandstone, kOrange.darker(0.1), Crown::Point},
    {{rgb(0xc48563), Finish::Bricks}, kMarble.as(Finish::Mottled), Crown::Ball},
    {kSlate.lighter(0.15), kSteel, Crown::Point},
    {kSlate.darker(0.2), kCopper, Crown::Ball},
    {kSandstone.darker(0.16), kTeal.darker(0.12), Crown::Point},
    {kSlate.darker(0.35), kGold, Crown::Point},
    {kMarble, kGold, Crown::Crystal},
};

// Runs from 0.93 at level 1 to 1.2 at level 10. Joints stay 0.22 lower so that the posts stand
// out.
double heightOf(int level) { return 0.9 + 0.03 * level; }

void stake(Spot ground, double height, const WallLook& look) {
  // The tip is sunk by 0.04 so that no seam opens under it.
  ground.cylinder(0.22, height, look.body).up(-0.04).cone(0.21, 0.4, look.cap);
}

}  // namespace

void wallPost(Spot ground, int level) {
  // The level must lie between 1 and the length of the table; nothing checks it here.
  const WallLook& look = kLooks[level - 1];
  if (look.crown == Crown::Stakes) {
    for (const Spot& corner : ground.corners(0.21, 0.21)) stake(corner, 1.15, look);
    ground.up(0.55).box(0.92, 0.92, 0.14, kDarkWood);
    return;
  }
  const Spot cap = ground.frustum(1.05, 1.05, heightOf(level), 0.85, look.body)
                       .box(0.98, 0.98, 0.18, look.crown == Crown::Flat ? look.cap : look.body.as(Finish::Mottled));
  if (look.crown == Crown::Point) cap.frustum(0.7, 0.7, 0.45, 0.05, look.cap);
  if (look.crown == Crown::Ball) cap.up(0.2).ball(0.3, look.cap);
  if (look.crown == Crown::Crystal)
    crystal(cap.frustum(0.8, 0.8, 0.15, 0.8, look.cap).scaled(1.5, 1.5, 1), 0.7, kWater);
}

void wallJoint(Spot ground, int level) {
  const WallLook& look = kLooks[level - 1];
  if (look.crown == Crown::Stakes) {
    // Shorter than the 1.15 of the post's stakes, and evenly spread around the middle at -1.
    for (const double x : {-0.6, -1.0, -1.4}) stake(ground.at(x, 0), 0.85, look);
    ground.at(-1, 0, 0.42).box(1.4, 0.5, 0.12, kDarkWood);
    return;
  }
  // Posts stand at 0 and -2. Centred at -1, a box of 1.3 runs from -0.35 to -1.65 and so ends
  // inside both of them.
  ground.at(-1, 0)
      .box(1.3, 0.66, heightOf(level) - 0.22, look.body)
      .box(1.3, level >= 9 ? 0.3 : 0.74, 0.12, level >= 9 ? look.cap : look.body.as(Finish::Mottled));
}

namespace {

const Painter kWalls("building003", [](Sheet& sheet) {
  for (int level = 1; level <= std::ssize(kLooks); ++level) {
    const std::string name = "wall" + std::to_string(level);
    const Model post = sculpt(wallPost, level);
    const Picture picture = kWorldCamera.shootWithShadow(post);
    // The post's frame serves the joints too; cutting each picture to its own size would lose
    // their common origin.
    const Box extent = standingOn(1, picture);
    sheet.add(name + "_1_2", picture.framed(extent));
    // The angle turns the joint, which runs along negative x, towards one neighbour or the other.
    for (const auto& [suffix, angle] : {std::pair{"_3_2", 0}, std::pair{"_2_2", 90}}) {
      // The joint is drawn over the neighbour's post, so it must stop where that begins.
      Model joint, neighbour;
      wallJoint(Spot(joint).turned(angle), level);
      wallPost(Spot(neighbour).turned(angle).at(-2, 0), level);
      // As scenery the neighbour hides parts of the joint without being drawn, and only the joint
      // casts a shadow.
      sheet.add(name + suffix, kWorldCamera.shoot(joint, neighbour).over(kWorldCamera.shadow(joint)).framed(extent));
    }
  }
  // Three posts with two joints at a right angle, all in one model, so here they hide and shade
  // each other directly.
  const Model corner = sculpt([](Spot ground) {
    wallPost(ground, 1);
    for (const double angle : {0, 90}) {
      wallJoint(ground.turned(angle), 1);
      wallPost(ground.turned(angle).at(-2, 0), 1);
    }
  });
  sheet.add("wall1", Frame::trimmed(kWorldCamera.fit(corner, kIconSide, kIconSide)));
});

}  // namespace
}  // namespace content::art
