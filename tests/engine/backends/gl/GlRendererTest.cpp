/*
 * Draws scenes with the real renderer into an offscreen context and reads the pixels back. Each
 * check names a point of the design, which colorAt maps to the frame and reduces to one digit per
 * channel. The draw statistics show how the quads were gathered into draw calls.
 */
#include "engine/backends/gl/GlRenderer.h"

#include "engine/backends/gl/OffscreenContext.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;

constexpr Color3 kBlue{0, 0, 255};

/// A design of 960 by 640 on a frame of 600 by 320: half size, with a bar of 60 on either side.
class Drawing : public support::EngineTest {
 protected:
  void SetUp() override {
    // The renderer is made only after this check, since it needs a working context.
    ASSERT_TRUE(context);
    setRenderer(&gl.emplace());
    director().view().setFrameSize({600, 320});
    director().view().setDesignSize({960, 640});
  }
  // The engine must let go of the renderer before the fixture destroys it.
  void TearDown() override { setRenderer(nullptr); }

  /// 40 by 40: red on the left, green on the right, the top quarter blue.
  SpriteFrame* flag() {
    Image image{40, 40, PixelFormat::RGBA8888, {}};
    for (int i = 0; i < 40 * 40; ++i) {
      // Rows run from the top, so the first 400 of the 1600 pixels are the ten rows of the blue
      // quarter. Below them the column, i % 40, decides between red and green.
      const Color3 color = i < 400 ? kBlue : i % 40 < 20 ? kRed : kGreen;
      image.pixels.insert(image.pixels.end(), {color.r, color.g, color.b, 255});
    }
    content.write("flag.png", encodePng(image));
    return make<SpriteFrame>("flag", TextureRegion{textureCache().addImage("flag.png"), {0, 0, 40, 40}, {}, {40, 40}});
  }

  template <class T>
  T* put(T* node, Point at) {
    node->setPosition(at);
    scene->addChild(node);
    return node;
  }

  Image shoot() {
    director().draw();
    return gl->readFrame();
  }

  static std::string colorAt(const Image& image, Point point) {
    const Point at = director().view().designToFrame(point);
    const std::uint8_t* pixel = &image.pixels.at((static_cast<int>(at.y) * image.width + static_cast<int>(at.x)) * 4);
    std::string levels;
    // Rounds a channel to eighths: 255 gives 2167 / 255 = 8, and 128 gives 1151 / 255 = 4. Small
    // differences in blending thus do not matter.
    for (int channel = 0; channel < 3; ++channel) levels += "0123456789"[(pixel[channel] * 8 + 127) / 255];
    return levels;
  }

  // Declared before the renderer, so that it is destroyed after it.
  std::unique_ptr<OffscreenContext> context = OffscreenContext::create(600, 320);
  std::optional<GlRenderer> gl;
};

TEST_F(Drawing, EveryKindOfNodeShowsBeforeAndAfterAContextLoss) {
  addFont("a.fnt");
  std::filesystem::create_directory(content.path() / "Font");
  std::filesystem::copy(TOVRA_CONTENT_DIR "/Font/default.ttf", content.path() / "Font");

  put(Sprite::createWithFrame(flag()), {100, 100});
  put(Sprite::createWithFrame(flag()), {200, 100})->setFlipX(true);
  put(Sprite::createWithFrame(flag()), {300, 100})->setRotation(90);
  put(Sprite::createWithFrame(flag()), {400, 100})->setOpacity(128);
  put(NineSliceSprite::create(flag()), {200, 300})->setPreferredSize({200, 200});
  put(ProgressTimer::create(Sprite::createWithFrame(flag())), {500, 100})->setPercentage(50);
  put(BitmapLabel::create("ab", "a.fnt"), {600, 100})->setColor(kGreen);
  put(TrueTypeLabel::create("I", "", 160), {700, 100})->setColor(kRed);
  put(ControlButton::create(NineSliceSprite::create(flag())), {800, 100});
  put(SpriteBatchNode::create(nullptr), {900, 100})->addChild(Sprite::createWithFrame(flag()));
  ScrollView* list = ScrollView::create({100, 100}, LayerColor::create(kBlue, kOpaque));
  list->setPosition(50, 50);
  // The clip spans 500 to 600 across and 300 to 500 up, and the list inside it 550 to 650 and 350
  // to 450. Only the overlap shows: (625, 400) is cut off by the clip and (575, 475) by the list.
  put(ClippingNode::create({100, 200}), {500, 300})->addChild(list);

  // Red, green and blue in eighths.
  const std::pair<Point, std::string> expected[] = {
      {{90, 95}, "800"},   {{110, 95}, "080"},  {{100, 116}, "008"}, {{100, 130}, "000"}, {{190, 95}, "080"},
      {{316, 100}, "008"}, {{295, 110}, "800"}, {{390, 95}, "400"},  {{200, 396}, "008"}, {{110, 380}, "800"},
      {{510, 95}, "080"},  {{490, 95}, "000"},  {{604, 100}, "080"}, {{700, 100}, "800"}, {{790, 95}, "800"},
      {{910, 95}, "080"},  {{575, 400}, "008"}, {{625, 400}, "000"}, {{575, 475}, "000"},
  };
  const Image before = shoot();
  for (const auto& [point, color] : expected) EXPECT_EQ(colorAt(before, point), color) << point.x << ',' << point.y;

  ASSERT_TRUE(context->lose());
  director().restoreContext();
  // A new context alone does not bring the images back; the flag is missing until the textures are
  // reloaded.
  EXPECT_EQ(colorAt(shoot(), {90, 95}), "000");
  textureCache().reloadAll();
  EXPECT_TRUE(shoot().pixels == before.pixels);
}

TEST_F(Drawing, ABatchSpansEightTexturesAndLeavesOutWhatIsOffScreen) {
  std::vector<Texture*> textures;
  for (std::uint8_t level = 0; level < 9; ++level) {
    // Steps the red channel from 0 to 255 in eighths, so a sprite's digit in colorAt is the number
    // of its texture.
    const std::uint8_t pixel[] = {static_cast<std::uint8_t>(level * 255 / 8), 0, 0};
    textures.emplace_back(Texture::create())->setPixels(pixel, PixelFormat::RGB888, 1, 1);
  }
  for (int i = 0; i < 40; ++i) put(Sprite::createWithTexture(textures[i % 8]), {10 + 20 * i, 10})->setScale(20);
  // This one lies left of the design area. If it were not left out, its ninth texture would break
  // the single draw call and the count of 40 quads.
  put(Sprite::createWithTexture(textures[8]), {-100, 10})->setScale(20);

  // The picture has to be the same either way. The run with mixing comes last because the
  // statistics below belong to it.
  for (const bool mixes : {false, true}) {
    gl->setMixesTextures(mixes);
    const Image image = shoot();
    for (int i = 0; i < 40; ++i) EXPECT_EQ(colorAt(image, {10 + 20 * i, 10}), std::to_string(i % 8) + "00") << mixes;
  }
  EXPECT_EQ(director().drawStatistics().drawCalls, 1);
  EXPECT_EQ(director().drawStatistics().quads, 40);

  // Now the ninth texture is visible and exceeds the eight of one batch, so a second draw call
  // follows.
  put(Sprite::createWithTexture(textures[8]), {10, 100})->setScale(20);
  EXPECT_EQ(colorAt(shoot(), {10, 100}), "800");
  EXPECT_EQ(director().drawStatistics().drawCalls, 2);
}

TEST_F(Drawing, AQuadThatCoversMuchOfTheScreenIsDrawnAlone) {
  put(Sprite::createWithFrame(flag()), {100, 100});
  Node* large = put(LayerColor::create(kBlue, kOpaque), {0, 0});
  put(Sprite::createWithFrame(flag()), {200, 100});
  const Image image = shoot();
  EXPECT_EQ(director().drawStatistics().drawCalls, 3);
  EXPECT_EQ(colorAt(image, {90, 95}), "008");
  EXPECT_EQ(colorAt(image, {190, 95}), "800");

  // Only 60 of the layer's 960 units remain in view, so it no longer counts as large and joins the
  // batch of the flags.
  large->setPosition(900, 0);
  shoot();
  EXPECT_EQ(director().drawStatistics().drawCalls, 1);
}

}  // namespace
