/*
 * Turns property list sheets into named frames and finds them by name. sheets_ owns the frames
 * while frames_ holds bare pointers to them, so a frame has to leave frames_ before its sheet is
 * freed. addSheet builds the whole sheet before it touches either map, then drops the file's
 * former sheet and enters the new one.
 */
#include "engine/graphics/SpriteFrame.h"

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Singleton.h"
#include "engine/io/PropertyList.h"

namespace engine {
namespace {

std::optional<TextureRegion> readRegion(const Value& entry, Texture* texture) {
  const auto* fields = entry.as<Dictionary>();
  if (!fields) return std::nullopt;
  const auto rect = parseFloats<4>(fields->text("rect"));
  const auto offset = parseFloats<2>(fields->text("offset"));
  const auto size = parseFloats<2>(fields->text("size"));
  if (!rect || !offset || !size) return std::nullopt;
  const auto [x, y, width, height] = *rect;
  if (width < 0 || height < 0) return std::nullopt;
  return TextureRegion{texture, {x, y, width, height}, {(*offset)[0], (*offset)[1]}, {(*size)[0], (*size)[1]}};
}

}  // namespace

void FrameCache::addSheet(const std::string& sheetFile, Texture* texture) {
  const auto known = sheets_.find(sheetFile);
  if (!texture || (known != sheets_.end() && known->second.texture == texture)) return;

  Sheet sheet{texture, {}};
  const Dictionary list = loadPropertyList(sheetFile);
  for (const auto& [name, entry] : list.dictionary("frames").entries()) {
    std::optional<TextureRegion> region = readRegion(entry, texture);
    // One bad entry rejects the whole sheet. Nothing has been removed yet, so a sheet loaded
    // earlier from this file stays.
    if (!region) return logMissing("sheet", sheetFile);
    sheet.frames.emplace_back(make<SpriteFrame>(name, std::move(*region)));
  }
  if (sheet.frames.empty()) return;

  removeSheet(sheetFile);
  // A name that is already taken keeps its present frame; the new one waits in its sheet until
  // removeSheet frees the name.
  for (SpriteFrame* frame : sheet.frames) frames_.try_emplace(frame->getName(), frame);
  sheets_[sheetFile] = std::move(sheet);
}

void FrameCache::removeSheet(const std::string& sheetFile) {
  // The extracted node keeps the frames alive to the end of the method, while their names are
  // still read.
  const auto removed = sheets_.extract(sheetFile);
  if (!removed) return;
  for (const SpriteFrame* frame : removed.mapped().frames) {
    if (find(frame->getName()) == frame) frames_.erase(frame->getName());
  }
  // Another sheet may have a frame of the same name, which now comes to light.
  for (const auto& [file, sheet] : sheets_) {
    // Sheets are walked by file name, so among several candidates the first file in that order
    // wins.
    for (SpriteFrame* frame : sheet.frames) frames_.try_emplace(frame->getName(), frame);
  }
}

SpriteFrame* FrameCache::find(const std::string& name) const {
  const auto found = frames_.find(name);
  return found != frames_.end() ? found->second : nullptr;
}

FrameCache& frameCache() {
  static Singleton<FrameCache> instance;
  return instance.get();
}

}  // namespace engine
