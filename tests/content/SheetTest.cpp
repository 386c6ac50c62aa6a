/*
 * Packs pictures into a sheet, writes the sheet into the test's content folder and loads it
 * through the engine's caches, so that the packer and the reader are checked together. The tests
 * then compare the regions that the engine reports with the pixels that were packed.
 */
#include "builder/core/Sheet.h"

#include <gmock/gmock.h>

#include "builder/core/Canvas.h"
#include "support/EngineTest.h"

namespace content {
namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

Image patch(int width, int height, Color color) {
  return Canvas(width, height).rect(0, 0, width, height).fill(color).image();
}

/// Packs a sheet and hands it to the engine, as the game would get it.
class PackedSheet : public support::EngineTest {
 protected:
  Image load() {
    const Sheet::Packed packed = sheet.pack();
    writeFile(content.path() / "sheet.png", packed.image.toPng());
    writeFile(content.path() / "sheet.plist", packed.frameList);
    // Both files must be written by now, as the engine reads them back by name.
    engine::frameCache().addSheet("sheet.plist", engine::textureCache().addImage("sheet.png"));
    return packed.image;
  }

  static const engine::TextureRegion& region(const std::string& name) {
    return engine::frameCache().find(name + ".png")->region();
  }

  Sheet sheet;
};

TEST_F(PackedSheet, KeepsEveryFrameWholeWithItsOwnEdgeAroundIt) {
  // The channels grow by 5, 3 and 1 and reach 200, 120 and 40 at number 40, so none carries into
  // the next and all colours differ.
  const auto colorOf = [](int number) { return rgb(0x050301 * number); };
  for (int i = 1; i <= 40; ++i) sheet.add(std::to_string(i), patch(3 + i * 7 % 50, 2 + i * 11 % 30, colorOf(i)));
  const Image image = load();

  for (int i = 1; i <= 40; ++i) {
    const engine::Rect rect = region(std::to_string(i)).rect;
    // Two more than the frame each way, for the border of one pixel that must repeat the frame's
    // colour.
    const int width = 3 + i * 7 % 50 + 2, height = 2 + i * 11 % 30 + 2;
    const Box withEdge{static_cast<int>(rect.origin.x) - 1, static_cast<int>(rect.origin.y) - 1, width, height};
    EXPECT_TRUE(image.cropped(withEdge) == patch(width, height, colorOf(i))) << i;
  }
}

TEST_F(PackedSheet, StoresAPictureOnceAndPlacesItByEachFramesExtent) {
  const Image dot = Canvas(40, 30).rect(10, 5, 4, 6).fill(kWhite).image();
  sheet.add("inside", Frame::trimmed(dot));
  sheet.add("overhanging", {dot, {12, 8, 20, 10}});
  load();

  EXPECT_EQ(region("inside").rect, region("overhanging").rect);
  EXPECT_EQ(region("inside").size, (engine::Size{40, 30}));
  // Boxes count from the bottom: 30 - 5 - 6 = 19. The second extent starts at 12,8 and is 10 high,
  // which gives 10 - 12 = -2 and 10 - (5 - 8) - 6 = 7.
  EXPECT_EQ(region("inside").box(), (engine::Rect{{10, 19}, {4, 6}}));
  EXPECT_EQ(region("overhanging").box(), (engine::Rect{{-2, 7}, {4, 6}}));
}

TEST_F(PackedSheet, RefusesATakenNameAndMoreThanATextureHolds) {
  sheet.add("tall", Image(4, 5000));
  // The error names the place of the add() call, hence this file.
  EXPECT_THAT([this] { sheet.add("tall", Image(1, 1)); }, ThrowsMessage<SourceError>(HasSubstr("SheetTest.cpp:")));
  EXPECT_THROW(sheet.pack(), std::runtime_error);
}

}  // namespace
}  // namespace content
