/*
 * Tests the text field with its platform dialog, then the clipping layer and the grid arrangement
 * of a scroll view. A tap on a field makes a recorded platform call, and
 * native::setTextInputFieldResult plays the user's answer, which goes to whichever box opened the
 * dialog last. The layers are drawn into a batcher to read the clip in force, and the grid is
 * judged by the positions its cells end up with.
 */
#include <gmock/gmock.h>

#include "NativeEntry.h"
#include "Utils/ui/CCScrollViewExt.h"
#include "Utils/ui/CRectLayer.h"
#include "Utils/ui/CTextInputField.h"
#include "Utils/ui/TextInputDialog.h"
#include "support/EngineTest.h"

namespace {

using engine::Point;
using engine::Rect;
using testing::_;
using testing::ElementsAre;

// The fixture is its field's delegate and notes the events in order; a text change is noted as the
// bare text, so an empty entry means a change to nothing.
class TextField : public support::EngineTest, public CTextInputFieldDelegate {
 protected:
  TextField() {
    field->setAnchorPoint({0, 0});
    field->setPosition(100, 200);
    field->setDelegate(this);
    field->setPlaceHolder("Name");
    scene->addChild(field);
  }

  void textInputFieldEditingDidBegin(CTextInputField*) override { heard.push_back("began"); }
  void textInputFieldEditingDidEnd(CTextInputField*) override { heard.push_back("ended"); }
  void textInputFieldTextChanged(CTextInputField*, const std::string& text) override { heard.push_back(text); }
  void textInputFieldReturn(CTextInputField*) override { heard.push_back("return"); }

  std::string shown() const {
    std::string text;
    for (engine::Node* child : field->getChildren()) {
      // Only visible children count, so this tells the placeholder from the text. The cast to a
      // reference throws if a visible child is not a text, instead of skipping it.
      if (child->isVisible()) text += dynamic_cast<engine::TextNode&>(*child).getString();
    }
    return text;
  }

  CTextInputField* field = CTextInputField::create({300, 40}, engine::NineSliceSprite::create());
  std::vector<std::string> heard;
};

TEST_F(TextField, OpensTheDialogOverItselfInPixels) {
  engine::director().view().setDesignSize({960, 640});
  // The view scales by 1280 / 640 = 2, which makes 960 units 1920 pixels and leaves a 40 pixel bar
  // on either side. The field's left edge lands at 40 + 2 * 100 = 240. The dialog measures from
  // the top: (640 - 240) * 2 = 800. The size doubles to 600 by 80.
  engine::director().view().setFrameSize({2000, 1280});
  field->setContentSize({300, 40});
  field->setPosition(100, 200);
  field->setText("Ada");
  field->setFontSize(20);
  field->setReturnType(1);
  tap(*field);

  const auto is = [](auto value) { return engine::PlatformValue(value); };
  EXPECT_THAT(platform.callsOf("showTextInputFieldDialog").at(0).arguments,
              ElementsAre(is(std::string("Name")), is(std::string("Ada")), is(240), is(800), is(600), is(80), is(12),
                          is(7), is(4), is(1), is(-1)));
  // The field hides its own text while the dialog lies over it.
  EXPECT_EQ(shown(), "");
  EXPECT_EQ(field->getMaxLength(), 0) << "the field's own copy, although the dialog is told -1";
}

TEST_F(TextField, LeavesTheViewAloneForAKeyboardThatStopsBelowItsMargin) {
  // The field covers 200 to 240; it asks for room once a keyboard comes within 4 points of it.
  for (const float top : {195.0f, 196.0f}) {
    // Emptied for each pass, or the line logged for 195 would also answer for 196.
    log.clear();
    engine::KeyboardListener::broadcast(&engine::KeyboardListener::keyboardWillShow, {Rect(0, 0, 960, top), 0.25f});
    EXPECT_EQ(logged("needn't to adjust view layout."), top < 196) << top;
  }
}

TEST_F(TextField, ReportsEveryResultAndMasksAPasswordByCharacters) {
  field->setInputFlag(kInputFlagPassword);
  tap(*field);
  // The text has two characters but five bytes in UTF-8, so masking by bytes would show five dots.
  native::setTextInputFieldResult("é城");
  EXPECT_EQ(shown(), "●●");
  EXPECT_EQ(field->getText(), "é城");

  // No tap precedes this result, so there is a change, an end and a return but no second "began".
  // Empty text brings back the placeholder, which is not masked.
  native::setTextInputFieldResult("");
  EXPECT_EQ(shown(), "Name");
  EXPECT_THAT(heard, ElementsAre("began", "é城", "ended", "return", "", "ended", "return"));
}

TEST_F(TextField, DropsAResultThatComesAfterItIsGone) {
  tap(*field);
  field->removeFromParent();
  // A frame passes so that the engine is done with the removed field before the result arrives.
  frame();
  native::setTextInputFieldResult("late");
  EXPECT_THAT(heard, ElementsAre("began"));
}

TEST_F(TextField, SharesItsDialogWithTheEnginesEditBoxes) {
  // Sends the engine's edit boxes through the same dialog as the fields, so both kinds compete for
  // one result.
  engine::setTextDialogOpener(openEditBoxDialog);
  auto* box = engine::EditBox::create({100, 40}, nullptr);
  box->setPosition(700, 500);
  box->setMaxLength(12);
  scene->addChild(box);
  tap(*field);
  tap(*box);
  native::setTextInputFieldResult("Ada");

  // The length limit is the last argument; the box passes its 12 where a field without a limit
  // passes -1.
  EXPECT_EQ(platform.calls.back().arguments.back(), engine::PlatformValue(12));
  EXPECT_EQ(box->getText(), "Ada");
  EXPECT_EQ(field->getText(), "");
}

class Widgets : public support::EngineTest {};

/// Notes the clip that is in force when it is drawn.
struct ClipProbe : engine::Node {
  // The clip has to be read during drawing, since the layers set and restore it as the scene is
  // visited. Empty means that nothing clips.
  void draw(engine::Batcher& batcher) override { clip = batcher.scissor(); }

  std::optional<Rect> clip;
};

TEST_F(Widgets, ClippingLayersNestAndRestoreTheClipAround) {
  const auto add = [](engine::Node* parent, auto* child, Point at = {}) {
    child->setPosition(at);
    parent->addChild(child);
    return child;
  };
  auto* outer = add(scene, CRectLayer::create({100, 100}, true), {10, 10});
  auto* mirrored = add(outer, CRectLayer::create({100, 20}, true), {50, 0});
  // A mirrored layer must still give a clip of positive width. It covers x 60 to 160, the outer
  // layer ends at 110, and 50 remain.
  mirrored->setScaleX(-1);
  auto* inBoth = add(mirrored, engine::make<ClipProbe>());
  auto* afterInner = add(outer, engine::make<ClipProbe>());
  // It starts at x 210, well beyond the outer clip's right edge at 110, so the two do not overlap.
  auto* apart = add(outer, CRectLayer::create({30, 30}, true), {200, 0});
  auto* inApart = add(apart, engine::make<ClipProbe>());
  auto* afterOuter = add(scene, engine::make<ClipProbe>());

  engine::Batcher batcher;
  scene->visit(batcher);
  EXPECT_EQ(inBoth->clip, Rect(60, 10, 50, 20));
  EXPECT_EQ(afterInner->clip, Rect(10, 10, 100, 100));
  EXPECT_EQ(inApart->clip, Rect(10, 10, 100, 100)) << "a layer that misses the outer clip keeps to it";
  EXPECT_EQ(afterOuter->clip, std::nullopt);
}

TEST_F(Widgets, TheGridFillsRowsOrColumnsFromTheTopLeft) {
  auto* view = engine::ScrollView::create({200, 100});
  for (int i = 0; i < 7; ++i) {
    auto* cell = engine::Node::create();
    cell->setContentSize({40, 30});
    view->addChild(cell);
  }
  const auto arranged = [&](int columns, int direction) {
    // The cells are moved in place, so an arrangement stays until a later call replaces it.
    CCScrollViewExt::updateScrollView(view, columns, direction, {5, 10}, {2, 4});
    std::vector<Point> places;
    for (engine::Node* cell : view->getContainer()->getChildren()) places.push_back(cell->getPosition());
    return places;
  };

  // With a gap of 5 the columns start at 2 and 2 + 40 + 5 = 47. Three rows need 4 + 3 * 30 + 2 *
  // 10 + 4 = 118, and as y grows upwards the top row sits at 118 - 4 - 30 = 84.
  EXPECT_THAT(arranged(3, CCScrollViewExt::kByRows),
              ElementsAre(Point(2, 84), Point(47, 84), _, Point(2, 44), _, _, Point(2, 4)));
  EXPECT_EQ(view->getContentSize(), engine::Size(200, 118));

  const std::vector<Point> byColumns = arranged(3, CCScrollViewExt::kByColumns);
  // The fourth cell opens the second column. The content keeps the view's height of 100, so a
  // column starts at 100 - 4 - 30 = 66.
  EXPECT_THAT(byColumns, ElementsAre(Point(2, 66), Point(2, 26), _, Point(47, 66), _, _, Point(92, 66)));
  EXPECT_EQ(view->getContentSize(), engine::Size(200, 100));
  // Zero columns must change nothing: the cells still stand as the call before left them, although
  // the direction differs.
  EXPECT_EQ(arranged(0, CCScrollViewExt::kByRows), byColumns);
}

}  // namespace
