#pragma once

#include <string>
#include <vector>

#include "kesh/world/buildings/Building.h"

namespace kesh {

/// A building drawn as a stack of sprites on one foot point: perhaps a shadow, the body, and the kind's moving parts.
/// It places, sorts, hides, flashes, shakes and releases them together. Every kind but the wall is one.
class LayeredBuilding : public Building {
 public:
  ~LayeredBuilding() override;

  void releaseFromScene() override;
  void setLogicPos(int x, int y) override;
  engine::Point countSceneBuildingPt(int x, int y) const override;
  void reorder(int z) override;
  void chgSelMode(bool selected) override;
  void onBuildingEnd() override;
  void setBeAttackMode() override;

  engine::RefPtr<engine::Sprite> bodySprite;
  /// Null when the art has none.
  engine::RefPtr<engine::Sprite> shadowSprite;

 protected:
  struct LayerStyle {
    /// How far above the body the layer is sorted.
    int depth = 0;
    /// Pixels above the foot point.
    int lift = 0;
    /// Shown whenever the picture is. The kind itself shows a layer that is not steady.
    bool steady = true;
    bool shakes = true;
    /// Shares its left edge with the body, rather than its middle.
    bool leftAligned = false;
    /// Hops as a sprite does that is anchored at its middle.
    bool hopsCentered = true;
  };

  LayeredBuilding(PlayerScene& scene, const BuildingInfo& row, int classCode);

  /// Adds the usual shadow and body, "NAME_1" and "NAME_2".
  void addShadowAndBody();
  void addBody(const std::string& image, const LayerStyle& style);
  engine::RefPtr<engine::Sprite> addLayer(const std::string& image, const LayerStyle& style);
  /// Adds a pulsing circle, its radius `range` hundredths of a cell, that shows while the building is selected.
  engine::RefPtr<engine::Sprite> addRangeCircle(const char* image, int range);
  /// The bottom middle of the body.
  engine::Point footPoint() const;

 private:
  struct Layer {
    engine::RefPtr<engine::Sprite> sprite;
    LayerStyle style;
  };

  void placeCircles();

  std::vector<Layer> layers_;
  std::vector<engine::RefPtr<engine::Sprite>> circles_;
};

}  // namespace kesh
