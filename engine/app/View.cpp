/*
 * Fits the design rectangle into the frame by one scale, and flips y between the two.
 */
#include "engine/app/View.h"

namespace engine {

float View::getScale() const {
  const Size design = getDesignSize();
  return std::min(frameSize_.width / design.width, frameSize_.height / design.height);
}

Rect View::getViewport() const {
  // A 480 by 300 design in a 960 by 640 frame has scale 2 and lies at (0, 20).
  const Size shown = getDesignSize() * getScale();
  return {frameSize_.center() - shown.center(), shown};
}

Point View::frameToDesign(Point pixel) const {
  return (Point(pixel.x, frameSize_.height - pixel.y) - getViewport().origin) / getScale();
}

Point View::designToFrame(Point point) const {
  const Point fromBottom = point * getScale() + getViewport().origin;
  return {fromBottom.x, frameSize_.height - fromBottom.y};
}

}  // namespace engine
