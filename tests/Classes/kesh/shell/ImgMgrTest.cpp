/*
 * Checks the image manager against a small table of sheets and single images, whose files the
 * fixture writes into the test's content store. A name is looked up in the table, its file is
 * loaded at once or from a queue that onIdle_Load works off, and a sheet also brings the named
 * frames that sprites are made from. The tests then follow how long a sheet stays loaded and what
 * becomes of names and files that give no image. The manager is shared by all tests, so the
 * fixture empties it first.
 */
#include "kesh/shell/ImgMgr.h"

#include <gmock/gmock.h>

#include "engine/app/Director.h"
#include "kesh/shell/SceneResMgr.h"
#include "support/EngineTest.h"
#include "support/PackedImages.h"
#include "support/Tables.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

class Images : public support::EngineTest {
 protected:
  Images() {
    // The manager outlives each test, and what one test loaded or queued must not count in the next.
    images.removeAllRes();
    images.asyncList.clear();
    // Two rows share the name hut, and the tests find the file and the format of the first. No
    // file stands behind torn until a test writes one, and the format of sky is unknown, yet sky
    // must load.
    support::installTable(images, R"(imgname,plistname,imgfile,format
                                     hut,Images/hut.plist,Images/hut.png,rgba4444
                                     hut,,Images/other.png,rgb565
                                     sky,,Images/sky.png,unheard-of
                                     wall,,Images/wall.pxs,rgba8888
                                     torn,,Images/torn.pxs,rgba8888)");
    // The sheet measures 8 by 8 and its door 2 by 3, so the size tells whether a sprite got the
    // frame or the whole image.
    content.write("Images/hut.png", support::solidPng(8, 8));
    content.write("Images/hut.plist", R"(<plist><dict><key>frames</key><dict><key>door.png</key><dict>
        <key>rect</key><string>0,0,2,3</string><key>offset</key><string>0,0</string>
        <key>size</key><string>2,3</string></dict></dict></dict></plist>)");
    content.write("Images/sky.png", support::solidPng(6, 4));
    content.write("Images/wall.pxs", support::pack({{.name = "wall.png"}}));
  }

  /// Runs the background loading for 100 frames; returns the frame and the count of each report.
  std::vector<std::pair<int, int>> loadInBackground(std::initializer_list<const char*> names) {
    for (const char* name : names) images.addAsyncImg(name);
    std::vector<std::pair<int, int>> reports;
    int frames = 0;
    // The callback reads frames by reference: a report made inside startAsyncLoad carries 0, and
    // one made by onIdle_Load carries the number of that call.
    images.startAsyncLoad([&] { reports.emplace_back(frames, images.loadedCount); });
    for (frames = 1; frames <= 100; ++frames) images.onIdle_Load(kFrame);
    return reports;
  }

  kesh::ImgMgr& images = *kesh::ImgMgr::getSingleton();
};

TEST_F(Images, ASheetBringsItsFramesInItsOwnFormatAndTakesThemAlong) {
  EXPECT_EQ(images.addBatchNode("hut"), nullptr);
  images.addSpriteFrames("hut");
  const engine::RefPtr<engine::Sprite> door = images.loadImg("door");
  ASSERT_TRUE(door);
  EXPECT_EQ(door->getContentSize(), engine::Size(2, 3));
  EXPECT_EQ(images.addBatchNode("hut")->getTexture()->getPixelFormat(), engine::PixelFormat::RGBA4444);
  // The sheet's format holds for its own texture only. Were the default not put back, the images
  // loaded next would take RGBA4444 as well.
  EXPECT_EQ(engine::textureCache().getDefaultPixelFormat(), engine::PixelFormat::RGBA8888);

  images.removeRes("hut");
  EXPECT_EQ(images.findFrame("door"), nullptr);
  EXPECT_EQ(engine::textureCache().find("Images/hut.png"), nullptr);
  EXPECT_THAT(complaints, ElementsAre());
}

TEST_F(Images, ASpriteFallsBackOnTheWholeImageAndAnyNameIsSafe) {
  // No frame is called sky, so the sprite takes the whole image of 6 by 4.
  EXPECT_EQ(images.loadImg("sky")->getContentSize(), engine::Size(6, 4));
  EXPECT_THAT(complaints, ElementsAre());

  const std::string longName(500, 'x');
  EXPECT_EQ(images.loadImg(longName), nullptr);
  EXPECT_EQ(images.getFrame(longName), nullptr);
  // One complaint for each of the two calls, with all 500 characters of the name in it.
  EXPECT_THAT(complaints, ElementsAre(HasSubstr(longName), HasSubstr(longName)));
}

TEST_F(Images, LoadOneInTenFramesAndNotAgainAfterARestart) {
  // The unknown name costs no turn and brings no report: sky follows hut after ten frames, not
  // twenty.
  EXPECT_THAT(loadInBackground({"hut", "unknown", "sky", "wall"}), ElementsAre(Pair(10, 1), Pair(20, 2), Pair(30, 3)));
  EXPECT_FALSE(images.loading);
  EXPECT_NE(images.findFrame("door"), nullptr);

  // The sheet is still loaded, so its report comes from startAsyncLoad itself, at frame 0, and the
  // count runs on from 3.
  EXPECT_THAT(loadInBackground({"hut"}), ElementsAre(Pair(0, 4)));
}

TEST_F(Images, EachReportComesBeforeTheFramesOfTheSheetJustLoadedAndStillInItsFormat) {
  images.addAsyncImg("hut");
  std::vector<std::pair<bool, engine::PixelFormat>> reports;
  images.startAsyncLoad([&] {
    reports.emplace_back(images.findFrame("door") != nullptr, engine::textureCache().getDefaultPixelFormat());
  });
  for (int frames = 1; frames <= 10; ++frames) images.onIdle_Load(kFrame);
  // A callback must not look for the new sheet's frames yet: they and the default format are
  // settled only after it returns.
  EXPECT_THAT(reports, ElementsAre(Pair(false, engine::PixelFormat::RGBA4444)));
  EXPECT_NE(images.findFrame("door"), nullptr);
  EXPECT_EQ(engine::textureCache().getDefaultPixelFormat(), engine::PixelFormat::RGBA8888);
}

TEST_F(Images, OneThatDoesNotDecodeIsNamedAndLeftOutAndTheLoadingGoesOn) {
  EXPECT_THAT(loadInBackground({"hut", "torn", "sky"}), ElementsAre(Pair(10, 1), Pair(20, 1), Pair(30, 2)));
  EXPECT_FALSE(images.loading);
  // The broken image still had its turn and its report at frame 20, but it neither raises the
  // count nor stays in the list.
  EXPECT_THAT(images.asyncList, ElementsAre("hut", "sky"));
  EXPECT_THAT(complaints, ElementsAre(HasSubstr("Images/torn.pxs")));
}

TEST_F(Images, WhenOnlyBrokenImagesAreLeftTheLoadingEndsAtOnce) {
  content.write("Images/torn.pxs", "not a packed image");
  // One failure removes both entries of the name, hence a single report and a single complaint.
  EXPECT_THAT(loadInBackground({"torn", "torn"}), ElementsAre(Pair(10, 0)));
  EXPECT_FALSE(images.loading);
  EXPECT_THAT(images.asyncList, ElementsAre());
  EXPECT_THAT(complaints, ElementsAre(HasSubstr("Images/torn.pxs")));
  EXPECT_TRUE(logged("left out image -> torn"));
}

TEST_F(Images, AFrameThatAScreenNeedsEndsTheGameWhenItIsNotThereNamingItsSheet) {
  images.addSpriteFrames("hut");
  EXPECT_NE(images.needFrame("door", "hut"), nullptr);
  EXPECT_EQ(engine::director().fault(), "");

  // Three causes, each with its own message: a loaded sheet without the frame, a table row without
  // its file, and a name without a row.
  const struct {
    const char* frame;
    const char* sheet;
    std::string fault;
  } cases[] = {
      {"window", "hut", "the sheet Images/hut.plist is broken or lacks the picture window.png"},
      {"tile", "torn", "the sheet Images/torn.pxs is not there, and with it the picture tile.png"},
      {"cloud", "nowhere", "the table imgmgr.csv has no sheet nowhere for the picture cloud.png"},
  };
  for (const auto& [frame, sheet, fault] : cases) {
    EXPECT_EQ(images.needFrame(frame, sheet), nullptr);
    EXPECT_TRUE(logged("the content cannot be used: " + fault + ": the game ends")) << fault;
  }
  // The director keeps the first fault, though the later ones are logged too.
  EXPECT_EQ(engine::director().fault(), "the content cannot be used: " + cases[0].fault);
  EXPECT_THAT(complaints, ElementsAre(HasSubstr("window.png"), HasSubstr("tile.png"), HasSubstr("cloud.png")));
}

TEST_F(Images, AHeldSheetGoesWithItsLastHoldUnlessItWasLoadedBefore) {
  {
    kesh::SheetHold first({"hut"});
    { const kesh::SheetHold second({"hut", "unknown"}); }
    EXPECT_TRUE(images.isLoaded("hut"));
    // The move hands the hold over. At the end of the block taken goes first and then the emptied
    // first, which must not release the sheet again.
    const kesh::SheetHold taken = std::move(first);
    EXPECT_TRUE(images.isLoaded("hut"));
  }
  EXPECT_FALSE(images.isLoaded("hut"));
  EXPECT_EQ(images.findFrame("door"), nullptr);

  // Loaded outside any hold, the sheet does not belong to the hold that follows and outlives it.
  images.addSpriteFrames("hut");
  { const kesh::SheetHold hold({"hut"}); }
  EXPECT_NE(images.findFrame("door"), nullptr);
}

TEST_F(Images, ATroopSheetStaysLoadedUntilAllAreCleared) {
  kesh::SceneResMgr& sheets = *kesh::SceneResMgr::getSingleton();
  sheets.loadRes("hut");
  sheets.freeRes("hut");
  EXPECT_TRUE(images.isLoaded("hut"));
  sheets.clearRes();
  EXPECT_FALSE(images.isLoaded("hut"));
  sheets.loadRes("hut");
  EXPECT_TRUE(images.isLoaded("hut"));
}

}  // namespace
