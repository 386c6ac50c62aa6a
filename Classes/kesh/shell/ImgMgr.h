#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/graphics/Texture.h"
#include "kesh/data/BaseCSV.h"

namespace engine {
class Sprite;
class SpriteBatchNode;
class SpriteFrame;
}  // namespace engine

namespace kesh {

/// The images and sprite sheets of "imgmgr.csv", by name. A name that the table lacks loads and unloads nothing.
class ImgMgr : public BaseCSV {
 public:
  static ImgMgr* getSingleton();

  /// The frame "<name>.png" of a loaded sheet. One that is not there is reported, and null.
  engine::SpriteFrame* getFrame(const std::string& name) const;
  /// The same without the report, for a caller that can do without the frame.
  engine::SpriteFrame* findFrame(const std::string& name) const;
  /// The frame "<name>.png" of the table image `sheet`, for a screen that cannot be played or left without it. One that
  /// is not there is the same install fault as a broken layout: the game ends for a fault that names the sheet's file,
  /// and the result is null.
  engine::SpriteFrame* needFrame(const std::string& name, const std::string& sheet);
  /// A new sprite, from the named frame or, failing that, the whole table image; null without either. The pixel
  /// format has no effect.
  engine::Sprite* loadImg(const std::string& name, int pixelFormat = 0);
  /// Null unless the table image has been loaded.
  engine::SpriteBatchNode* addBatchNode(const std::string& name);

  /// Loads a table image now, with its frames if it is a sheet.
  void addSpriteFrames(const std::string& name);
  /// Sprites that show the image keep it.
  void removeRes(const std::string& name);
  void removeAllRes();
  bool isLoaded(const std::string& name) const;

  /// Loads a table image as `addSpriteFrames` does, for one more holder, such as an open form that shows its frames.
  void hold(const std::string& name);
  /// Ends one hold. The last unloads the image, unless it was loaded before the first: the sheets that the boot scene
  /// loaded stay for the whole game.
  void letGo(const std::string& name);

  /// Fills the textures again after the rendering context was lost.
  void reloadAllImage();

  // Loading in the background, one image in ten frames

  void addAsyncImg(const std::string& name);
  /// Reports after each image, before the frames of a sheet are registered, or once and at once when none is left to
  /// load. An image that does not decode is left out of `asyncList`, and the loading goes on without it.
  void startAsyncLoad(engine::Callback<> onProgress);
  /// To be called once a frame.
  void onIdle_Load(float seconds);

  /// Never emptied, so names can repeat.
  std::vector<std::string> asyncList;
  /// How many entries of `asyncList` are loaded.
  int loadedCount = 0;
  bool loading = false;

 private:
  static constexpr int kFramesPerLoad = 10;

  struct _ImgInfo {
    std::string plistName;  ///< Empty for an image that is used whole.
    std::string imgFile;
    std::string textureKey;
    engine::PixelFormat pixelFormat = engine::PixelFormat::RGBA8888;
    engine::RefPtr<engine::Texture> texture;  ///< Null while the image is not loaded.
    int holds = 0;
    bool loadedForHolds = false;  ///< Not loaded when the first of the current holds came.
  };

  ImgMgr() = default;

  void onLoadEnd() override;
  _ImgInfo* findImage(const std::string& name);
  static void decode(_ImgInfo& image);
  /// Registers the frames of a loaded sheet.
  static void addFrames(const _ImgInfo& image);
  bool countLoaded();
  /// Takes every entry of the image out of the queue.
  void leaveOut(const std::string& name);
  void onAsyncLoadFinish();

  std::map<std::string, _ImgInfo> imgMap_;
  engine::Callback<> loadCallback_;
  int loadDelay_ = kFramesPerLoad;
};

/// Holds table images for as long as it lives (`ImgMgr::hold`); moving it hands the holds on.
class SheetHold {
 public:
  SheetHold() = default;
  explicit SheetHold(std::initializer_list<const char*> names);
  SheetHold(SheetHold&& other) noexcept : names_(std::exchange(other.names_, {})) {}
  SheetHold& operator=(SheetHold&& other) noexcept;
  SheetHold(const SheetHold&) = delete;
  SheetHold& operator=(const SheetHold&) = delete;
  ~SheetHold() { letGo(); }

 private:
  void letGo();

  std::vector<std::string> names_;
};

}  // namespace kesh
