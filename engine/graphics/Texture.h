#pragma once

#include <functional>
#include <list>
#include <map>
#include <span>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Renderer.h"

namespace engine {

/// An image in the renderer's memory. One pixel is one point.
class Texture : public Ref {
 public:
  /// Makes the picture, with straight alpha. Told that only the size is needed, it may leave the pixels out.
  using Source = std::function<std::optional<Image>(bool sizeOnly)>;

  static Texture* create() { return make<Texture>(); }
  Texture();
  ~Texture() override;

  /// Fills the texture, or fills it again in place, from pixels with straight alpha. False, with no change, when the
  /// format is not taken, a side is out of range or the pixels are too few.
  bool setPixels(std::span<const std::uint8_t> pixels, PixelFormat format, int width, int height);
  /// Fills the texture from the source, now and at every `TextureCache::reloadAll`. False when the source fails.
  bool setSource(Source source);

  Size getContentSize() const { return size_; }
  PixelFormat getPixelFormat() const { return format_; }
  TextureHandle handle() const { return handle_; }

  /// The size of the pixels of all textures that exist, cached or not.
  static std::int64_t totalBytes();
  /// The context was lost, and every handle with it.
  static void forgetHandles();

 private:
  friend class TextureCache;

  bool fillFromSource();
  void upload(Image image);

  std::list<Texture*>::iterator registration_;
  Source source_;
  Size size_;
  PixelFormat format_ = PixelFormat::RGBA8888;
  TextureHandle handle_ = 0;
};

/// Textures by the resolved path of their name, whether or not a file has that name.
class TextureCache {
 public:
  /// The cached texture, else the PNG file loaded in the default format. Null, and logged, when that fails.
  Texture* addImage(const std::string& name);
  void addTexture(const std::string& name, Texture* texture);
  /// Null when it is not cached.
  Texture* find(const std::string& name) const;
  /// Whoever holds the texture keeps it.
  void remove(const std::string& name);

  void setDefaultPixelFormat(PixelFormat format) { defaultFormat_ = format; }
  PixelFormat getDefaultPixelFormat() const { return defaultFormat_; }

  /// After a context loss: fills every blank texture that has a source, cached or not.
  void reloadAll();
  /// Logs one line on what is cached.
  void logContents() const;

 private:
  std::map<std::string, RefPtr<Texture>> textures_;
  PixelFormat defaultFormat_ = PixelFormat::RGBA8888;
};

TextureCache& textureCache();

}  // namespace engine
