#include "Utils/platform/CImagePacket.h"
#include "Utils/platform/CPngPacket.h"
#include "fuzz/Target.h"
#include "fuzz/Text.h"
#include "support/EngineTest.h"
#include "support/PackedImages.h"

namespace fuzz {
namespace {

/// A packed image file, on its way into the texture cache.
class ImagesTarget : public Target, private CPngPacketDelegate {
 public:
  ImagesTarget() {
    engine::setLogSink([](engine::LogKind, const std::string&) {});
    CPngPacket::getInstance()->setDelegate(this);
  }

  /// A line is an entry's name, width, height, bytes per pixel and whether it is compressed.
  std::string makeSeed(std::string_view paragraph) override {
    std::vector<support::PackedEntry> entries;
    for (const std::string& line : split(paragraph, "\n")) {
      std::string_view rest = line;
      support::PackedEntry& entry = entries.emplace_back(entryOf(rest));
      entry.pixels.assign(static_cast<std::size_t>(entry.width) * entry.height * entry.bytesPerPixel, 'p');
    }
    return support::pack(entries);
  }

  void run(std::string_view input) override {
    load(input);
    // Again as the sizes and pixels of a sound zlib stream.
    if (input.size() < 3) return;
    load(support::pack({{.name = "a.png",
                         .width = input[0],
                         .height = input[1],
                         .bytesPerPixel = input[2],
                         .compressed = true,
                         .pixels = std::string(input.substr(3))}}));
  }

 private:
  static support::PackedEntry entryOf(std::string_view& words) {
    return {.name = takeWord(words),
            .width = takeNumber(words),
            .height = takeNumber(words),
            .bytesPerPixel = takeNumber(words),
            .compressed = takeNumber(words) != 0};
  }

  void load(std::string_view file) {
    CPngPacket::getInstance()->decodePacket({reinterpret_cast<const std::uint8_t*>(file.data()), file.size()});
    rig_.frame();
  }

  /// Hands the image on as at the start and as after the loss of the graphics context, and then forgets it.
  void onDecodeSuccessed(const std::string& name, int pixelFormat, int bytesPerPixel, int width, int height,
                         std::span<const std::uint8_t> pixels) override {
    for (const bool reloading : {false, true}) {
      packet_.reloading = reloading;
      packet_.onDecodeSuccessed(name, pixelFormat, bytesPerPixel, width, height, pixels);
    }
    engine::textureCache().remove("Images/" + name);
  }

  support::EngineRig rig_;
  CImagePacket& packet_ = *CImagePacket::sharedImagePacket();
};

}  // namespace

std::unique_ptr<Target> makeImagesTarget(const std::filesystem::path&) { return std::make_unique<ImagesTarget>(); }

}  // namespace fuzz
