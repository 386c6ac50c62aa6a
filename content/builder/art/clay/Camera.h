#pragma once

#include "builder/art/clay/DepthMap.h"
#include "builder/core/Sheet.h"

namespace content::art {

/// An image of a model.
struct Picture {
  Image image;
  int left = 0, top = 0;  ///< The image's corner, in pixels from the model's origin.

  /// As a frame that covers `extent`, given in pixels from the model's origin.
  Frame framed(Box extent) const { return {image, {extent.x - left, extent.y - top, extent.width, extent.height}}; }
  /// With the model's origin at `origin`.
  void drawOn(Canvas& canvas, Point origin, double scale = 1) const;
  Picture over(const Picture& below) const;
};

/// Looks at models from the bottom of the screen, without perspective.
struct Camera {
  double pitch;    ///< Degrees above the horizon.
  double scale;    ///< Pixels to a cell's side.
  double stretch;  ///< Heights are drawn this many times too tall.
  Vec3 sun;        ///< Toward the light.

  Camera zoomed(double factor) const { return {pitch, scale * factor, stretch, sun}; }
  Projection projection() const;

  /// The subject, lit and outlined. The scenery hides it and shades it, but is left out of the picture.
  Picture shoot(const Model& subject, const Model& scenery = {}) const;
  /// What the model casts on the ground.
  Picture shadow(const Model& model) const;
  Picture shootWithShadow(const Model& subject) const { return shoot(subject).over(shadow(subject)); }
  /// The subject as large as it fits, in the middle of an image of this size.
  Image fit(const Model& subject, int width, int height) const;
};

/// Makes a cell 56 pixels wide and 42 high, and a cell's side stand 32 high.
inline constexpr Camera kWorldCamera{48.5904, 39.598, 1.2218, {0.56, -0.26, 0.787}};
/// Figures are seen from lower down, or their heads would hide them.
inline constexpr Camera kFigureCamera{28, 31, 1.05, {0.68, 0.12, 0.723}};
inline constexpr Camera kPortraitCamera{12, 100, 1, {0.78, 0.22, 0.586}};

}  // namespace content::art
