#pragma once

#include <optional>
#include <string>
#include <vector>

#include "builder/art/clay/Camera.h"

namespace content::art {

/// A moving part, which the game lays over a building's body. Its frames are "<stem><level>_<layer>_<frame>".
struct Overlay {
  int layer;
  int frames;
  void (*build)(Spot ground, int level, int frame);
  std::optional<int> frameInIcon = std::nullopt;
  /// For a frame that is only the next one moved, the step; the two then share their pixels.
  std::optional<Vec3> (*shift)(int frame) = nullptr;
};

/// A kind of building. Declaring one adds its bodies, overlays and shop icon to a sheet, and its shadows to the
/// ground's.
class Blueprint : public Registered<Blueprint> {
 public:
  using Build = void (*)(Spot ground, int level);

  Blueprint(const char* sheet, std::string stem, int tiles, int levels, Build body, std::vector<Overlay> overlays = {});

  /// The model of the kind with this stem, with its moving parts at rest.
  static void raise(Spot ground, const std::string& stem, int level);

 private:
  void raise(Spot ground, int level) const;
  void paintBodies(Sheet& sheet) const;
  void paintOverlay(Sheet& sheet, const Overlay& overlay, int level, const Model& body, Box extent) const;
  void paintShadows(Sheet& sheet) const;

  std::string stem_;
  int tiles_;
  int levels_;
  Build body_;
  std::vector<Overlay> overlays_;
  Painter bodies_, shadows_;
};

/// A tile is two cells by two.
inline constexpr int kTileWidth = 112, kTileHeight = 84;
inline constexpr int kIconSide = 180;

/// The box around a footprint, in pixels from its middle.
Box footprint(int tiles);
/// The same, as high as the picture: the game stands a picture on the footprint's lowest corner, and labels its top.
Box standingOn(int tiles, const Picture& picture);

}  // namespace content::art
