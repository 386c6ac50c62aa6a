/*
 * Checks the reading of packed image files from the single number up to finished textures. The
 * PackedImage tests go through CImagePacket and look into the texture cache, while the
 * PacketReader tests put a Collector in its place as the delegate and see the raw pixels. Files
 * are built with pack(), then cut short, damaged or given false sizes, and what is intact before
 * the damage must still be delivered.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "Utils/platform/CImagePacket.h"
#include "Utils/platform/PngFilters.h"
#include "support/EngineTest.h"
#include "support/PackedImages.h"

namespace {

using support::pack;
using support::PackedEntry;
using testing::ElementsAre;
using testing::HasSubstr;

class PackedImage : public support::EngineTest {
 protected:
  void decode(const std::string& bytes) {
    content.write("Images/a.pxs", bytes);
    CImagePacket::decodePacket("Images/a.pxs");
  }

  // Textures are cached under the packet's folder and the entry's own name, not under the name of
  // the packet.
  static engine::Texture* texture(const std::string& name) { return engine::textureCache().find("Images/" + name); }
};

/// Keeps the pixels of the images that it is handed.
struct Collector : CPngPacketDelegate {
  // The shared CImagePacket is fetched first, so that anything its creation does to the reader is
  // over before this object becomes the delegate. Each new Collector replaces the one before.
  Collector() {
    CImagePacket::sharedImagePacket();
    CPngPacket::getInstance()->setDelegate(this);
  }

  void onDecodeSuccessed(const std::string&, int, int, int, int, std::span<const uint8_t> pixels) override {
    // Copies the pixels, so that they outlast the call.
    images.emplace_back(pixels.begin(), pixels.end());
  }

  bool decode(std::string_view bytes) {
    // A copy of the exact size, so that a sanitizer sees any read past the end.
    return CPngPacket::getInstance()->decodePacket(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  }

  std::vector<std::string> images;
};

TEST_F(PackedImage, GivesRawAndCompressedEntriesAsTextures) {
  decode(pack({{.name = "a.png"}, {.name = "b.png", .width = 1, .height = 4, .compressed = true}}));

  ASSERT_TRUE(texture("a.png") && texture("b.png"));
  EXPECT_EQ(texture("a.png")->getContentSize(), engine::Size(2, 2));
  EXPECT_EQ(texture("b.png")->getContentSize(), engine::Size(1, 4));
  EXPECT_THAT(complaints, ElementsAre());
}

TEST_F(PackedImage, IsReadAgainOnlyToRefillTheCachedTextures) {
  decode(pack({{.name = "a.png"}}));
  const engine::Texture* first = texture("a.png");
  const std::string changed = pack({{.name = "a.png", .width = 4, .height = 1}, {.name = "b.png"}});

  // Without `reloading` the second reading changes nothing. With it, the cached texture is
  // refilled in place, so pointers to it stay good, and an entry that was not cached before is not
  // added.
  decode(changed);
  EXPECT_EQ(first->getContentSize(), engine::Size(2, 2));

  CImagePacket::sharedImagePacket()->reloading = true;
  decode(changed);
  EXPECT_EQ(texture("a.png"), first);
  EXPECT_EQ(first->getContentSize(), engine::Size(4, 1));
  EXPECT_EQ(texture("b.png"), nullptr);
}

TEST_F(PackedImage, SkipsEntriesWhoseSizesLieAndStopsAtAForeignTag) {
  // The first entries claim sizes that their pixels do not bear out; huge.png would need 32767 *
  // 32767 * 255 bytes, far beyond 32 bits. Each is skipped by itself, so good.png still loads. A
  // foreign tag ends the reading, so late.png is lost although nothing is wrong with it.
  decode(pack({{.name = "short.png", .width = 3},
               {.name = "thin.png", .bytesPerPixel = 1, .compressed = true},
               {.name = "huge.png", .width = 32767, .height = 32767, .bytesPerPixel = 255, .compressed = true},
               {.name = "good.png"},
               {.name = "foreign.png", .tag = "Somebody"},
               {.name = "late.png"}}));

  EXPECT_NE(texture("good.png"), nullptr);
  for (const char* name : {"short.png", "thin.png", "huge.png", "foreign.png", "late.png"}) {
    EXPECT_EQ(texture(name), nullptr) << name;
  }
  EXPECT_THAT(complaints, testing::Contains(HasSubstr("Images/a.pxs")));
}

TEST(PacketReader, DeliversOnlyWholeEntriesOfAFileCutAnywhere) {
  // The length of a file with just the first entry marks where that entry is complete. From that
  // length on one image is delivered, yet every cut file is still reported as failed.
  const size_t firstEnds = pack({{.name = "a"}}).size();
  const std::string file = pack({{.name = "a"}, {.name = "b", .compressed = true}});
  for (size_t length = 0; length < file.size(); ++length) {
    Collector collector;
    EXPECT_FALSE(collector.decode(file.substr(0, length))) << length;
    EXPECT_EQ(collector.images.size(), length < firstEnds ? 0U : 1U) << length;
  }
}

TEST(PacketReader, HandsOnZerosForPixelsThatDoNotUnpack) {
  std::string file = pack({{.name = "a", .compressed = true}});
  Collector collector;
  EXPECT_TRUE(collector.decode(file));
  // Overwrites the first byte of the last zlib header, so the pixels no longer unpack. The entry
  // is still delivered, as 16 zeros for its 2 by 2 pixels, but the result is false.
  file[file.rfind("\x78\x9c")] = 0;
  EXPECT_FALSE(collector.decode(file));
  EXPECT_THAT(collector.images, ElementsAre(PackedEntry().pixels, std::string(16, '\0')));
}

TEST(PngFilters, ReconstructFromTheNeighboursThatExist) {
  // Two rows of a filter byte and two one-byte pixels.
  const std::vector<uint8_t> rows = {9, 10, 20, 9, 10, 250};
  // A row is 3 bytes long with its filter byte, and a pixel is 1 byte.
  const auto recon = [&](size_t position, int filter) { return Recon(rows, position, 3, 1, filter); };
  // The filter byte does not count as a left neighbour, and missing neighbours count as zero:
  // position 1 stays 10, and position 4 with the average filter gives 10 + (0 + 10) / 2 = 15.
  EXPECT_THAT((std::vector{recon(1, 1), recon(2, 1), recon(2, 2), recon(4, 3)}), ElementsAre(10, 30, 20, 15));
  // The last pixel is 250 with 10 to its left, 20 above and 10 diagonally. Sums wrap at 256: 250 +
  // 10 gives 4, 250 + 20 gives 14, and the average of 15 gives 9. The Paeth filter picks the 20
  // above and gives 14 too.
  EXPECT_THAT((std::vector{recon(5, 0), recon(5, 1), recon(5, 2), recon(5, 3), recon(5, 4)}),
              ElementsAre(250, 4, 14, 9, 14));
  EXPECT_EQ(PaethPredictor(10, 20, 15), 15);
}

TEST(PngFilters, ReadNumbersOfTheMasksWidth) {
  const std::vector<uint8_t> bytes = {0xff, 0xfe, 1, 2, 3, 4};
  std::istringstream stream(std::string(bytes.begin(), bytes.end()));
  CStreamReader reader(stream);
  // The mask sets the width: 0xffff takes two bytes and leaves the reader at the third. Read from
  // a stream the number is signed, while the same two bytes taken from the vector give 0xfffe.
  EXPECT_EQ(readNumber(reader, 0xffff), -2);
  EXPECT_EQ(reader.readInt(), 0x01020304);
  EXPECT_EQ(readNumber(bytes, 0xffff, 0), 0xfffeU);
  EXPECT_EQ(readNumber(bytes, 0xffffff, 2), 0x010203U);
}

}  // namespace
