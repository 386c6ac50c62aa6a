/*
 * Sends touches through the dispatcher to layers, buttons, menus, edit boxes and tables and
 * compares what they report, in order. Listeners write their names to the fixture's journal and
 * buttons their event numbers to its events. The Table fixture is data source and delegate of its
 * own table, so its counters show how the view asks for cells and tells of touches.
 */
#include <gmock/gmock.h>

#include "support/EngineTest.h"

namespace {

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Touching : public support::EngineTest {
 protected:
  enum class Kind { Claims, Swallows, Standard };

  class Listener : public Layer {
   public:
    Listener(std::string name, Kind kind, std::vector<std::string>& journal)
        : name_(std::move(name)), kind_(kind), journal_(journal) {}

    // Standard listeners keep the registration of the base class. The others register as targeted
    // ones, with the swallow flag set only for Swallows.
    void registerWithTouchDispatcher() override {
      if (kind_ == Kind::Standard) return Layer::registerWithTouchDispatcher();
      touchDispatcher().addTargeted(this, getTouchPriority(), kind_ == Kind::Swallows);
    }
    bool ccTouchBegan(Touch*) override {
      journal_.push_back(name_);
      // The name is noted before the layer leaves, and the touch is claimed even so.
      if (leavesAtOnce) removeFromParent();
      return true;
    }
    void ccTouchesBegan(Touches) override { journal_.push_back(name_); }
    void ccTouchesEnded(Touches) override { journal_.push_back(name_ + " ended"); }

    bool leavesAtOnce = false;

   private:
    std::string name_;
    Kind kind_;
    std::vector<std::string>& journal_;
  };

  Listener* addListener(const std::string& name, Kind kind, int priority) {
    auto* listener = make<Listener>(name, kind, journal);
    listener->setTouchPriority(priority);
    listener->setTouchEnabled(true);
    scene->addChild(listener);
    return listener;
  }

  /// 100 by 100, around (200, 200).
  ControlButton* addButton(Node& parent) {
    ControlButton* button = ControlButton::create();
    button->setPreferredSize({100, 100});
    button->setPosition(200, 200);
    // The mask has all bits set, so every kind of event is recorded.
    button->addCallback(~0u, [this](Ref*, ControlEvent event) { events.push_back(event); });
    parent.addChild(button);
    return button;
  }

  std::vector<std::string> journal;
  std::vector<unsigned> events;
};

TEST_F(Touching, TargetedHandlersComeFirstByPriorityThenByRegistration) {
  addListener("standard", Kind::Standard, -100);
  Listener* moved = addListener("moved", Kind::Claims, 9);
  addListener("late", Kind::Claims, 5)->setVisible(false);
  addListener("early", Kind::Claims, -5);
  moved->setTouchPriority(5);
  tap({1, 1});
  // The standard listener comes last in spite of its priority of -100. Moving from 9 to 5 ties
  // with "late" and counts as a new registration, so "moved" goes behind it although it was added
  // first. The hidden "late" still hears the touch, as visibility does not matter here.
  EXPECT_THAT(journal, ElementsAre("early", "late", "moved", "standard", "standard ended"));
}

TEST_F(Touching, ASwallowedTouchStaysSwallowedWhenItsHandlerLeaves) {
  addListener("standard", Kind::Standard, 0);
  addListener("behind", Kind::Claims, 1);
  addListener("form", Kind::Swallows, 0)->leavesAtOnce = true;
  // After this frame the scene alone holds the layers, so the removal inside the handler drops the
  // last lasting reference to "form".
  frame();
  tap({1, 1});
  EXPECT_THAT(journal, ElementsAre("form"));
}

TEST_F(Touching, AButtonReportsTheWholeGestureAndTheHeldMark) {
  const ControlButton* button = addButton(*scene);
  touch(TouchPhase::Began, {200, 200});
  EXPECT_TRUE(ControlButton::isAnyHeld());
  // The button covers 150 to 250 both ways, so this corner is still inside and the next point, one
  // further, is outside. Each of the four touches brings one event, the tap two more.
  touch(TouchPhase::Moved, {250, 250});
  touch(TouchPhase::Moved, {251, 250});
  touch(TouchPhase::Ended, {300, 250});
  EXPECT_EQ(button->getLastTouchPoint(), Point(300, 250));
  tap(*button);
  EXPECT_THAT(events, ElementsAre(1, 2, 4, 64, 1, 32));
  EXPECT_FALSE(ControlButton::isAnyHeld());
}

TEST_F(Touching, AButtonRefusesTouchesWhenDisabledOrUnderAHiddenNodeAndLetsGoWhenItLeaves) {
  Node* parent = Node::create();
  scene->addChild(parent);
  ControlButton* button = addButton(*parent);
  parent->setVisible(false);
  tap(*button);
  parent->setVisible(true);
  button->setEnabled(false);
  tap(*button);
  EXPECT_THAT(events, IsEmpty());

  button->setEnabled(true);
  touch(TouchPhase::Began, {200, 200});
  // Taking the parent away drops the hold without an event: only the 1 of the beginning is
  // recorded, and the later end reaches nobody.
  parent->removeFromParent();
  EXPECT_FALSE(ControlButton::isAnyHeld());
  touch(TouchPhase::Ended, {200, 200});
  EXPECT_THAT(events, ElementsAre(1));
}

TEST_F(Touching, AFormOutlivesTheCallbackInWhichItClosesItself) {
  struct Form : Node {
    explicit Form(std::vector<std::string>& notes) : journal(notes) {}
    ~Form() override { journal.emplace_back("died"); }
    void close(Ref*, ControlEvent) {
      removeFromParent();
      journal.emplace_back("carried on");
    }
    std::vector<std::string>& journal;
  };
  auto* form = make<Form>(journal);
  addButton(*form)->addCallback(TouchUpInside, {form, &Form::close});
  scene->addChild(form);
  // This ends the hold that a new object has until the end of its frame. From here only the scene
  // keeps the form, and close() gives that up while it is still running.
  frame();
  tap({200, 200});
  EXPECT_THAT(journal, ElementsAre("carried on", "died"));
}

TEST_F(Touching, AMenuActivatesTheItemOnWhichTheTouchBeganAndEnded) {
  Menu* menu = Menu::create();
  menu->addChild(MenuItem::create(addFrames({"item.png"}), [&](Ref*) { journal.emplace_back("activated"); }));
  scene->addChild(menu);
  // The drag starts on the item but ends away from it, so only the tap after it activates.
  drag({0, 0}, {100, 100});
  tap({0, 0});
  EXPECT_THAT(journal, ElementsAre("activated"));
}

TEST_F(Touching, AnEditBoxCountsItsLimitInCharacters) {
  setTextDialogOpener([](const TextDialogRequest& request) { request.deliver(request.text + "äöüß"); });
  EditBox* box = EditBox::create({200, 40}, nullptr);
  box->setText("x");
  box->setMaxLength(3);
  scene->addChild(box);
  tap(*box);
  // The limit of 3 leaves "xäö", which is 5 bytes in UTF-8; counting bytes would have cut it after
  // "xä".
  EXPECT_EQ(box->getText(), "xäö");
}

/// Rows of 50 in a view of 200 by 200 at the origin.
class Table : public support::EngineTest, public TableViewDataSource, public TableViewDelegate {
 protected:
  void open(int count) {
    // The source answers with rows, so the count is set before the table is made.
    rows = count;
    table = TableView::create(this, {200, 200});
    table->setDelegate(this);
    scene->addChild(table);
  }

  Size cellSizeForTable(TableView*) override { return {200, 50}; }
  int numberOfCellsInTableView(TableView*) override { return rows; }
  TableViewCell* tableCellAtIndex(TableView* view, int) override {
    TableViewCell* spare = view->dequeueCell();
    // Only cells made afresh are counted, so made shows how well the view reuses them.
    made += spare ? 0 : 1;
    return spare ? spare : TableViewCell::create();
  }
  void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
  void scrollViewDidScroll(ScrollView*) override { ++scrolls; }

  TableView* table = nullptr;
  int rows = 0;
  int made = 0;
  int scrolls = 0;
  std::vector<int> touched;
};

TEST_F(Table, NumbersFromTheBottomStartsAtTheTopAndReusesCells) {
  open(200);
  // 200 / 50 = 4 rows fill the view. The list is 10000 high and starts at 200 - 10000 = -9800, so
  // the tap near the top hits row 199 and the drag by 100 leads to -9700.
  EXPECT_EQ(made, 4);
  tap({100, 190});
  drag({100, 10}, {100, 110});
  EXPECT_THAT(touched, ElementsAre(199));
  EXPECT_EQ(table->getContentOffset(), Point(0, -9700));

  play(3);
  EXPECT_GT(table->getContentOffset().y, -9650) << "it carries on after the fling";
  scrolls = 0;
  table->setContentOffset({0, 0});
  tap({100, 10});
  EXPECT_THAT(touched, ElementsAre(199, 0));
  EXPECT_EQ(scrolls, 1);
  // A view stopped between two rows shows five of them, so one more cell is allowed but no more.
  EXPECT_LE(made, 5);
}

TEST_F(Table, AShortListHangsFromTheTopAndSpringsBackThere) {
  open(0);
  rows = 2;
  // Two rows are 100 high and hang from the top of the 200 high view, so the offset at rest is
  // 100. The later tap at 50 falls below them, and the one at 110 hits row 0.
  table->reloadData();
  drag({100, 150}, {100, 50});
  EXPECT_LT(table->getContentOffset().y, 100);
  play(2);
  EXPECT_EQ(table->getContentOffset(), Point(0, 100));

  tap({100, 50});
  tap({100, 110});
  table->setVisible(false);
  tap({100, 190});
  EXPECT_THAT(touched, ElementsAre(0));
}

}  // namespace
