#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "builder/core/Image.h"
#include "builder/core/Registered.h"
#include "builder/core/Source.h"

namespace content {

/// One picture of a sheet.
struct Frame {
  /// All of the image, as a picture needs that is stretched or cut.
  Frame(Image whole) : image(std::move(whole)), extent{0, 0, image.width, image.height} {}
  /// Only the visible part of the image is stored. The game sees a picture that covers `extent`, which is given in the
  /// image's pixels and may be larger or smaller than it.
  Frame(const Image& whole, Box extent);
  static Frame trimmed(const Image& whole) { return {whole, {0, 0, whole.width, whole.height}}; }

  Image image;
  Box extent;
};

/// The frames that share one texture.
class Sheet {
 public:
  struct Packed {
    Image image;
    std::string frameList;  ///< A property list that tells where each frame lies.
  };

  /// The name is the game's, without ".png". Throws when it is taken.
  void add(const std::string& name, Frame frame, const Location& where = Location::here());

  /// Frames with equal pixels share them. Throws when the frames do not fit a texture that every phone can load.
  Packed pack() const;

  const std::map<std::string, Frame>& frames() const { return frames_; }

 private:
  std::map<std::string, Frame> frames_;
};

/// Adds frames to a sheet of "sheets.csv"; an entry of the form "image" takes one frame, under its own name.
///
///     const Painter kButtons("game_ui", [](Sheet& sheet) { sheet.add("ui_btn_ok", button(kGreen)); });
struct Painter : Registered<Painter> {
  Painter(std::string sheet, std::function<void(Sheet&)> paint, Location where = Location::here())
      : sheet(std::move(sheet)), paint(std::move(paint)), where(std::move(where)) {
    enlist(this);
  }

  std::string sheet;
  std::function<void(Sheet&)> paint;
  Location where;
};

}  // namespace content
