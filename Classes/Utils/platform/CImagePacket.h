#pragma once

#include <string>

#include "Utils/platform/CPngPacket.h"

namespace engine {
class Texture;
}

/// Turns image files into textures of the engine's cache. An image of a packed file goes under "Images/" and its name.
class CImagePacket : public CPngPacketDelegate {
 public:
  static CImagePacket* sharedImagePacket();

  /// A path without ".pxs" is left to the engine. A packed file is not read again while the texture of its own name is
  /// cached; a damaged one is logged, and gives the images that are sound.
  static void decodePacket(const std::string& path);

  void onDecodeSuccessed(const std::string& name, int pixelFormat, int bytesPerPixel, int width, int height,
                         std::span<const uint8_t> pixels) override;

  /// While set, packed files are read again and fill the textures that are cached already, and no others.
  bool reloading = false;

 private:
  void init();
};

class CImageCache {
 public:
  static void addTexture(const std::string& name, engine::Texture* texture);
};
