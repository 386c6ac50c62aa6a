#include <gmock/gmock.h>

#include <string>

#include "engine/graphics/Texture.h"
#include "engine/scene/Label.h"
#include "engine/text/BitmapFont.h"
#include "form/EnvMapUI.h"
#include "kesh/data/AchievementInfo.h"
#include "kesh/data/ExperienceLevels.h"
#include "kesh/shell/GuideMgr.h"
#include "support/FormTest.h"

namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// The built content, where a file can be cut off or taken away.
class DamagedContent : public support::FormTest {
 protected:
  /// Keeps the first `bytes` of the built file; its first half when none are given.
  void cut(const std::string& file, std::size_t bytes = std::string::npos) {
    const std::string text = content_.read(file);
    content_.replace(file, text.substr(0, bytes == std::string::npos ? text.size() / 2 : bytes));
  }

  /// Keeps the first lines of the built file.
  void keepLines(const std::string& file, int lines) {
    const std::string text = content_.read(file);
    std::size_t end = 0;
    for (int i = 0; i < lines; ++i) end = text.find('\n', end) + 1;
    cut(file, end);
  }

  void remove(const std::string& file) { content_.remove(file); }

  static std::string fault() { return engine::director().fault(); }

 private:
  support::LinkedContent content_;
};

TEST_F(DamagedContent, ACutCampaignMapKeepsTheAttackWindowShutAndEndsTheGame) {
  enterGame();
  cut("map.bin");
  world().showFindMatchUI();
  EXPECT_EQ(world().findMatchUI, nullptr);
  EXPECT_THAT(complaints, Contains(HasSubstr("campaign map \"map.bin\"")));
  EXPECT_THAT(fault(), HasSubstr("map.bin"));
}

TEST_F(DamagedContent, ATutorialScriptWithoutSomeBubblesNamesEachAndEndsTheGame) {
  keepLines("guide.csv", 9);
  kesh::GuideMgr::getSingleton();
  // The header and the first eight bubbles are left.
  EXPECT_THAT(complaints, Contains(HasSubstr("bubble of guide.csv \"8\"")));
  EXPECT_THAT(complaints, Contains(HasSubstr("bubble of guide.csv \"25\"")));
  EXPECT_THAT(complaints, Not(Contains(HasSubstr("bubble of guide.csv \"7\""))));
  EXPECT_THAT(fault(), HasSubstr("guide.csv"));
}

TEST_F(DamagedContent, ACutTableIsNamedAndEndsTheGameButAnAbsentOneOnlyGoesUnread) {
  kesh::AchievementInfo& achievements = *kesh::AchievementInfo::getSingleton();
  for (const std::size_t bytes : {std::size_t{1800}, std::size_t{0}}) {
    cut("achievement.cfg", bytes);
    EXPECT_FALSE(achievements.load("achievement.cfg")) << bytes;
    EXPECT_THAT(complaints, Contains(HasSubstr("table \"achievement.cfg\""))) << bytes;
    EXPECT_THAT(fault(), HasSubstr("achievement.cfg")) << bytes;
  }
  EXPECT_GT(achievements.getHeight(), 1) << "the rows of the whole file stay";

  complaints.clear();
  remove("experience_levels.cfg");
  EXPECT_FALSE(kesh::ExperienceLevels::getSingleton()->load("experience_levels.cfg"));
  EXPECT_THAT(complaints, IsEmpty());
  EXPECT_TRUE(logged("the table experience_levels.cfg is not there"));
}

TEST_F(DamagedContent, ACutBubbleLeavesNoFormToSwallowTheTouchesAndEndsTheGame) {
  cut("ccb/guide_talk.ccbi");
  login({{.bid = 20101, .x = 40, .y = 40}, {.bid = 20201, .x = 20, .y = 20}});
  logic.guideValue = 0;
  GameWorld::show();
  frame();
  ASSERT_NE(kesh::GuideMgr::getSingleton()->currentBubble(), nullptr);
  EXPECT_EQ(kesh::GuideMgr::getSingleton()->currentBubble()->filename, "guide_talk.ccbi");
  EXPECT_THAT(complaints, Contains(HasSubstr("ccb/guide_talk.ccbi")));
  EXPECT_THAT(fault(), HasSubstr("ccb/guide_talk.ccbi"));
  frame();
  EXPECT_TRUE(engine::director().hasEnded());
}

TEST_F(DamagedContent, CutFontsAndImagesAreNamed) {
  cut("Font/Quillmark-Magic.ttf");
  cut("Font/tbFont_s.fnt");
  cut("Images/game_ui.png");
  EXPECT_NE(engine::TrueTypeLabel::create("Ada", "Font/Quillmark-Magic.ttf", 20), nullptr);
  EXPECT_TRUE(logged("the font Font/Quillmark-Magic.ttf cannot be read; the default font stands in"));
  EXPECT_EQ(engine::BitmapFont::named("Font/tbFont_s.fnt"), nullptr);
  EXPECT_EQ(engine::textureCache().addImage("Images/game_ui.png"), nullptr);
  EXPECT_THAT(complaints, Contains(HasSubstr("font \"Font/tbFont_s.fnt\"")));
  EXPECT_THAT(complaints, Contains(HasSubstr("image \"Images/game_ui.png\"")));
}

}  // namespace
