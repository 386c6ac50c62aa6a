#include "builder/art/buildings/Blueprint.h"

namespace content::art {

// Turns a building's model function into pictures of its bodies, overlays, icon and shadows, level
// by level. The constructor gives both Painters callbacks that hold this, so a Blueprint must stay
// at its address for as long as they may run. It also enlists the object in the list that raise
// searches by stem.
Blueprint::Blueprint(const char* sheet, std::string stem, int tiles, int levels, Build body,
                     std::vector<Overlay> overlays)
    : stem_(std::move(stem)),
      tiles_(tiles),
      levels_(levels),
      body_(body),
      overlays_(std::move(overlays)),
      bodies_(sheet, [this](Sheet& bodies) { paintBodies(bodies); }),
      shadows_("building001", [this](Sheet& ground) { paintShadows(ground); }) {
  enlist(this);
}

void Blueprint::raise(Spot ground, const std::string& stem, int level) {
  for (const Blueprint* blueprint : all()) {
    if (blueprint->stem_ == stem) return blueprint->raise(ground, level);
  }
  throw std::runtime_error("no building '" + stem + "'");
}

void Blueprint::raise(Spot ground, int level) const {
  body_(ground, level);
  for (const Overlay& overlay : overlays_) {
    if (overlay.frameInIcon) overlay.build(ground, level, *overlay.frameInIcon);
  }
}

void Blueprint::paintBodies(Sheet& sheet) const {
  for (int level = 1; level <= levels_; ++level) {
    const std::string name = stem_ + std::to_string(level);
    const Model body = sculpt(body_, level);
    const Picture picture = kWorldCamera.shoot(body);
    // One extent for all layers lets the information form stack them by their middles.
    const Box extent = standingOn(tiles_, picture);
    sheet.add(name + "_2", picture.framed(extent));
    for (const Overlay& overlay : overlays_) paintOverlay(sheet, overlay, level, body, extent);
  }
  // The body pictures leave the overlays out; here raise adds those that have a frameInIcon.
  const Model whole = sculpt([this](Spot ground) { raise(ground, 1); });
  sheet.add(stem_ + '1', Frame::trimmed(kWorldCamera.fit(whole, kIconSide, kIconSide)));
}

void Blueprint::paintOverlay(Sheet& sheet, const Overlay& overlay, int level, const Model& body, Box extent) const {
  const std::string prefix = stem_ + std::to_string(level) + '_' + std::to_string(overlay.layer) + '_';
  Picture picture;
  // Runs backwards because a shifted frame reuses the picture of the frame after it: with 14
  // turret frames, 13 is sculpted and 12 is 13 moved. The last frame must therefore have no shift.
  for (int frame = overlay.frames - 1; frame >= 0; --frame) {
    if (const std::optional<Vec3> step = overlay.shift ? overlay.shift(frame) : std::nullopt) {
      const Vec3 pixels = kWorldCamera.projection()(*step);
      picture.left += std::lround(pixels.x);
      picture.top += std::lround(pixels.y);
    } else {
      picture = kWorldCamera.shoot(sculpt(overlay.build, level, frame), body);
    }
    sheet.add(prefix + std::to_string(frame), picture.framed(extent));
  }
}

void Blueprint::paintShadows(Sheet& sheet) const {
  // The game draws shadows at twice their size.
  const Box whole = footprint(tiles_);
  // Halved to match the camera's zoom of 0.5: three tiles give 168 by 126 instead of 336 by 252.
  const Box extent{whole.x / 2, whole.y / 2, whole.width / 2, whole.height / 2};
  for (int level = 1; level <= levels_; ++level) {
    sheet.add(stem_ + std::to_string(level) + "_1",
              kWorldCamera.zoomed(0.5).shadow(sculpt(body_, level)).framed(extent));
  }
}

Box footprint(int tiles) {
  return {-tiles * kTileWidth / 2, -tiles * kTileHeight / 2, tiles * kTileWidth, tiles * kTileHeight};
}

Box standingOn(int tiles, const Picture& picture) {
  const Box ground = footprint(tiles);
  // A tall picture lifts the top while the bottom stays put: with three tiles and a picture top of
  // -200, the box runs from -200 to 126 and is 326 high.
  const int top = std::min(ground.y, picture.top);
  return {ground.x, top, ground.width, ground.y + ground.height - top};
}

}  // namespace content::art
