#pragma once

#include "engine/core/Geometry.h"

namespace engine {

/// The surface in pixels and the design rectangle in points that is shown on it: whole, centred and undistorted.
class View {
 public:
  void setFrameSize(Size pixels) { frameSize_ = pixels; }
  Size getFrameSize() const { return frameSize_; }

  void setDesignSize(Size points) { designSize_ = points; }
  /// The frame size until a design size is set.
  Size getDesignSize() const { return designSize_.width > 0 ? designSize_ : frameSize_; }

  /// Pixels for one point, the same on both axes.
  float getScale() const;
  /// Where the design rectangle lies, in pixels from the bottom left.
  Rect getViewport() const;

  /// From pixels counted from the top left, as touches come in, to design points.
  Point frameToDesign(Point pixel) const;
  Point designToFrame(Point point) const;

 private:
  Size frameSize_{960, 640};
  Size designSize_;
};

}  // namespace engine
