#include <gmock/gmock.h>

#include <functional>
#include <ostream>
#include <string>

#include "Utils/codec/Base64.h"
#include "Utils/codec/TableCipher.h"
#include "Utils/platform/CImagePacket.h"
#include "engine/audio/Audio.h"
#include "engine/graphics/Texture.h"
#include "engine/io/Files.h"
#include "engine/io/PropertyList.h"
#include "engine/layout/Layout.h"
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

  std::string read(const std::string& file) const { return content_.read(file); }

  /// Puts the text beside the built files, under a name of its own.
  void put(const std::string& file, std::string_view text) { content_.replace(file, text); }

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

/// A file taken away, and what then asks for it on a base: a new player's, or one whose tutorial is over.
struct AbsentFile {
  std::string name;
  std::string file;
  bool newPlayer;
  std::function<void()> open = [] {};
};

void PrintTo(const AbsentFile& absent, std::ostream* out) { *out << absent.file; }

class AbsentFiles : public DamagedContent, public testing::WithParamInterface<AbsentFile> {};

// Every form, the tutorial's arrow and its bubbles need their files: without one a new player would wait for ever on a
// screen that shows nothing to go on with.
TEST_P(AbsentFiles, EndTheGameForAFaultThatNamesTheFile) {
  remove(GetParam().file);
  login({{.bid = 20101, .x = 40, .y = 40}, {.bid = 20201, .x = 20, .y = 20}});
  if (GetParam().newPlayer) logic.guideValue = 0;
  GameWorld::show();
  frame();
  GetParam().open();
  EXPECT_TRUE(logged(GetParam().file));
  EXPECT_THAT(fault(), HasSubstr(GetParam().file + " is not there"));
}

INSTANTIATE_TEST_SUITE_P(
    , AbsentFiles,
    testing::Values(AbsentFile{"shop_menu", "ccb/shop_menu.ccbi", false, [] { GameWorld::current()->showTypeShop(); }},
                    AbsentFile{"shop_defenses", "ccb/shop_defenses.ccbi", false,
                               [] { GameWorld::current()->showShop(kesh::SHOP_DEFENCES); }},
                    AbsentFile{"find_match", "ccb/find_match.ccbi", false,
                               [] { GameWorld::current()->showFindMatchUI(); }},
                    AbsentFile{"arrow", "ccb/arrow.ccbi", true}, AbsentFile{"guide_talk", "ccb/guide_talk.ccbi", true},
                    AbsentFile{"bubbles", "guide.csv", true}),
    [](const testing::TestParamInfo<AbsentFile>& info) { return info.param.name; });

// Neither the scenery around the base nor the mask of a tile's outline is needed to play.
TEST_F(DamagedContent, WithoutTheSceneryOrTheTileMaskTheBaseIsShownAndTheirFilesAreNamed) {
  remove("ccb/background_player.ccbi");
  remove("tilemask.png");
  enterGame();
  EXPECT_TRUE(GameWorld::current()->isRunning());
  EXPECT_THAT(complaints, Contains(HasSubstr("ccb/background_player.ccbi")));
  EXPECT_TRUE(logged("the image tilemask.png is not there"));
  EXPECT_THAT(fault(), IsEmpty());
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

/// A table with no rows of its own to keep.
class AnyTable : public kesh::BaseCSV {};

/// A reader of one kind of content file, and a built file of that kind. The reader says whether it took the file; the
/// game names one that it refuses, unless only its caller can say what the file is for.
struct ContentReader {
  const char* file;
  std::function<bool(const std::string&)> read;
  bool namesWhatItRefuses = true;
  /// A plain table has neither a count of its rows nor a mark at its end, so a cut after any row of it looks whole.
  bool knowsACutAtALineBreak = true;
};

// Each reader is handed a file of the first bytes of a built one, under a name that no cache has seen. A file that
// is not there, empty, shorter than any header or cut anywhere is refused and named; only the whole one is taken.
TEST_F(DamagedContent, EveryReaderOfTheContentTakesAFileOfAnyLengthButOnlyAWholeOne) {
  const std::vector<ContentReader> readers = {
      {"Images/shop.png", [](const std::string& file) { return engine::textureCache().addImage(file) != nullptr; }},
      {"tilemask.png", [](const std::string& file) { return engine::textureCache().addImage(file) != nullptr; }},
      {"Images/building003.pxs",
       [this](const std::string& file) {
         CImagePacket::decodePacket(file);
         return !logged(file);
       }},
      {"Images/game_ui.plist", [](const std::string& file) { return !engine::loadPropertyList(file).empty(); }},
      {"strings.plist", [](const std::string& file) { return !engine::loadPropertyList(file).empty(); }},
      {"Font/tbFont_s.fnt", [](const std::string& file) { return engine::BitmapFont::named(file) != nullptr; }},
      {"Font/Quillmark-Magic.ttf",
       [this](const std::string& file) {
         engine::TrueTypeLabel::create("Ada", file, 20);
         return !logged(file);
       }},
      {"ccb/shop_bg.ccbi",
       [](const std::string& file) {
         return engine::loadLayout(file, nullptr, {960, 640}).root != nullptr;
       }},
      {"achievement.cfg", [](const std::string& file) { return AnyTable().load(file); }},
      {"guide.csv", [](const std::string& file) { return AnyTable().load(file); }, true, false},
      {"map.bin", [](const std::string& file) { return EnvMapNode::isWhole(engine::files().read(file).value_or("")); },
       false},
      {"Sound/btn.m4a",
       [this](const std::string& file) {
         engine::audio().preloadEffect(file);
         return !logged(file);
       }},
  };
  for (const ContentReader& reader : readers) {
    const std::string whole = read(reader.file);
    ASSERT_GT(whole.size(), 9u) << reader.file;
    const std::string_view name(reader.file);
    const std::size_t dot = name.rfind('.');
    const auto copyOf = [&](const std::string& length) {
      return std::string(name.substr(0, dot)) + "-" + length + std::string(name.substr(dot));
    };

    const std::string absent = copyOf("absent");
    EXPECT_FALSE(reader.read(absent)) << absent;
    EXPECT_TRUE(!reader.namesWhatItRefuses || logged(absent)) << absent << " is not named";
    std::vector<std::size_t> lengths = {0, 1, 7, 8, 9, whole.size() / 2, whole.size()};
    const std::size_t lastLineBreak = whole.rfind('\n', whole.size() - 2);
    if (reader.knowsACutAtALineBreak && lastLineBreak != std::string::npos) lengths.push_back(lastLineBreak + 1);
    for (const std::size_t length : lengths) {
      const std::string copy = copyOf(std::to_string(length));
      put(copy, std::string_view(whole).substr(0, length));
      const bool taken = reader.read(copy);
      EXPECT_EQ(taken, length == whole.size()) << copy << " of " << whole.size() << " bytes";
      EXPECT_TRUE(taken || !reader.namesWhatItRefuses || logged(copy)) << copy << " is not named";
    }
  }
}

// A cut that ends a block of a table's cipher, or a line of a font, leaves a file that could pass for a shorter one.
TEST_F(DamagedContent, NoProperPrefixOfABuiltTableOrBitmapFontIsTaken) {
  for (const char* table : {"build.cfg", "player.cfg", "heroskill.cfg", "townhall.cfg", "experience_levels.cfg",
                            "achievement.cfg", "pve.cfg", "configval.cfg", "building_info.cfg"}) {
    const std::string whole = read(table);
    ASSERT_TRUE(decryptData(whole)) << table;
    // A cut that leaves no whole number of blocks is refused before deciphering; any other leaves the first blocks.
    const std::string blocks = Base64::Decode(whole);
    std::vector<std::size_t> taken;
    for (std::size_t length = 0; length < blocks.size(); length += 16) {
      if (decryptData(Base64::Encode(blocks.substr(0, length)))) taken.push_back(length);
    }
    EXPECT_THAT(taken, IsEmpty()) << table << " of " << blocks.size() << " bytes";
  }
  // Through the game's own reader, which names the table.
  const std::string achievements = read("achievement.cfg");
  put("achievement-cut.cfg", std::string_view(achievements).substr(0, 175));
  EXPECT_FALSE(AnyTable().load("achievement-cut.cfg"));
  EXPECT_TRUE(logged("achievement-cut.cfg"));

  for (const char* font : {"Font/tbFont_s.fnt", "Font/tbFont_b.fnt"}) {
    const std::string whole = read(font);
    ASSERT_NE(engine::BitmapFont::named(font), nullptr) << font;
    int lines = 0;
    for (std::size_t end = whole.find('\n'); end + 1 < whole.size(); end = whole.find('\n', end + 1)) {
      const std::string copy =
          std::string(font).insert(std::string_view(font).rfind('.'), "-" + std::to_string(++lines));
      put(copy, std::string_view(whole).substr(0, end + 1));
      EXPECT_EQ(engine::BitmapFont::named(copy), nullptr) << copy;
      EXPECT_TRUE(logged(copy)) << copy << " is not named";
    }
  }
}

}  // namespace
