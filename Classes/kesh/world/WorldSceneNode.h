#pragma once

#include "engine/scene/Node.h"

namespace kesh {

/// The camera: the node that carries the whole map, and keeps it covering the window while it pans and zooms.
///
/// A point L of the map is drawn at position + L * zoom. L * zoom is called a zoomed point.
class WorldSceneNode : public engine::Node {
 public:
  /// A pinch can overshoot the resting zoom as far as the maximum; on release the view eases back.
  static constexpr float kRestScale = 1.0f;
  static constexpr float kMaxScale = 1.3f;

  static WorldSceneNode* create(float x0, float y0, float width, float height);
  using engine::Node::init;
  bool init(float x0, float y0, float width, float height);

  /// Clamps a position so that no edge of the map enters the window.
  void fixPos(float& x, float& y) const;
  /// Clamps a zoom; true when that changed it.
  bool fixScale(float& scale) const;

  void chgPos(float x, float y);
  /// Zooms about the middle of the window.
  void chgScale(float scale);
  /// Zooms so that a zoomed point, taken at the old zoom, lies under a screen point.
  void chgScaleEx(float scale, const engine::Point& zoomedPoint, const engine::Point& screenPoint);
  /// Brings a zoomed point to the middle of the window, or under a screen point.
  void chgCenterPos(float x, float y);
  void chgCenterPosEx(float x, float y, const engine::Point& screenPoint);
  /// The zoomed point in the middle of the window, or under a screen point.
  engine::Point getCenterPos() const;
  engine::Point getCenterPosEx(const engine::Point& screenPoint);

  /// Eases an overshot zoom back a little; false when there was nothing to do.
  bool onProcScaleAni(float seconds);

  /// A zoom above `kRestScale` returns to it once no finger is down.
  bool springBack = false;
  /// The screen point of the last anchored zoom.
  engine::Point anchor;

 private:
  /// Sets the clamped zoom, and returns what has become of a zoomed point.
  engine::Point zoomTo(float scale, const engine::Point& zoomedPoint);

  engine::Point origin_;
  engine::Size mapSize_;
};

}  // namespace kesh
