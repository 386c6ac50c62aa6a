/*
 * Keeps one record per row of the image table and loads, counts and unloads the textures behind
 * those records. A record's texture pointer, filled in by decode, is what tells loaded from
 * unloaded. For background loading, addAsyncImg queues names, startAsyncLoad switches loading on,
 * and onIdle_Load then takes the first queued image that has no texture. SheetHold drives hold and
 * letGo, which count users on top of the plain load and unload. The table must be read first, as
 * unknown names are ignored.
 */
#include "kesh/shell/ImgMgr.h"

#include <algorithm>
#include <utility>

#include "Utils/platform/CImagePacket.h"
#include "engine/app/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/graphics/SpriteFrame.h"
#include "engine/io/Files.h"
#include "engine/scene/Sprite.h"

namespace kesh {
namespace {

using engine::PixelFormat;

/// While it lives, newly decoded images take the given pixel format; the default before it comes back at its end.
class DecodingFormat {
 public:
  explicit DecodingFormat(PixelFormat format) : usual_(engine::textureCache().getDefaultPixelFormat()) {
    engine::textureCache().setDefaultPixelFormat(format);
  }
  ~DecodingFormat() { engine::textureCache().setDefaultPixelFormat(usual_); }
  DecodingFormat(const DecodingFormat&) = delete;
  DecodingFormat& operator=(const DecodingFormat&) = delete;

 private:
  PixelFormat usual_;
};

PixelFormat pixelFormatNamed(std::string_view name) {
  if (name == "rgba4444") return PixelFormat::RGBA4444;
  if (name == "rgb565") return PixelFormat::RGB565;
  if (name == "rgb888") return PixelFormat::RGB888;
  if (name == "pvrtc4") return PixelFormat::PVRTC4;
  return PixelFormat::RGBA8888;
}

}  // namespace

ImgMgr* ImgMgr::getSingleton() {
  static engine::Singleton<ImgMgr> instance;
  return &instance.get([] { return new ImgMgr; });
}

void ImgMgr::onLoadEnd() {
  for (int row = 1; row < getHeight(); ++row) {
    const std::string name(get("imgname", row));
    // When a name repeats, the first row wins, since try_emplace leaves an existing entry alone. A
    // row named "coin" gets the key "Images/coin.png"; the decoder must file its texture under
    // that key, or decode will not find it.
    imgMap_.try_emplace(name, _ImgInfo{.plistName = std::string(get("plistname", row)),
                                       .imgFile = std::string(get("imgfile", row)),
                                       .textureKey = "Images/" + name + ".png",
                                       .pixelFormat = pixelFormatNamed(get("format", row)),
                                       .texture = nullptr});
  }
}

ImgMgr::_ImgInfo* ImgMgr::findImage(const std::string& name) {
  const auto found = imgMap_.find(name);
  return found == imgMap_.end() ? nullptr : &found->second;
}

bool ImgMgr::isLoaded(const std::string& name) const {
  const auto found = imgMap_.find(name);
  return found != imgMap_.end() && found->second.texture;
}

// The outcome is read from the texture cache: if nothing is filed under the key afterwards, the
// texture is null and the image counts as not loaded.
void ImgMgr::decode(_ImgInfo& image) {
  CImagePacket::decodePacket(image.imgFile);
  image.texture = engine::textureCache().find(image.textureKey);
}

engine::SpriteFrame* ImgMgr::findFrame(const std::string& name) const {
  return engine::frameCache().find(name + ".png");
}

engine::SpriteFrame* ImgMgr::getFrame(const std::string& name) const {
  engine::SpriteFrame* frame = findFrame(name);
  if (!frame) engine::logMissing("frame", name + ".png");
  return frame;
}

engine::SpriteFrame* ImgMgr::needFrame(const std::string& name, const std::string& sheet) {
  if (engine::SpriteFrame* frame = findFrame(name)) return frame;
  engine::logMissing("frame", name + ".png");
  const std::string picture = "the picture " + name + ".png";
  const auto whatIsWrongWith = [](const std::string& file) {
    return file + (engine::files().exists(file) ? " is broken" : " is not there");
  };
  // The causes are tested in the order of loading: table row, decoded image, frame list. The null
  // test has to come first, because the later ones read the record.
  const _ImgInfo* image = findImage(sheet);
  std::string fault;
  if (!image) {
    fault = "the table imgmgr.csv has no sheet " + sheet + " for " + picture;
  } else if (!image->texture) {
    // The loading has left out an image that does not decode.
    fault = "the sheet " + whatIsWrongWith(image->imgFile) + ", and with it " + picture;
  } else if (!engine::files().exists(image->plistName)) {
    fault = "the sheet " + image->plistName + " is not there, and with it " + picture;
  } else {
    fault = "the sheet " + image->plistName + " is broken or lacks " + picture;
  }
  const std::string reason = "the content cannot be used: " + fault;
  engine::log("%s: the game ends", reason.c_str());
  engine::director().endForFault(reason);
  return nullptr;
}

engine::Sprite* ImgMgr::loadImg(const std::string& name, int) {
  if (engine::SpriteFrame* frame = findFrame(name)) return engine::Sprite::createWithFrame(frame);
  _ImgInfo* image = findImage(name);
  if (!image) {
    engine::logMissing("frame", name + ".png");
    return nullptr;
  }
  // No DecodingFormat is set up here, so the table's format is not applied, and no frames are
  // registered.
  decode(*image);
  engine::textureCache().logContents();
  return engine::Sprite::createWithTexture(image->texture);
}

engine::SpriteBatchNode* ImgMgr::addBatchNode(const std::string& name) {
  return isLoaded(name) ? engine::SpriteBatchNode::create(findImage(name)->texture) : nullptr;
}

void ImgMgr::addFrames(const _ImgInfo& image) {
  // A failed decode leaves the texture null, and an image that is used whole has no frame list;
  // both are passed over.
  if (image.texture && !image.plistName.empty()) engine::frameCache().addSheet(image.plistName, image.texture);
}

void ImgMgr::addSpriteFrames(const std::string& name) {
  _ImgInfo* image = findImage(name);
  if (!image) return;
  const DecodingFormat format(image->pixelFormat);
  decode(*image);
  addFrames(*image);
}

void ImgMgr::removeRes(const std::string& name) {
  _ImgInfo* image = findImage(name);
  if (!image) return;
  image->texture.reset();
  if (!image->plistName.empty()) engine::frameCache().removeSheet(image->plistName);
  engine::textureCache().remove(image->textureKey);
  engine::textureCache().logContents();
  engine::log("remove image -> %s", name.c_str());
}

void ImgMgr::removeAllRes() {
  for (auto& [name, image] : imgMap_) {
    // Zeroed for unloaded images too, so that a late letGo returns early. removeRes leaves the map
    // entry in place, which keeps this loop valid.
    image.holds = 0;
    if (image.texture) removeRes(name);
  }
}

void ImgMgr::hold(const std::string& name) {
  _ImgInfo* image = findImage(name);
  if (!image) return;
  // Must run before the load below, which sets the texture. Two holds on an unloaded image give a
  // count of 2 with the flag true, so the second letGo unloads it; an image loaded beforehand gets
  // false and stays.
  if (image->holds++ == 0) image->loadedForHolds = !image->texture;
  addSpriteFrames(name);
}

void ImgMgr::letGo(const std::string& name) {
  _ImgInfo* image = findImage(name);
  // More letting go than holding comes from a hold that `removeAllRes` ended.
  if (!image || image->holds == 0) return;
  if (--image->holds == 0 && image->loadedForHolds) removeRes(name);
}

void ImgMgr::reloadAllImage() {
  engine::log("reload all image");
  // The flag is up just for these decodes. They bypass decode, so each record keeps the texture it
  // has.
  CImagePacket::sharedImagePacket()->reloading = true;
  for (const auto& [name, image] : imgMap_) {
    if (!image.texture) continue;
    CImagePacket::decodePacket(image.imgFile);
    engine::log("reload image -> %s", image.textureKey.c_str());
  }
  CImagePacket::sharedImagePacket()->reloading = false;
  engine::textureCache().reloadAll();
}

void ImgMgr::addAsyncImg(const std::string& name) {
  if (imgMap_.contains(name)) asyncList.push_back(name);
}

void ImgMgr::startAsyncLoad(engine::Callback<> onProgress) {
  loadCallback_ = std::move(onProgress);
  loading = true;
  if (countLoaded()) onAsyncLoadFinish();
}

void ImgMgr::onIdle_Load(float) {
  // The delay counts down only while loading is on. Starting from 10, nine calls return here and
  // the tenth goes on.
  if (!loading || --loadDelay_ > 0) return;
  loadDelay_ = kFramesPerLoad;

  const auto next = std::ranges::find_if_not(asyncList, [this](const std::string& name) { return isLoaded(name); });
  if (next == asyncList.end()) return;
  // A copy, because leaveOut erases from asyncList and would leave a reference into it dangling.
  const std::string name = *next;
  _ImgInfo& image = *findImage(name);
  // The report comes before the sheet's frames are known, and both still see the image's own format.
  const DecodingFormat format(image.pixelFormat);
  decode(image);
  if (!image.texture) leaveOut(name);
  onAsyncLoadFinish();
  addFrames(image);
}

void ImgMgr::leaveOut(const std::string& name) {
  // The decoder has named the file; a damaged install plays on without the pictures of this one.
  engine::log("left out image -> %s, from %s", name.c_str(), findImage(name)->imgFile.c_str());
  std::erase(asyncList, name);
}

/// Returns whether all are.
bool ImgMgr::countLoaded() {
  // Repeated names count each time: with A, B, A queued and only A loaded, the count is 2 of 3.
  loadedCount =
      static_cast<int>(std::ranges::count_if(asyncList, [this](const std::string& name) { return isLoaded(name); }));
  return std::cmp_equal(loadedCount, asyncList.size());
}

void ImgMgr::onAsyncLoadFinish() {
  const bool complete = countLoaded();
  loadCallback_();
  if (complete) loading = false;
}

SheetHold::SheetHold(std::initializer_list<const char*> names) : names_(names.begin(), names.end()) {
  for (const std::string& name : names_) ImgMgr::getSingleton()->hold(name);
}

SheetHold& SheetHold::operator=(SheetHold&& other) noexcept {
  if (this != &other) {
    // If both objects hold the same sheet, its count falls from 2 to 1 here and it stays loaded.
    // Without the self check, assigning an object to itself would drop its holds.
    letGo();
    names_ = std::exchange(other.names_, {});
  }
  return *this;
}

void SheetHold::letGo() {
  // The names are taken out before the loop, so a second call releases nothing twice.
  for (const std::string& name : std::exchange(names_, {})) ImgMgr::getSingleton()->letGo(name);
}

}  // namespace kesh
