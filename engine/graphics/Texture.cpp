/*
 * Fills textures in the renderer, lists all that exist and caches some by resolved path. Pixels
 * come directly or from a source, and both ways end in upload, which without a renderer notes only
 * size and format. After a context loss forgetHandles has to run before reloadAll, which fills
 * only textures whose handle is 0.
 */
#include "engine/graphics/Texture.h"

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/io/Files.h"

namespace engine {
namespace {

// The list is never freed, so a texture destroyed during program exit can still take itself off
// it.
std::list<Texture*>& allTextures() {
  static auto* textures = new std::list<Texture*>;
  return *textures;
}

}  // namespace

// A list iterator survives changes elsewhere in the list, so the destructor can erase this entry
// without a search.
Texture::Texture() : registration_(allTextures().insert(allTextures().end(), this)) {}

Texture::~Texture() {
  if (handle_ && renderer()) renderer()->deleteTexture(handle_);
  allTextures().erase(registration_);
}

bool Texture::setPixels(std::span<const std::uint8_t> pixels, PixelFormat format, int width, int height) {
  if (width < 1 || height < 1 || width > Image::kMaxSide || height > Image::kMaxSide) return false;
  const std::size_t needed = static_cast<std::size_t>(width) * height * bytesPerPixel(format);
  if (needed == 0 || pixels.size() < needed) return false;

  // Otherwise reloadAll would later bring back the former source's picture. The pixels themselves
  // are not kept, so after a context loss this texture stays blank until it is filled again.
  source_ = nullptr;
  Image image{width, height, format, {}};
  if (renderer()) image.pixels.assign(pixels.data(), pixels.data() + needed);
  upload(std::move(image));
  return true;
}

bool Texture::setSource(Source source) {
  source_ = std::move(source);
  return fillFromSource();
}

bool Texture::fillFromSource() {
  std::optional<Image> image = source_(renderer() == nullptr);
  if (image) upload(std::move(*image));
  return image.has_value();
}

void Texture::upload(Image image) {
  size_ = {image.width, image.height};
  format_ = image.format;
  if (!renderer()) return;
  if (handle_) renderer()->deleteTexture(handle_);
  // Callers hand over straight alpha, so a source must not premultiply by itself.
  image.premultiply();
  handle_ = renderer()->createTexture(image);
}

std::int64_t Texture::totalBytes() {
  std::int64_t bytes = 0;
  for (const Texture* texture : allTextures()) {
    bytes += static_cast<std::int64_t>(texture->size_.width * texture->size_.height) * bytesPerPixel(texture->format_);
  }
  return bytes;
}

void Texture::forgetHandles() {
  // The handles are dropped without deleteTexture, because they mean nothing once their context is
  // gone.
  for (Texture* texture : allTextures()) texture->handle_ = 0;
}

Texture* TextureCache::addImage(const std::string& name) {
  if (Texture* cached = find(name)) return cached;
  Texture* texture = Texture::create();
  // The source copies the name and the format, so a reload keeps the format of the first load even
  // if the default has changed since.
  const bool loaded = texture->setSource([name, format = defaultFormat_](bool sizeOnly) {
    std::optional<Image> image = decodePng(files().read(name).value_or(""), sizeOnly);
    if (image) image->convertTo(format);
    return image;
  });
  if (!loaded) {
    logMissing("image", name);
    return nullptr;
  }
  addTexture(name, texture);
  return texture;
}

void TextureCache::addTexture(const std::string& name, Texture* texture) {
  if (texture) textures_[files().fullPath(name)] = texture;
}

Texture* TextureCache::find(const std::string& name) const {
  const auto found = textures_.find(files().fullPath(name));
  return found != textures_.end() ? found->second.get() : nullptr;
}

void TextureCache::remove(const std::string& name) { textures_.erase(files().fullPath(name)); }

void TextureCache::reloadAll() {
  for (Texture* texture : allTextures()) {
    if (!texture->handle_ && texture->source_) texture->fillFromSource();
  }
}

void TextureCache::logContents() const {
  // The count covers the cache but the sum covers every existing texture, so the two need not
  // match.
  log("textures: %zu cached, %d KiB in all", textures_.size(), static_cast<int>(Texture::totalBytes() / 1024));
}

TextureCache& textureCache() {
  static Singleton<TextureCache> instance;
  return instance.get();
}

}  // namespace engine
