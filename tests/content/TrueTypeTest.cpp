/*
 * Renders short texts with the game's font and judges the result by which pixel rows hold ink.
 */
#include "engine/text/TrueType.h"

#include <vector>

#include "support/EngineTest.h"

namespace {

class GameFont : public support::EngineTest {
 protected:
  GameFont() { engine::files().setContentPath(TOVRA_CONTENT_DIR); }

  /// For each row of pixels from the top, whether anything is drawn in it. A line is 48 high.
  static std::vector<bool> inkedRows(const std::string& text, engine::Size box) {
    const engine::Image image = engine::renderText({text, "", 40, box}, false).value();
    std::vector<bool> rows(static_cast<std::size_t>(image.height));
    for (std::size_t pixel = 0; pixel < image.pixels.size() / 4; ++pixel) {
      // Byte 3 of a pixel is its alpha. With a width of 100, pixel 250 lies in row 2.
      if (image.pixels[pixel * 4 + 3] != 0) rows[pixel / static_cast<std::size_t>(image.width)] = true;
    }
    return rows;
  }
};

TEST_F(GameFont, ALineHasRoomForAccentsAndTails) {
  const std::vector<bool> rows = inkedRows("Ögy", {});
  EXPECT_FALSE(rows.front());
  EXPECT_FALSE(rows.back());
}

TEST_F(GameFont, ALineThatDoesNotFitItsBoxIsLeftOut) {
  // A box 70 high holds one line of 48 but not two, which need 96, so the second H must leave no
  // trace.
  EXPECT_EQ(inkedRows("H\nH", {100, 70}), inkedRows("H", {100, 70}));
  EXPECT_NE(inkedRows("H\nH", {100, 96}), inkedRows("H", {100, 96}));
}

}  // namespace
