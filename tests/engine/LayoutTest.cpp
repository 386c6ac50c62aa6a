/*
 * Loads small layouts from XML and checks where their nodes stand, what reaches the owner, how
 * timelines run and end, and that a broken file binds nothing. `Form` acts as the owner of the
 * layout and as the listener to its animations, and notes what it is told. The fixture writes each
 * layout to a file and loads it for a screen area of 800 by 400.
 */
#include <gmock/gmock.h>

#include "support/EngineTest.h"

namespace {

using namespace engine;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Callbacks and ends of timelines go into one list, `heard`, so a test can check their order
// together. `members` holds plain pointers that keep no node alive.
class Form : public Node, public LayoutOwner, public AnimationDelegate {
 public:
  bool onAssignCCBMemberVariable(Ref*, std::string_view name, Node* node) override {
    members[std::string(name)] = node;
    return true;
  }
  ControlCallback onResolveCCBCCControlSelector(Ref*, std::string_view name) override {
    // The name is copied into the callback, which runs long after the view it came from may have
    // ended.
    return {this, [this, name = std::string(name)](Ref*, ControlEvent) { heard.push_back(name); }};
  }
  void completedAnimationSequenceNamed(std::string_view name) override {
    heard.emplace_back(name);
    // Takes the tree away from within the report that its own timeline has ended, the hardest
    // moment for the animation manager.
    if (name == "close") removeAllChildren();
  }

  std::map<std::string, Node*> members;
  std::vector<std::string> heard;
};

class Layouts : public support::EngineTest {
 protected:
  Layout load(std::string_view xml) {
    content.write("form.ccbi", xml);
    const Layout layout = loadLayout("form", form, {800, 400});
    form->addChild(layout.root);
    scene->addChild(form);
    return layout;
  }

  RefPtr<Form> form = make<Form>();
};

TEST_F(Layouts, PlaceNodesByTheParentsSizeAndBindThemToTheOwner) {
  addFrames({"button.png"}, {30, 30});
  addFont("a.fnt");
  load(R"(<layout><layer w="100%" h="50%">
            <button member="Ok" frame="button.png" x="100%-50" y="50%" w="80" tag="7" callback="onOk">
              <label member="Caption" font="a.fnt" size="10" text="Go on" x="50%" color="#ff0000"/>
            </button>
          </layer></layout>)");
  // The layer is 800 by 200, so the button's middle is at 800 - 50 = 750 and 100. Half of 80 by 30
  // taken off gives 710 and 85.
  EXPECT_EQ(form->members.at("Ok")->worldBoundingBox(), Rect(710, 85, 80, 30));
  EXPECT_EQ(form->members.at("Ok")->getTag(), 7);
  // Relative to the button: the middle is at half of 80, and the label is 25 by 10, so its corner
  // is at 40 - 12.5 and 0 - 5.
  EXPECT_EQ(form->members.at("Caption")->boundingBox(), Rect(27.5, -5, 25, 10));
  EXPECT_EQ(form->members.at("Caption")->getColor(), kRed);

  tap(*form->members.at("Ok"));
  EXPECT_THAT(form->heard, ElementsAre("onOk"));
  EXPECT_THAT(complaints, IsEmpty());
}

TEST_F(Layouts, TimelinesStartOnLoadReportTheirEndAndBearTheLossOfTheirTree) {
  const RefPtr<AnimationManager> animations = load(R"(<layout autoplay="open">
      <layer name="Root" w="100" h="100"><node member="Dot"/></layer>
      <timeline name="open" duration="1"><track node="Dot" property="position">
        <key time="0" value="10,0"/><key time="1" value="50%,20"/></track></timeline>
      <timeline name="close" duration="0.5"><track node="Root" property="opacity">
        <key time="0" value="255"/><key time="0.5" value="0"/></track></timeline>
    </layout>)")
                                                  .animations;
  animations->setDelegate(form);
  // The first key holds before any frame has run, as the timeline starts on loading.
  EXPECT_EQ(form->members.at("Dot")->getPosition(), Point(10, 0));
  frame(0.5f);
  // Halfway from 10 to 50, which is 50% of the root's width of 100, and from 0 to 20.
  EXPECT_EQ(form->members.at("Dot")->getPosition(), Point(30, 10));
  EXPECT_EQ(animations->getRunningTimeline(), "open");
  frame(0.5f);
  EXPECT_EQ(animations->getRunningTimeline(), "");

  animations->runTimeline("open");
  // Replaces "open" before it ends, so that run of "open" is never reported.
  animations->runTimeline("close");
  play(2);
  // The tree is gone by now. Running a timeline must do no harm, and its end is not reported
  // either.
  animations->runTimeline("open");
  play(2);
  EXPECT_THAT(form->heard, ElementsAre("open", "close"));
}

TEST_F(Layouts, ABrokenFileIsLoggedByNameAndBindsNothing) {
  // Most of these have a sound node A ahead of the mistake, so binding nodes while the file is
  // still being read would show up in `members`.
  for (const char* xml : {
           "",
           "<layout/>",
           "<layout><node member='A'>",
           "<layout><node member='A'><wobble/></node></layout>",
           "<layout><node member='A' x='nan'/></layout>",
           "<layout><node member='A'/><node/></layout>",
           "<layout><node member='A'/><timeline><track node='B' property='scale'><key/></track></timeline></layout>",
       }) {
    // Cleared for each file, so that the check below demands exactly one complaint from each.
    complaints.clear();
    EXPECT_EQ(load(xml).root, nullptr) << xml;
    EXPECT_THAT(complaints, ElementsAre(HasSubstr("form.ccbi"))) << xml;
    EXPECT_THAT(form->members, IsEmpty()) << xml;
  }
}

}  // namespace
