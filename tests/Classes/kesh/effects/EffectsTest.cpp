/*
 * Plays visual effects over simulated time and checks their frames, opacity, position and removal.
 * Most tests take effects by name from a small table that the fixture installs, start them through
 * AniObjMgr and move time on with pass, which drives both the engine and the manager. The progress
 * bar and the flash actions need only the engine's own frames. The particle tests run in a battle
 * world and count single frames instead of seconds.
 */
#include <gmock/gmock.h>

#include "kesh/effects/Action_GrayFlash.h"
#include "kesh/effects/Action_LightFlash.h"
#include "kesh/effects/AniObjMgr.h"
#include "kesh/effects/AniObj_FlyingFont.h"
#include "kesh/effects/AniObj_Move.h"
#include "kesh/effects/CProgress.h"
#include "kesh/effects/ParticleSystem.h"
#include "support/BattleRig.h"
#include "support/Tables.h"

namespace kesh {
namespace {

using engine::Point;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class Effects : public support::EngineTest {
 protected:
  Effects() {
    addFrames({"a001.png", "a002.png", "b001.png", "b002.png"}, {100, 10});
    addFont("Font/tbFont_b.fnt");
    // The parameter columns change their meaning with the type. For a plain effect they are the
    // number of frames, the milliseconds for each and the scale in percent, so flare runs for 2 *
    // 500 ms at 1.5.
    support::installTable(effects, R"(
      name,  type,        str_param1, str_param2, int_param1, int_param2, int_param3, int_param4, int_param5, int_param6, int_param7
      flare, Flash,       a,          ,           2,          500,        150
      flare, normal,      b,          ,           2,          9000,       100
      gappy, ,            a,          ,           3,          500,        100
      blink, flash,       a,          ,           2,          500,        100,        500
      mark,  waitfadeout, a001,       ,           500,        1000,       500
      rock,  down,        a,          b,          2,          100,        2,          250,        100,        1000,       30
      bolt,  move,        a,          ,           2,          100
      coins, flyingfont,  +0,         ,           1000,       40)");
  }
  // Runs before the base class is torn down, so the shared manager lets go of its effects while
  // the scene they hang in still exists.
  ~Effects() override { effects.cleanup(); }

  // The engine moves first and the manager second, by the same time. Frame alone would not let the
  // manager see that an effect has ended.
  void pass(float seconds) {
    frame(seconds);
    effects.onIdle(seconds);
  }

  // Valid only for effects shown as a sprite; the cast is not checked.
  static std::string frameOf(const AniObj& effect) {
    return static_cast<engine::Sprite&>(effect.display()).getFrame()->getName();
  }

  AniObjMgr& effects = *AniObjMgr::getSingleton();
};

TEST_F(Effects, AnEffectPlaysItsFramesOnceAndIsReleased) {
  EXPECT_EQ(effects.newAniObj(scene, "unknown"), nullptr);
  EXPECT_EQ(effects.newAniObj(nullptr, "flare"), nullptr);
  // Made but not started: the count of one child below depends on this one being gone by then.
  effects.newAniObj(scene, "flare");
  const AniObj* flare = effects.playOnce(scene, "flare");
  EXPECT_EQ(flare->display().getScale(), 1.5f) << "the first row of a name holds, and an unknown type is normal";

  pass(0.75f);
  EXPECT_THAT(scene->getChildren(), SizeIs(1)) << "one that was never started goes unseen";
  // 0.75 s is past the first 500 ms, so the second frame shows; at 1 s the run is over.
  EXPECT_EQ(frameOf(*flare), "a002.png");
  pass(0.25f);
  EXPECT_THAT(scene->getChildren(), IsEmpty());
}

TEST_F(Effects, AKeptEffectHidesAtItsEndAndCanPlayAgain) {
  // The row asks for three frames and the art has two. The gap is logged and the run takes 2 * 500
  // ms, which is why the marker hides after 1 s and not 1.5.
  AniObj* marker = effects.newAniObj(scene, "gappy", false);
  EXPECT_TRUE(logged("AniObj no frame"));
  for (int run = 0; run < 2; ++run) {
    marker->start();
    pass(0.75f);
    EXPECT_TRUE(marker->display().isVisible());
    pass(0.25f);
    EXPECT_FALSE(marker->display().isVisible());
  }
  effects.releaseAllAni(scene);
  EXPECT_THAT(scene->getChildren(), IsEmpty());
}

// The second request finds the running loop and adds its 2 s to the first 3, so the end comes at 5
// s: 2 + 2.75 + 0.25. Asking with -1 returns the same loop and leaves that end alone.
TEST_F(Effects, AskingForALoopAgainLengthensItsLife) {
  const AniObj* aura = effects.playLooped(scene, "flare", 3);
  pass(2);
  EXPECT_EQ(effects.playLooped(scene, "flare", 2), aura);
  EXPECT_EQ(effects.playLooped(scene, "flare", -1), aura);
  pass(2.75f);
  EXPECT_THAT(scene->getChildren(), SizeIs(1));
  pass(0.25f);
  EXPECT_THAT(scene->getChildren(), IsEmpty());
}

TEST_F(Effects, AFlashFadesOutAndInAgain) {
  const AniObj* blink = effects.playLooped(scene, "blink", -1);
  std::vector<int> opacity;
  for (int i = 0; i < 4; ++i) {
    pass(0.25f);
    opacity.push_back(blink->display().getOpacity());
  }
  // Half a second down and half a second up, sampled every quarter: half of 255 is cut to 127.
  EXPECT_THAT(opacity, ElementsAre(127, 0, 127, 255));
}

TEST_F(Effects, AMarkWaitsShowsAndFades) {
  // The reference keeps the node alive after its release, since its opacity is read once more
  // then.
  const engine::RefPtr<engine::Node> mark = &effects.playOnce(scene, "mark")->display();
  std::vector<int> opacity;
  // The limit of 20 ends the test if the mark is never released.
  while (mark->getParent() && opacity.size() < 20) {
    pass(0.25f);
    opacity.push_back(mark->isVisible() ? mark->getOpacity() : -1);
  }
  // Hidden for 500 ms, full for 1000, then fading for 500: the sample at 1.75 s is half way. The
  // last 0 comes from the step in which the mark was removed.
  EXPECT_THAT(opacity, ElementsAre(-1, 255, 255, 255, 255, 255, 127, 0, 0));
}

TEST_F(Effects, ARockFallsSlantwiseAndLands) {
  AniObj* rock = effects.newAniObj(scene, "rock");
  // This is where the rock lands, not where it starts, and it must be set before start works out
  // the way.
  rock->setPosition({200, 300});
  rock->start();
  // It starts 100 higher and 30 degrees off the vertical: 100 * tan 30 is 57.7, and 200 - 57.7 =
  // 142.3.
  EXPECT_NEAR(rock->display().getPositionX(), 142.3, 0.1);
  EXPECT_EQ(rock->display().getPositionY(), 400);

  pass(1);
  pass(0.1f);
  EXPECT_NEAR(engine::distance(rock->display().getPosition(), {200, 300}), 0, 0.01);
  EXPECT_EQ(frameOf(*rock), "b001.png");
  // After the fall of 1 s come two landing frames of 250 ms each, so at 1.6 s the rock is over.
  pass(0.5f);
  EXPECT_THAT(scene->getChildren(), IsEmpty());
}

TEST_F(Effects, ABoltFliesItsWayAndATextRises) {
  // A row of type move has no way of its own; without an AniMove nothing is made.
  EXPECT_EQ(effects.newAniObj(scene, "bolt"), nullptr);
  const AniMove way{.start = {0, 0}, .end = {100, 0}, .ms = 1000};
  AniObj* bolt = effects.newAniObj(scene, "bolt", true, false, -1, 0, true, &way);
  auto* coins = dynamic_cast<AniObj_FlyingFont*>(effects.newAniObj(scene, "coins"));
  ASSERT_NE(coins, nullptr);
  coins->setPosition({10, 10});
  bolt->start();
  coins->start();

  pass(0.5f);
  EXPECT_EQ(bolt->display().getPosition(), Point(50, 0));
  // The text rises 40 in 1000 ms, so half way it is 20 above its start at 10.
  EXPECT_EQ(coins->display().getPosition(), Point(10, 30));
  pass(0.5f);
  EXPECT_THAT(scene->getChildren(), IsEmpty());
}

TEST_F(Effects, ABarShowsItsShareAndEachHitRestartsItsFade) {
  engine::Sprite* fill = engine::Sprite::createWithFrame(engine::frameCache().find("a001.png"));
  CProgress* bar = CProgress::create(fill, engine::Sprite::create());
  scene->addChild(bar);
  // The share is cut out of a fill 100 wide and held between 0 and 1, so -1 shows nothing and 2
  // the full width.
  for (const auto& [fraction, width] : {std::pair{0.25f, 25}, {-1.0f, 0}, {2.0f, 100}}) {
    bar->changeProgress(fraction);
    EXPECT_EQ(fill->getTextureRect().size.width, width);
  }

  bar->addFadeOut(5);
  frame(4);
  // The second call must replace the first fade. Left running, that one would end a second later
  // and the opacity would be 0, not half, at the next check.
  bar->addFadeOut(5);
  frame(2.5f);
  EXPECT_NEAR(fill->getOpacity(), 127, 1);
  frame(2.5f);
  EXPECT_EQ(fill->getOpacity(), 0);
}

TEST_F(Effects, AFlashActionPeaksWithoutWrappingToBlack) {
  scene->runAction(Action_GrayFlash::create(4, 128, 256));
  scene->runAction(Action_LightFlash::create(4, 156, 256)->reverse());
  std::vector<std::pair<int, int>> levels;
  for (int second = 1; second <= 4; ++second) {
    frame(1);
    levels.emplace_back(scene->getColor().g, scene->getOpacity());
  }
  using ::testing::Pair;
  // Colour climbs from 128 towards 256 and back, opacity from 156 towards 256. At the peak both
  // have to stop at 255, because 256 in a byte would be 0. The way up mirrors the way down, so the
  // reversed action gives the same kind of curve.
  EXPECT_THAT(levels, ElementsAre(Pair(192, 206), Pair(255, 255), Pair(192, 206), Pair(128, 156)));
}

using Particles = support::BattleTest;

TEST_F(Particles, ABurstLeavesOneAFrameRisesAndIsGoneInItsEightyNinthStep) {
  ParticleSystem* coins = ParticleSystem::create(world.goldEmitter);
  world.worldNode->addChild(coins);
  const auto& flying = world.effectBatch->getChildren();
  coins->emitter(3);
  frame();
  ASSERT_THAT(flying, SizeIs(1));
  EXPECT_THAT(flying[0]->getPositionY(), ::testing::AllOf(::testing::Gt(13.3f), ::testing::Lt(18.4f)));

  // A new burst replaces what is left of the old one: two of the first three never leave, and one
  // more does in the second frame.
  coins->emitter(1);
  // This brings the count to 88 frames. The first coin goes in frame 89, and the second, which
  // left one frame later, in frame 90.
  play(87 * kFrame);
  EXPECT_THAT(flying, SizeIs(2));
  frame();
  EXPECT_THAT(flying, SizeIs(1));
  frame();
  EXPECT_TRUE(coins->isEmpty());
}

// The system must count as empty afterwards, or something that waits for the end of the burst
// would wait on nothing.
TEST_F(Particles, ABurstWithoutArtMakesNothing) {
  ParticleSystem* debris = ParticleSystem::create(world.destroyEmitter);
  world.worldNode->addChild(debris);
  debris->emitter(2);
  play(2 * kFrame);
  EXPECT_TRUE(debris->isEmpty());
}

}  // namespace
}  // namespace kesh
