/*
 * Loads ".pxs" files by passing their bytes to CPngPacket, which calls back into onDecodeSuccessed
 * for each image before decodePacket returns. The singleton's init registers that delegate and the
 * expected tag, so it has to run before the first decode. The reloading flag decides both whether
 * a file is read again and which of its images are used.
 */
#include "Utils/platform/CImagePacket.h"

#include "Utils/codec/PacketTag.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/graphics/Texture.h"
#include "engine/io/Files.h"

CImagePacket* CImagePacket::sharedImagePacket() {
  static engine::Singleton<CImagePacket> instance;
  return &instance.get([] {
    auto* packet = new CImagePacket;
    packet->init();
    return packet;
  });
}

void CImagePacket::init() {
  reloading = false;
  CPngPacket::setSercetKey(std::string(kPacketTag));
  CPngPacket::getInstance()->setDelegate(this);
}

void CImagePacket::decodePacket(const std::string& path) {
  const size_t extension = path.rfind(".pxs");
  if (extension == std::string::npos) {
    engine::textureCache().addImage(path);
    return;
  }
  // This call also creates the singleton, and with it the delegate and tag that the decode below
  // needs. For "a/b.pxs" the texture looked up is "a/b.png".
  if (!sharedImagePacket()->reloading && engine::textureCache().find(path.substr(0, extension) + ".png")) return;

  const std::optional<std::string> file = engine::files().read(path);
  if (!file) {
    engine::logMissing("packed image", path);
    return;
  }
  const std::span bytes(reinterpret_cast<const uint8_t*>(file->data()), file->size());
  if (!CPngPacket::getInstance()->decodePacket(bytes)) engine::logMissing("packed image", path);
}

void CImagePacket::onDecodeSuccessed(const std::string& name, int pixelFormat, int, int width, int height,
                                     std::span<const uint8_t> pixels) {
  const std::string key = "Images/" + name;
  engine::Texture* cached = engine::textureCache().find(key);
  // Skips a cached image in a normal load and an uncached one in a reload.
  if (reloading != (cached != nullptr)) return;

  // A reload refills the cached texture object itself, so it needs no new cache entry.
  engine::Texture* texture = cached ? cached : engine::Texture::create();
  if (!texture->setPixels(pixels, static_cast<engine::PixelFormat>(pixelFormat), width, height)) {
    engine::logMissing("packed image", key);
  } else if (!cached) {
    CImageCache::addTexture(key, texture);
  }
}

void CImageCache::addTexture(const std::string& name, engine::Texture* texture) {
  engine::textureCache().addTexture(name, texture);
}
