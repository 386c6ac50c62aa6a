/*
 * Takes members or whole layouts out of the game's content and opens the forms that need them, to
 * prove that a form stays shut, names what it lacks and ends the game for a fault. Where members
 * are tried in turn, the layout is put back after each attempt, so that one gap at a time is
 * tested. The last two tests blank fields of a finished display instead and check that the
 * tutorial copes.
 */
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "form/ChgScene.h"
#include "form/CreateUI.h"
#include "form/LoadingUI.h"
#include "form/MainUI.h"
#include "kesh/shell/GuideMgr.h"
#include "support/FormTest.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

/// The built content, with layouts that can lose a member.
class LayoutWithoutAMember : public support::FormTest {
 protected:
  // The assertion catches a member that the layout does not have, where a drop that changed
  // nothing would prove nothing. It leaves only drop() when it fails; the test itself runs on.
  void drop(const std::string& layout, const std::string& member) {
    ASSERT_TRUE(content_.drop(layout, member)) << layout << " has no " << member;
  }

  void restore(const std::string& layout) { content_.restore("ccb/" + layout + ".ccbi"); }

  /// How the log names a member of a layout.
  static std::string named(const std::string& layout, const std::string& member) {
    return layout + ".ccbi \"" + member + '"';
  }

  /// The names that the built layout binds.
  std::vector<std::string> membersOf(const std::string& layout) {
    const std::string text = content_.read("ccb/" + layout + ".ccbi");
    std::vector<std::string> members;
    const std::string mark = "member=\"";
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
      // Steps over the mark, so the name starts here and the next search cannot find the same mark
      // again. For member="Tip" at 0, the position becomes 8, the closing quote is at 11 and the
      // name is the 3 characters between.
      at += mark.size();
      members.push_back(text.substr(at, text.find('"', at) - at));
    }
    return members;
  }

  void removeLayout(const std::string& layout) { content_.remove("ccb/" + layout + ".ccbi"); }

  struct Case {
    const char* layout;
    const char* member;
    std::function<bool()> opens;  ///< Whether the form came up.
  };

  /// Each case opens its form the game's way, on a layout without that member: the form stays shut, the member is
  /// named with its layout, and the game ends for a fault.
  void check(const std::vector<Case>& cases) {
    for (const auto& [layout, member, opens] : cases) {
      complaints.clear();
      drop(layout, member);
      EXPECT_FALSE(opens()) << layout << " without " << member;
      EXPECT_THAT(complaints, Contains(HasSubstr(named(layout, member)))) << layout;
      // The director keeps the first fault, so each round expects the layout of the first case
      // here, even when its own layout is another.
      EXPECT_THAT(engine::director().fault(), HasSubstr("ccb/" + std::string(cases.front().layout) + ".ccbi"));
      restore(layout);
    }
    frame();
    EXPECT_TRUE(engine::director().hasEnded());
  }

 private:
  support::LinkedContent content_;
};

TEST_F(LayoutWithoutAMember, TheCoverTheLoadingScreenAndTheNamingFormStayShutAndEndTheGame) {
  enterGame();
  const auto search = [] {
    world().showChgScene(COVER_SEARCH);
    return world().chgScene != nullptr;
  };
  const auto load = [] { return LoadingUI::create() != nullptr; };
  const auto name = [] {
    world().showCreateUI();
    return world().createUI != nullptr;
  };
  check({
      {"find_searching", "Title", search},
      {"find_searching", "BtnBack", search},
      {"game_loading", "Tip", load},
      {"game_loading", "Progress", load},
      {"named", "InputBg", name},
      {"named", "Hero", name},
  });
}

TEST_F(LayoutWithoutAMember, AMessageBoxStaysShutAndEndsTheGame) {
  enterGame();
  // Each case pairs a layout with a kind that uses it. If show() picked another layout for that
  // kind, the box would open in spite of the drop and check() would fail.
  const auto open = [](int kind) {
    return [kind] { return MessageUI::show(kind, "Title", {}, 500, PENDING_NONE) != nullptr; };
  };
  check({
      {"message_box_0", "BtnOK", open(MESSAGE_BUY_OK)},
      {"message_box_1", "Gem", open(MESSAGE_NO_GOLD)},
      {"message_box_2", "PlayerName", open(MESSAGE_ACCOUNT_CONFIRM)},
      {"message_box_3", "InputBg", open(MESSAGE_REQUEST_TROOPS)},
      {"message_box_5", "Message", open(MESSAGE_ORDER_CONFIRM)},
      {"message_beattack", "Time", open(MESSAGE_UNDER_ATTACK)},
  });
}

TEST_F(LayoutWithoutAMember, ACoverWithoutItsLayoutLeavesLoadedOnlyTheSheetsOfTheAttackWindow) {
  enterGame();
  removeLayout("find_searching");
  const kesh::ImgMgr& images = *kesh::ImgMgr::getSingleton();
  world().showChgScene(COVER_PLAIN);
  EXPECT_EQ(world().chgScene, nullptr);
  // A cover that fails to open must not leave its two sheets loaded. With the attack window up
  // they are expected to stay, although the cover's layout is still missing in that second
  // attempt.
  EXPECT_FALSE(images.isLoaded("wars_bg"));
  EXPECT_FALSE(images.isLoaded("wars_map"));

  world().showFindMatchUI();
  world().showChgScene(COVER_SEARCH);
  EXPECT_TRUE(images.isLoaded("wars_bg"));
  EXPECT_TRUE(images.isLoaded("wars_map"));
}

TEST_F(LayoutWithoutAMember, TheMainDisplayRefusesALayoutWithoutAnyOfItsMembersAndNamesEachThatIsMissing) {
  enterGame();
  // Every member of both layouts: the display reads some without a check, and the tutorial cannot guard a button
  // that is not bound.
  for (const std::string layout : {"main_ui", "main_button"}) {
    const std::vector<std::string> members = membersOf(layout);
    // An empty list would let the loop below pass without a single check.
    ASSERT_FALSE(members.empty()) << layout;
    for (const std::string& member : members) {
      complaints.clear();
      drop(layout, member);
      EXPECT_EQ(MainUI::create(), nullptr) << layout << " without " << member;
      EXPECT_THAT(complaints, ElementsAre(HasSubstr(named(layout, member)))) << layout;
      restore(layout);
    }
  }
  // With both layouts restored the display opens without a complaint, so the refusals above came
  // from the dropped members alone.
  complaints.clear();
  ASSERT_NE(MainUI::create(), nullptr);
  EXPECT_THAT(complaints, ElementsAre());

  drop("main_ui", "GoldCurNums");
  drop("main_ui", "BtnMail");
  drop("main_button", "BtnHeal");
  EXPECT_EQ(MainUI::create(), nullptr);
  // One attempt has to name all three gaps, those of main_ui first, and not stop at the first one.
  EXPECT_THAT(complaints, ElementsAre(HasSubstr("main_ui.ccbi \"GoldCurNums\""), HasSubstr("main_ui.ccbi \"BtnMail\""),
                                      HasSubstr("main_button.ccbi \"BtnHeal\"")));
}

TEST_F(LayoutWithoutAMember, TheGameEndsForAFaultWhenTheBaseCannotBeShown) {
  // The member has to go before the world is shown, since the display is built then.
  drop("main_button", "BtnFinish");
  login();
  GameWorld::show();
  frame();
  EXPECT_EQ(MainUI::current(), nullptr);
  EXPECT_THAT(complaints, Contains(HasSubstr("main_button.ccbi \"BtnFinish\"")));
  EXPECT_TRUE(engine::director().hasEnded());
  EXPECT_THAT(engine::director().fault(), HasSubstr("ccb/main_button.ccbi"));
}

// The display refuses layouts that lack these, but the tutorial still copes with a display that has lost one.
TEST_F(LayoutWithoutAMember, TheTutorialGuardsTheDisplaysOtherButtons) {
  login({{.bid = 20101, .x = 40, .y = 40}, {.bid = 20201, .x = 20, .y = 20}});
  logic.guideValue = 1;
  GameWorld::show();
  frame();
  MainUI& display = *world().mainUI;
  display.btnSpin = nullptr;
  display.infoNode = nullptr;
  kesh::GuideMgr::getSingleton()->setMainUIButton(&display, false);
  play(1);
  tap({916, 228});
  tap({900, 400});
  play(1);

  EXPECT_THAT(complaints, Contains(HasSubstr("GuideMgr.cpp")));
  // Neither tap takes the tutorial past step 1, even with two of the display's fields empty.
  EXPECT_EQ(kesh::GuideMgr::getSingleton()->step, 1);
  EXPECT_FALSE(find(*world().mainUI, "BtnMail")->isVisible());
}

TEST_F(LayoutWithoutAMember, TheTutorialGoesOnWithoutTheDisplayButtonsThatItBringsOut) {
  login({{.bid = 20101, .x = 40, .y = 40}, {.bid = 20201, .x = 20, .y = 20}});
  logic.guideValue = 1;
  GameWorld::show();
  frame();
  world().mainUI->btnAttack = nullptr;
  world().mainUI->infoNode = nullptr;

  kesh::GuideMgr& guide = *kesh::GuideMgr::getSingleton();
  const engine::Node* achievements = find(*world().mainUI, "BtnAchievement");
  // Step, sub-step and the control that the tutorial should point at. With the two fields blanked,
  // step 9 has no target, while step 12 still finds the achievement button; the tutorial stays on
  // the requested step both times.
  const std::tuple<int, int, const engine::Node*> steps[] = {{9, 10, nullptr}, {12, 10, achievements}};
  for (const auto& [step, subStep, target] : steps) {
    complaints.clear();
    guide.refresh(step, subStep);
    play(0.5f);
    EXPECT_THAT(complaints, Contains(HasSubstr("GuideMgr.cpp"))) << step;
    EXPECT_TRUE(guide.isEquVal(step, subStep)) << step;
    EXPECT_EQ(guide.targetControl.get(), target) << step;
  }
}

}  // namespace
