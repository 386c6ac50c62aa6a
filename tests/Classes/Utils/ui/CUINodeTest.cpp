/*
 * Opens small forms and rows built from layouts in a temporary content folder and checks who gets
 * a touch. A form claims a band of touch priorities when it enters the scene, its controls are
 * numbered downwards inside that band, and lower numbers are served first. The same Sample class
 * plays both the form and the table row, so one set of bindings covers both layouts. The remaining
 * tests cover refused layouts, the row table and the filter that tells a tap from a drag.
 */
#include "Utils/ui/CUINode.h"

#include <gmock/gmock.h>

#include "form/DragFilter.h"
#include "form/RowTable.h"
#include "support/EngineTest.h"

namespace {

using engine::ControlButton;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

/// A form of "form.ccbi", or a row of "row.ccbi".
class Sample : public CUINode {
 public:
  using CUINode::init;
  // Only the modal route is used for forms; a row goes through addLayout because it is part of the
  // form that shows it. A false result makes engine::create return null.
  bool init(const std::string& layout) { return layout == "row" ? addLayout(layout) : addModalLayout(layout); }

  bool onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) override {
    // Button1 is bound ahead of in() because both layouts have it, while Button2 and Host occur in
    // form.ccbi alone.
    return MemberBinder(name, node)
        .bind("Button1", buttons[0])
        .in({"form.ccbi"})
        .bind("Button2", buttons[1])
        .bind("Host", host)
        .bound();
  }

  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) override {
    // Only "press" resolves. Button2 of the form asks for "unknown", so a tap on it leaves the
    // pressed list as it was.
    return CallbackResolver(this, name).on("press", &Sample::press).resolved();
  }

  void press(ControlButton* sender) { pressed.push_back(sender->getName()); }

  std::array<ControlButton*, 2> buttons{};
  engine::Layer* host = nullptr;
  std::vector<std::string> pressed;
};

class Forms : public support::EngineTest {
 protected:
  Forms() {
    addFrames({"face.png"});
    // Both buttons sit at x 350, to the right of the 200 wide Host, so they stay clear of a table
    // placed there.
    content.write("ccb/form.ccbi", R"(<layout><layer w="400" h="400">
        <button member="Button1" frame="face.png" x="350" y="50" callback="press"/>
        <button member="Button2" frame="face.png" x="350" y="150" callback="unknown"/>
        <layer member="Host" w="200" h="200"/></layer></layout>)");
    content.write("ccb/row.ccbi", R"(<layout><layer w="200" h="50">
        <button member="Button1" frame="face.png" x="170" y="25" callback="press"/></layer></layout>)");
  }

  // The scene holds the form from here on; do not use the pointer after removeFromParent.
  Sample* open() {
    auto* form = engine::create<Sample>("form");
    scene->addChild(form);
    return form;
  }

  /// Ten rows, four of them in view.
  RowTable* addTable(Sample& form) {
    return RowTable::addTo(*form.host, {.size = {200, 50},
                                        .count = [] { return 10; },
                                        .make = [](RowTable&, int) { return engine::create<Sample>("row"); },
                                        .touched = [this](CUINode&, int position) { touched.push_back(position); }});
  }

  std::vector<int> touched;
};

TEST_F(Forms, EachTakesTheBandBelowTheOpenOnes) {
  Sample* first = open();
  Sample* second = open();
  Sample* third = open();
  EXPECT_EQ(first->getTouchPriority(), 0);
  // Bands are 10000 apart, and the buttons of the second form count down from its own number:
  // -10001, then -10002.
  EXPECT_EQ(second->getTouchPriority(), -10000);
  EXPECT_EQ(second->buttons[0]->getTouchPriority(), -10001);
  EXPECT_EQ(second->buttons[1]->getTouchPriority(), -10002);

  second->removeFromParent();
  Sample* fourth = open();
  // The third form still holds -20000, so the new one goes below it to -30000 instead of filling
  // the gap at -10000. Once both have left, only the first remains and -10000 is given out again.
  EXPECT_EQ(fourth->getTouchPriority(), -30000);
  third->removeFromParent();
  fourth->removeFromParent();
  EXPECT_EQ(open()->getTouchPriority(), -10000);
}

TEST_F(Forms, TheNewestCoversTheOthersWhileItIsVisible) {
  Sample* below = open();
  Sample* above = open();
  above->setPosition(0, 10);
  // With its own button hidden, only the body of the upper form is left to stop the tap.
  above->buttons[0]->setVisible(false);
  tap(*below->buttons[0]);
  EXPECT_THAT(below->pressed, ElementsAre());

  above->setVisible(false);
  tap(*below->buttons[0]);
  tap(*below->buttons[1]);
  EXPECT_THAT(below->pressed, ElementsAre("Button1"));
}

TEST_F(Forms, AnInnerFormTakesABandOnlyWhenItComesLater) {
  auto* outer = engine::create<Sample>("form");
  auto* early = engine::create<Sample>("form");
  outer->addChild(early);
  scene->addChild(outer);
  // This form was already inside the outer one when that entered the scene, so it is numbered
  // within the outer band and gets no 10000 step of its own.
  EXPECT_EQ(early->getTouchPriority(), -4);

  auto* loose = ControlButton::create();
  auto* wrapped = ControlButton::create();
  auto* container = engine::Node::create();
  container->addChild(wrapped);
  outer->addChild(loose);
  outer->addChild(container);
  // Joining an open form directly, a bare button keeps 0; inside a plain node it is given a number
  // from the form's band.
  EXPECT_EQ(loose->getTouchPriority(), 0);
  EXPECT_EQ(wrapped->getTouchPriority(), -9);

  auto* late = engine::create<Sample>("form");
  outer->addChild(late);
  // The outer form is already open by now, so this one counts as newly opened and takes the next
  // band.
  EXPECT_EQ(late->getTouchPriority(), -10000);
}

TEST_F(Forms, AMissingLayoutIsReportedAndEndsTheGame) {
  EXPECT_EQ(engine::create<Sample>("absent"), nullptr);
  EXPECT_THAT(complaints, ElementsAre(HasSubstr("ccb/absent")));
  EXPECT_EQ(engine::director().fault(), "the content cannot be used: the layout ccb/absent.ccbi is not there");
}

TEST_F(Forms, ALayoutWithAMemberOfAnotherTypeEndsTheGame) {
  // Button1 is a plain node here, while the form binds it as a ControlButton, and that mismatch
  // alone has to refuse the whole layout.
  content.write("ccb/odd.ccbi", R"(<layout><layer><node member="Button1"/><node member="Other"/></layer></layout>)");
  EXPECT_EQ(engine::create<Sample>("odd"), nullptr);
  EXPECT_THAT(complaints, Contains(HasSubstr("onAssignCCBMemberVariable")));
  EXPECT_THAT(complaints, Contains(HasSubstr("member of odd.ccbi \"Button1\"")));
  EXPECT_THAT(engine::director().fault(), HasSubstr("ccb/odd.ccbi"));
}

TEST_F(Forms, ATableReadsFromTheTopAndItsRowsTakeTouchesWheneverItWasAdded) {
  // The table joins its form either before or after the form enters the scene, and its rows must
  // be reachable in both orders.
  for (const bool formIsOpen : {false, true}) {
    SCOPED_TRACE(formIsOpen);
    touched.clear();
    auto* form = formIsOpen ? open() : engine::create<Sample>("form");
    RowTable* table = addTable(*form);
    if (!formIsOpen) scene->addChild(form);

    // The host is 200 high and a row 50, so the top row spans 150 to 200 with its centre at 175.
    tap({50, 175});
    EXPECT_EQ(table->rowCenterY(0), 175);
    // Offset zero shows the lower end of the content, which puts row 9 at the bottom with its
    // centre at 25.
    table->setContentOffset({0, 0});
    tap({50, 25});
    EXPECT_THAT(touched, ElementsAre(0, 9));

    auto* last = dynamic_cast<Sample*>(table->rowAt(9));
    tap(*last->buttons[0]);
    EXPECT_THAT(last->pressed, ElementsAre("Button1"));
    // Rows exist only around the visible part: row 0 has been scrolled away and has no node any
    // more.
    EXPECT_EQ(table->rowAt(0), nullptr);
  }
}

TEST_F(Forms, AReleaseIsATapUntilTheListHasMovedMoreThanTenPoints) {
  auto* list = engine::ScrollView::create({100, 100});
  list->setDirection(engine::ScrollDirection::Horizontal);
  DragFilter filter;
  list->setDelegate(&filter);
  const auto tapsAfterMoving = [&](float distance) {
    const engine::Point start = list->getContentOffset();
    EXPECT_FALSE(filter.isTap(engine::TouchDown, *list));
    list->setContentOffset(start - engine::Point(distance, 0));
    // The list returns to one point from its start before the release, so the filter has to
    // remember the furthest movement, not compare the end points.
    list->setContentOffset(start - engine::Point(1, 0));
    return filter.isTap(engine::TouchUpInside, *list);
  };
  EXPECT_FALSE(tapsAfterMoving(11));
  // This gesture starts one point from where the first did. It passes only if TouchDown renews the
  // reference point: measured from the old one, the movement would be 11.
  EXPECT_TRUE(tapsAfterMoving(10));
}

}  // namespace
