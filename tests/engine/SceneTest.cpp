/*
 * Plays short scenes frame by frame and checks when nodes die, how they are placed and drawn, and
 * how actions and timers use up time. Probes write what happens to them into a journal owned by
 * the test, so the order of its entries is the result. The Counter nodes of the timing tests keep
 * the length or number of their ticks in the same way. Scheduler settings last from call to call,
 * so the order in which a test changes them matters.
 */
#include <gmock/gmock.h>

#include "support/EngineTest.h"

namespace {

using namespace engine;
using namespace engine::actions;
using ::testing::ElementsAre;

using Lifetime = support::EngineTest;
using Nodes = support::EngineTest;
using Time = support::EngineTest;

/// Tells of its life in a journal.
class Probe : public Node {
 public:
  Probe(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}
  ~Probe() override { note("died"); }

  // The base call lets the children enter first, which is why a child finds its parent not yet
  // running and notes "entered early". The parent is read without a check, so a Probe must be
  // added to a node.
  void onEnter() override {
    Node::onEnter();
    note(getParent()->isRunning() ? "entered" : "entered early");
  }
  void draw(Batcher&) override { journal_.push_back(name_); }
  void tick(float) { note("ticked"); }
  // The note after the removal still reads name_, so it relies on the node staying alive until its
  // own timer has returned.
  void leave(float) {
    removeFromParent();
    note("carried on");
  }

 private:
  void note(const std::string& what) { journal_.push_back(name_ + ' ' + what); }

  std::string name_;
  std::vector<std::string>& journal_;
};

TEST_F(Lifetime, AnObjectDiesAtTheEndOfTheFrameUnlessHeld) {
  // Probes write to the journal from their destructors, so it is declared before the pointer that
  // holds one and outlives it.
  std::vector<std::string> journal;
  make<Probe>("loose", journal);
  RefPtr<Probe> held = make<Probe>("held", journal);
  frame();
  EXPECT_THAT(journal, ElementsAre("loose died"));
  // No frame runs between this and the check: letting go of the last reference ends the object at
  // once.
  held.reset();
  EXPECT_EQ(journal.back(), "held died");
}

TEST_F(Lifetime, ANodeThatRemovesItselfInItsTimerCarriesOn) {
  std::vector<std::string> journal;
  auto* probe = make<Probe>("form", journal);
  probe->schedule(&Probe::leave, 0.1f);
  // Both timers fall due together. "form ticked" is missing below, so the removal in the first
  // timer silences the second within the same step.
  probe->schedule(&Probe::tick, 0.1f);
  scene->addChild(probe);
  play(1);
  EXPECT_THAT(journal, ElementsAre("form entered", "form carried on", "form died"));
}

TEST_F(Lifetime, RemovalWithoutCleanUpPausesAndLeaksNothing) {
  const int before = Ref::liveCount();
  RefPtr<Node> node = Node::create();
  node->runAction(repeatForever(moveBy(1, {60, 0})));
  scene->addChild(node);
  play(0.5f);
  node->removeFromParent(false);
  // The second removal finds no parent and must change nothing.
  node->removeFromParent(false);
  play(5);
  scene->addChild(node);
  play(1);
  // The action covers 60 a second: 30 in the first half second, nothing in the five seconds
  // outside the scene and 60 in the last one.
  EXPECT_NEAR(node->getPositionX(), 90, 0.01f);

  // The endless action is still attached after a removal without clean-up, so it has to go
  // together with the node for the count to return to its start.
  node->removeFromParent(false);
  node.reset();
  frame();
  EXPECT_EQ(Ref::liveCount(), before);
}

TEST_F(Lifetime, AChildOutlivesItsSceneAndJoinsTheNext) {
  const RefPtr<Node> world = Node::create();
  world->addChild(Node::create());
  world->runAction(delay(10));
  scene->addChild(world);
  scene = Scene::create();
  director().runScene(scene);
  // The old scene runs on until the next frame makes the change. That frame takes the parent and
  // the action from the world, while the RefPtr keeps it and its child for the new scene.
  EXPECT_TRUE(world->isRunning());

  frame();
  EXPECT_EQ(world->getParent(), nullptr);
  EXPECT_EQ(world->numberOfRunningActions(), 0);
  scene->addChild(world);
  EXPECT_TRUE(world->getChildren().at(0)->isRunning());
}

TEST_F(Lifetime, ObserversMayLeaveDuringAPost) {
  Ref first;
  Ref second;
  int heard = 0;
  // The first observer removes the second while the post is under way, so the 10 is not added and
  // the count ends at 1 instead of 11.
  notificationCenter().addObserver("news", {&first, [&] { ++heard, notificationCenter().removeObserver(&second); }});
  notificationCenter().addObserver("news", {&second, [&] { heard += 10; }});
  notificationCenter().post("other");
  notificationCenter().post("news");
  // The callback refers to locals of this test and must not stay registered after they are gone.
  notificationCenter().removeObserver(&first);
  EXPECT_EQ(heard, 1);
}

TEST_F(Nodes, DrawByDepthWithTiesInOrderOfAddingAndChildrenEnterFirst) {
  std::vector<std::string> journal;
  auto* parent = make<Probe>("parent", journal);
  std::vector<Node*> children;
  for (const auto& [name, z] : {std::pair("a", 1), {"b", -1}, {"c", 1}, {"d", 0}}) {
    parent->addChild(children.emplace_back(make<Probe>(name, journal)), z);
  }
  scene->addChild(parent);
  EXPECT_EQ(journal.front(), "a entered early");
  EXPECT_EQ(journal.back(), "parent entered");

  Batcher batcher;
  journal.clear();
  scene->visit(batcher);
  // A negative depth comes before the parent, the others after it: b (-1), parent, d (0), then a
  // and c, which share 1.
  EXPECT_THAT(journal, ElementsAre("b", "parent", "d", "a", "c"));

  // d gets the new depth before b, yet b is drawn before d: ties go by the order of adding, not by
  // the order of the changes.
  children[3]->setZOrder(1);
  children[1]->setZOrder(1);
  journal.clear();
  scene->visit(batcher);
  EXPECT_THAT(journal, ElementsAre("parent", "a", "b", "c", "d"));
  // The probes note their death in the local journal, so they have to die while it exists.
  scene->removeAllChildren();
  frame();
}

TEST_F(Nodes, PlaceThemselvesByAnchorScaleAndClockwiseRotation) {
  Sprite* sprite = Sprite::createWithFrame(addFrames({"a.png"}, {40, 20}));
  sprite->setPosition(100, 100);
  sprite->setScale(2);
  // 40 by 20 at scale 2 is 80 by 40 around the position: 100 - 40 = 60 and 100 - 20 = 80. The far
  // corner (140, 120) still counts as inside.
  EXPECT_EQ(sprite->boundingBox(), Rect(60, 80, 80, 40));
  EXPECT_TRUE(sprite->containsWorldPoint({140, 120}));

  // The angle is kept as given but turns like 90. The middle of the right edge, 20 from the centre
  // and 40 when scaled, swings clockwise to straight below it, at (100, 60).
  sprite->setRotation(450);
  EXPECT_EQ(sprite->getRotation(), 450);
  EXPECT_LT(distance(sprite->convertToWorldSpace({40, 10}), {100, 60}), 0.001f);

  // A scale of 0 cannot be undone to get from world to local coordinates, so not even the centre
  // is inside.
  sprite->setScale(0);
  EXPECT_FALSE(sprite->containsWorldPoint({100, 100}));

  Layer* layer = Layer::create();
  layer->setPosition(10, 20);
  EXPECT_EQ(layer->boundingBox(), Rect(10, 20, 960, 640));
}

TEST_F(Nodes, ANineSliceKeepsItsThreeSizesApart) {
  NineSliceSprite* bar = NineSliceSprite::create(addFrames({"bar.png"}, {20, 10}));
  bar->setPreferredSize({200, 10});
  bar->setContentSize({50, 10});
  EXPECT_EQ(bar->getPreferredSize(), Size(200, 10));
  EXPECT_EQ(bar->getOriginalSize(), Size(20, 10));

  // A new frame replaces the preferred and the content size alike with its own.
  bar->setFrame(addFrames({"other.png"}, {30, 12}));
  EXPECT_EQ(bar->getPreferredSize(), Size(30, 12));
  EXPECT_EQ(bar->getContentSize(), Size(30, 12));
}

TEST_F(Nodes, BitmapLabelsBreakShrinkAndBearBadText) {
  addFont("Font/a.fnt");
  const struct {
    const char* text;
    float wrap;
    Size fit;
    Size size;
  } cases[] = {
      {"abc\nd", 0, {}, {30, 40}},           {"aa bb cc", 55, {}, {50, 40}},     {"abcdefg", 30, {}, {30, 60}},
      {"\xC3\xA9\xFF\xC3", 0, {}, {30, 20}}, {"abcdefgh", 0, {40, 0}, {40, 10}}, {"", 0, {}, {0, 20}},
  };
  for (const auto& [text, wrap, fit, size] : cases) {
    BitmapLabel* label = BitmapLabel::create(text, "Font/a.fnt", wrap);
    label->setFitSize(fit);
    EXPECT_EQ(label->getContentSize(), size) << text;
    EXPECT_EQ(label->getString(), text);
  }
}

TEST_F(Time, AHeldActionIsDoneAfterItsEndAndRunsAgain) {
  SpriteFrame* first = addFrames({"1.png", "2.png"});
  Sprite* sprite = Sprite::create();
  scene->addChild(sprite);
  // Three entries of 0.1 s make 0.3 s. The null one changes nothing on the sprite, so 2.png is
  // still shown at the end.
  const RefPtr<Action> swing = animate({first, frameCache().find("2.png"), nullptr}, 0.1f);

  for (int round = 0; round < 2; ++round) {
    sprite->runAction(swing);
    frame(0.05f);
    EXPECT_EQ(sprite->getFrame(), first);
    EXPECT_FALSE(swing->isDone());
    frame(0.3f);
    EXPECT_TRUE(swing->isDone());
    EXPECT_EQ(sprite->getFrame()->getName(), "2.png");
    EXPECT_EQ(sprite->numberOfRunningActions(), 0);
  }
}

TEST_F(Time, ASequencePassesLeftOverTimeOnAndEndsWhenItsCallbackStopsIt) {
  const RefPtr<Node> node = Node::create();
  scene->addChild(node);
  node->setOpacity(10);
  // Of the first second the delay takes 0.5, so the spawn gets the other 0.5: half of 100 takes x
  // from 5 to 55, and a quarter of the fade leaves 255 * 0.75, cut to 191. The fade starts from
  // full opacity, not from the 10 set above. Removing the node in the callback stops the sequence,
  // or the last moveTo would put it at (0, 0).
  node->runAction(sequence({moveTo(0, {5, 5}), delay(0.5f), spawn({moveBy(1, {100, 0}), fadeOut(2)}),
                            call([&] { node->removeFromParent(); }), moveTo(0, {})}));
  frame(1);
  EXPECT_EQ(node->getPosition(), Point(55, 5));
  EXPECT_EQ(node->getOpacity(), 191);
  frame(5);
  EXPECT_EQ(node->getPosition(), Point(105, 5));
  EXPECT_EQ(node->getParent(), nullptr);
}

TEST_F(Time, AnEndlessActionIsNeverDoneEvenWhenItTakesNoTime) {
  Node* node = Node::create();
  scene->addChild(node);
  // A loop of no length never uses up the frame's time, so the update must leave it by itself. The
  // finite action beside it makes its three turns in 0.75 s.
  const RefPtr<Action> endless = node->runAction(repeatForever(delay(0)));
  node->runAction(repeat(rotateBy(0.25f, 90), 3));
  frame(1);
  EXPECT_FALSE(endless->isDone());
  EXPECT_EQ(node->getRotation(), 270);
  EXPECT_EQ(node->numberOfRunningActions(), 1);
}

// Four steps of a frame are not one step of four frames: an action that ends within the frame reports it to the
// timers of that frame's later steps.
TEST_F(Time, StepsPerUpdateRunTheFrameThatManyTimesOverInFullSteps) {
  struct Counter : Node {
    void tick(float seconds) {
      ticks.push_back(seconds);
      if (watched && watched->isDone() && doneAt < 0) doneAt = static_cast<int>(ticks.size());
    }
    std::vector<float> ticks;
    Action* watched = nullptr;
    int doneAt = -1;
  };
  const RefPtr<Counter> counter = make<Counter>();
  scene->addChild(counter);
  counter->schedule(&Counter::tick, 0);
  // The move lasts two steps. doneAt is 2 because actions advance before the timers of the same
  // step; the other way round the third tick would be the first to see it.
  const RefPtr<Action> move = moveBy(2 * kFrame, {10, 0});
  counter->runAction(move);
  counter->watched = move.get();

  scheduler().setStepsPerUpdate(4);
  frame();
  // Zero is taken as one step, as the last check shows.
  scheduler().setStepsPerUpdate(0);
  frame();
  EXPECT_THAT(counter->ticks, ElementsAre(kFrame, kFrame, kFrame, kFrame, kFrame));
  EXPECT_EQ(counter->doneAt, 2);
  EXPECT_EQ(counter->getPosition(), Point(10, 0));
  EXPECT_EQ(scheduler().getStepsPerUpdate(), 1);
}

// Fixed steps make the same game of any frames: a frame runs the whole steps that it holds, at any speed, and an
// absence runs its steps in the update that learns of it. Without them a frame is one step again, of its own length.
TEST_F(Time, FixedStepsRunTheWholeStepsThatTheFramesHoldAndCarryTheRest) {
  struct Counter : Node {
    void tick(float seconds) {
      ticks.push_back(seconds);
      // The size check makes this happen once. The 3 steps owed run in the same update as the 2
      // that 1/30 s holds, hence 5.
      if (ticks.size() == 1) scheduler().catchUp(3 * kFrame);
    }
    std::vector<float> ticks;
  };
  const RefPtr<Counter> counter = make<Counter>();
  scene->addChild(counter);
  counter->schedule(&Counter::tick, 0);
  const RefPtr<Action> move = moveBy(1, {60, 0});
  counter->runAction(move);

  scheduler().setFixedStep(kFrame);
  // 1/144 s is about 0.42 of a step, so the sum goes 0.42, 0.83, 1.25 and only the third short
  // frame runs one.
  const std::pair<float, int> frames[] = {{1.0f / 30, 5}, {1.0f / 144, 0}, {1.0f / 144, 0}, {1.0f / 144, 1}};
  std::size_t ticks = 0;
  for (const auto& [seconds, steps] : frames) {
    frame(seconds);
    EXPECT_EQ(counter->ticks.size() - ticks, static_cast<std::size_t>(steps)) << "a frame of " << seconds << " s";
    ticks = counter->ticks.size();
  }
  for (int i = 0; i < 144 - 3; ++i) frame(1.0f / 144);
  scheduler().setStepsPerUpdate(4);
  for (int i = 0; i < 12; ++i) frame(1.0f / 50);
  scheduler().setStepsPerUpdate(1);
  // A second of 1/144 s is 60 steps; twelve frames of 1/50 s at four times the speed hold 57 and a part.
  EXPECT_EQ(counter->ticks.size(), 5u + 60 + 57);
  EXPECT_EQ(std::ranges::count(counter->ticks, kFrame), static_cast<int>(counter->ticks.size()));
  EXPECT_FLOAT_EQ(counter->getPosition().x, 60);

  // 0.6 of a step is left over from above. This half makes 1.1 and runs one step; the next brings
  // the rest back to 0.6, which is dropped when the fixed step is turned off.
  frame(kFrame / 2);
  EXPECT_EQ(counter->ticks.size(), 5u + 60 + 57 + 1);
  frame(kFrame / 2);
  scheduler().setFixedStep(0);
  frame(kFrame / 4);
  EXPECT_EQ(counter->ticks.size(), 5u + 60 + 57 + 2);
  EXPECT_EQ(counter->ticks.back(), kFrame / 4);
}

// With a most, an update runs no more steps than that, and an absence comes back over the updates that follow, among
// their own steps. It is as long as it lasted: neither the speed nor the time scale stretches it.
TEST_F(Time, AnAbsenceIsCaughtUpOnInTheUpdatesThatFollowAFewStepsEach) {
  struct Counter : Node {
    void tick(float) { ++ticks; }
    int ticks = 0;
  };
  const RefPtr<Counter> counter = make<Counter>();
  scene->addChild(counter);
  counter->schedule(&Counter::tick, 0);
  std::vector<int> steps;
  const auto run = [&](float seconds) {
    const int before = counter->ticks;
    frame(seconds);
    steps.push_back(counter->ticks - before);
  };

  scheduler().setFixedStep(kFrame, 10);
  scheduler().setStepsPerUpdate(4);
  scheduler().catchUp(0.5);
  for (int i = 0; i < 6; ++i) run(kFrame);
  // 30 steps owed and 6 * 4 of the frames' own make 54: five full updates of 10 and a last one of
  // 4.
  EXPECT_THAT(steps, ElementsAre(10, 10, 10, 10, 10, 4)) << "30 steps owed, and 4 for each frame";

  steps.clear();
  scheduler().setStepsPerUpdate(1);
  scheduler().setTimeScale(3);
  // One second is 60 steps, not 180, in spite of the time scale. The frames of length 0 add none
  // of their own, so what runs is the debt alone.
  scheduler().catchUp(1);
  run(0);
  scheduler().setFixedStep(kFrame, 40);
  run(0);
  run(0);
  scheduler().setFixedStep(kFrame);
  run(0);
  EXPECT_THAT(steps, ElementsAre(10, 40, 10, 0)) << "a second owed; the same length keeps it under another most";

  scheduler().setTimeScale(1);
  scheduler().catchUp(1);
  run(0);
  scheduler().setFixedStep(0);
  run(kFrame);
  scheduler().setFixedStep(kFrame, 10);
  run(kFrame);
  EXPECT_THAT(steps, ElementsAre(10, 40, 10, 0, 60, 1, 1)) << "without a most it is all at once; without steps gone";
}

TEST_F(Time, ATimerWaitsForTheSceneIsNotRestartedAndFollowsTheTimeScale) {
  struct Counter : Node {
    void tick(float seconds) { ticks.push_back(seconds); }
    std::vector<float> ticks;
  };
  const RefPtr<Counter> counter = make<Counter>();
  counter->schedule(&Counter::tick, 1);
  frame(5);
  scene->addChild(counter);
  frame(0.5f);
  // Scheduling again keeps the half second already waited, so the next frame completes the first
  // tick.
  counter->schedule(&Counter::tick, 1);
  frame(0.5f);
  scheduler().setTimeScale(4);
  frame(0.5f);
  scheduler().setTimeScale(1);

  director().stopAnimation();
  frame(10);
  director().startAnimation();
  frame(10);
  // The 5 s outside the scene do not count. Half a second at scale 4 gives one tick of 2, not two
  // of 1. Neither the frame while stopped nor the first one after the start brings another.
  EXPECT_THAT(counter->ticks, ElementsAre(1, 2));
}

}  // namespace
