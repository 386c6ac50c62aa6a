#include <gmock/gmock.h>

#include <filesystem>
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

namespace fs = std::filesystem;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

/// The built content, with layouts that can lose a member: the node stays, under its name, and binds to nothing.
class LayoutWithoutAMember : public support::FormTest {
 protected:
  LayoutWithoutAMember() {
    const fs::path built = TOVRA_CONTENT_DIR;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(built)) {
      const fs::path copy = content_.path() / fs::relative(entry.path(), built);
      if (entry.is_directory()) {
        fs::create_directories(copy);
      } else {
        fs::create_symlink(entry.path(), copy);
      }
    }
    engine::files().setContentPath(content_.path().string());
  }

  void drop(const std::string& layout, const std::string& member) {
    const std::string file = "ccb/" + layout + ".ccbi";
    std::string text = content_.read(file);
    const std::string bound = "member=\"" + member + "\"";
    const std::size_t at = text.find(bound);
    ASSERT_NE(at, std::string::npos) << file << " has no " << member;
    text.replace(at, bound.size(), "name=\"" + member + "\"");
    fs::remove(content_.path() / file);
    content_.write(file, text);
  }

  void restore(const std::string& layout) {
    const fs::path file = content_.path() / "ccb" / (layout + ".ccbi");
    fs::remove(file);
    fs::create_symlink(fs::path(TOVRA_CONTENT_DIR) / "ccb" / (layout + ".ccbi"), file);
  }

  /// The names that the built layout binds.
  std::vector<std::string> membersOf(const std::string& layout) {
    const std::string text = content_.read("ccb/" + layout + ".ccbi");
    std::vector<std::string> members;
    const std::string mark = "member=\"";
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
      at += mark.size();
      members.push_back(text.substr(at, text.find('"', at) - at));
    }
    return members;
  }

  void removeLayout(const std::string& layout) { fs::remove(content_.path() / "ccb" / (layout + ".ccbi")); }

  /// Taps the button of that name where the layout still has one.
  void pressIfThere(engine::Node& form, std::string_view name) {
    if (find(form, name)) press(form, name);
  }

  struct Case {
    const char* layout;
    const char* member;
    std::function<void()> use;
    const char* reporter;  ///< The source file that names the place of the miss.
  };

  void check(const std::vector<Case>& cases) {
    for (const auto& [layout, member, use, reporter] : cases) {
      complaints.clear();
      drop(layout, member);
      use();
      EXPECT_THAT(complaints, Contains(HasSubstr(reporter))) << layout << " without " << member;
      restore(layout);
    }
  }

 private:
  support::TempDir content_;
};

TEST_F(LayoutWithoutAMember, TheCoverTheLoadingScreenAndTheNamingFormSayWhatIsMissingAndGoOn) {
  enterGame();
  const auto searchAndCallOff = [this] {
    world().showChgScene(COVER_SEARCH);
    ASSERT_NE(world().chgScene, nullptr);
    pressIfThere(*world().chgScene, "BtnBack");
    world().hideChgScene();
    play(0.1f);
  };
  const auto load = [this] {
    LoadingUI* screen = LoadingUI::create();
    ASSERT_NE(screen, nullptr);
    engine::director().getRunningScene()->addChild(screen);
    logic.loadingProgress = 0.5f;
    logic.onNotify(kesh::NOTIFY_LOADING, nullptr);
    screen->refreshLoadingState("Logging in");
    screen->refreshInfo("Walls slow raiders down");
    screen->removeFromParent();
  };
  logic.platformUserName = "Ada";
  const auto name = [this] {
    world().showCreateUI();
    ASSERT_NE(world().createUI, nullptr);
    CreateUI& form = *world().createUI;
    pressIfThere(form, "BtnHeroBoy");
    pressIfThere(form, "BtnHeroGirl");
    pressIfThere(form, "BtnOK");
    EXPECT_EQ(world().createUI, nullptr) << "the proposed name is taken";
    world().hideCreateUI();
    play(0.1f);
  };
  check({
      {"find_searching", "Title", searchAndCallOff, "ChgScene.cpp"},
      {"find_searching", "BtnBack", searchAndCallOff, "ChgScene.cpp"},
      {"game_loading", "Title", load, "LoadingUI.cpp"},
      {"game_loading", "Tip", load, "LoadingUI.cpp"},
      {"game_loading", "Version", load, "LoadingUI.cpp"},
      {"game_loading", "Progress", load, "LoadingUI.cpp"},
      {"game_loading", "Background", load, "LoadingUI.cpp"},
      {"named", "InputBg", name, "CreateUI.cpp"},
      {"named", "BtnHeroBoy", name, "CreateUI.cpp"},
      {"named", "BtnHeroGirl", name, "CreateUI.cpp"},
      {"named", "Hero", name, "CreateUI.cpp"},
  });
}

TEST_F(LayoutWithoutAMember, AMessageBoxSaysWhatIsMissingAndGoesOn) {
  enterGame();
  const auto open = [this](int kind, int value = 500) {
    return [this, kind, value] {
      MessageUI* box = MessageUI::show(kind, "Title", {}, value, PENDING_NONE);
      ASSERT_NE(box, nullptr);
      logic.onNotify(kesh::NOTIFY_PURCHASE_OK, kesh::toNotifyData(120));
      play(1.1f);
      if (box->getParent()) pressIfThere(*box, "BtnOK");
      for (MessageUI* open : boxes()) open->removeFromParent();
    };
  };
  check({
      {"message_box_0", "Title", open(MESSAGE_BUY_OK), "MessageUI.cpp"},
      {"message_box_0", "Message", open(MESSAGE_CANCEL_BUILD), "MessageUI.cpp"},
      {"message_box_0", "BtnCancel", open(MESSAGE_BUY_OK), "MessageUI.cpp"},
      {"message_box_0", "BtnOK", open(MESSAGE_BUY_OK), "MessageUI.cpp"},
      {"message_box_1", "Gem", open(MESSAGE_NO_GOLD), "MessageUI.cpp"},
      {"message_box_2", "InputBg", open(MESSAGE_ACCOUNT_CONFIRM), "MessageUI.cpp"},
      {"message_box_2", "BtnOK", open(MESSAGE_ACCOUNT_CONFIRM), "MessageUI.cpp"},
      {"message_box_2", "PlayerLevel", open(MESSAGE_ACCOUNT_CONFIRM), "MessageUI.cpp"},
      {"message_box_2", "PlayerName", open(MESSAGE_ACCOUNT_CONFIRM), "MessageUI.cpp"},
      {"message_box_3", "InputBg", open(MESSAGE_REQUEST_TROOPS), "MessageUI.cpp"},
      {"message_box_4", "Gem", open(MESSAGE_GET_GEM), "MessageUI.cpp"},
      {"message_box_5", "Gem", open(MESSAGE_ORDER_CONFIRM), "MessageUI.cpp"},
      {"message_box_5", "Message", open(MESSAGE_ORDER_CONFIRM), "MessageUI.cpp"},
      {"message_beattack", "Time", open(MESSAGE_UNDER_ATTACK, 2), "MessageUI.cpp"},
  });
}

TEST_F(LayoutWithoutAMember, ACoverWithoutItsLayoutLeavesLoadedOnlyTheSheetsOfTheAttackWindow) {
  enterGame();
  removeLayout("find_searching");
  const kesh::ImgMgr& images = *kesh::ImgMgr::getSingleton();
  world().showChgScene(COVER_PLAIN);
  EXPECT_EQ(world().chgScene, nullptr);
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
    ASSERT_FALSE(members.empty()) << layout;
    for (const std::string& member : members) {
      complaints.clear();
      drop(layout, member);
      EXPECT_EQ(MainUI::create(), nullptr) << layout << " without " << member;
      EXPECT_THAT(complaints, ElementsAre(HasSubstr(layout + ".ccbi \"" + member + '"'))) << layout;
      restore(layout);
    }
  }
  complaints.clear();
  ASSERT_NE(MainUI::create(), nullptr);
  EXPECT_THAT(complaints, ElementsAre());

  drop("main_ui", "GoldCurNums");
  drop("main_ui", "BtnMail");
  drop("main_button", "BtnHeal");
  EXPECT_EQ(MainUI::create(), nullptr);
  EXPECT_THAT(complaints, ElementsAre(HasSubstr("main_ui.ccbi \"GoldCurNums\""), HasSubstr("main_ui.ccbi \"BtnMail\""),
                                      HasSubstr("main_button.ccbi \"BtnHeal\"")));
}

TEST_F(LayoutWithoutAMember, TheGameEndsForAFaultWhenTheBaseCannotBeShown) {
  drop("main_button", "BtnFinish");
  login();
  GameWorld::show();
  frame();
  EXPECT_EQ(MainUI::current(), nullptr);
  EXPECT_THAT(complaints, Contains(HasSubstr("main_button.ccbi \"BtnFinish\"")));
  EXPECT_TRUE(engine::director().hasEnded());
  EXPECT_THAT(engine::director().fault(), HasSubstr("main display"));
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
