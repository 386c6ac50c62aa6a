#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/graphics/Texture.h"

namespace engine {

/// A picture inside a texture, stored without its transparent margins.
struct TextureRegion {
  RefPtr<Texture> texture;
  Rect rect;     ///< Pixels from the texture's top left.
  Point offset;  ///< Where the top left of `rect` lies in the whole picture, from its top left.
  Size size;     ///< Of the whole picture.

  /// Where the stored part lies in the whole picture, with y up.
  Rect box() const { return {{offset.x, size.height - offset.y - rect.size.height}, rect.size}; }
};

/// A named picture of a sheet.
class SpriteFrame : public Ref {
 public:
  SpriteFrame(std::string name, TextureRegion region) : name_(std::move(name)), region_(std::move(region)) {}

  const std::string& getName() const { return name_; }
  const TextureRegion& region() const { return region_; }
  Texture* getTexture() const { return region_.texture; }
  const Rect& getRect() const { return region_.rect; }
  /// The size that a sprite of this frame has.
  Size getOriginalSize() const { return region_.size; }

 private:
  std::string name_;
  TextureRegion region_;
};

/// The frames of the loaded sheets. A sheet is a property list; see docs/layouts.md.
class FrameCache {
 public:
  /// A sheet that is there already with this texture stays as it is. A broken sheet is logged and adds nothing.
  void addSheet(const std::string& sheetFile, Texture* texture);
  void removeSheet(const std::string& sheetFile);
  bool hasSheet(const std::string& sheetFile) const { return sheets_.contains(sheetFile); }

  /// Null when there is no such frame; reporting that is up to the caller, who may have a fallback.
  SpriteFrame* find(const std::string& name) const;

 private:
  struct Sheet {
    RefPtr<Texture> texture;
    std::vector<RefPtr<SpriteFrame>> frames;
  };

  std::map<std::string, Sheet> sheets_;
  std::unordered_map<std::string, SpriteFrame*> frames_;
};

FrameCache& frameCache();

}  // namespace engine
