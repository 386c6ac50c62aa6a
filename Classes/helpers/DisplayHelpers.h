#pragma once

namespace engine {
class ControlButton;
class NineSliceSprite;
class Node;
class SpriteFrame;
}  // namespace engine

/// The design resolution, in points.
inline constexpr int DESIGN_WIDTH = 960;
inline constexpr int DESIGN_HEIGHT = 640;

/// Shows a fraction of a bar whose preferred size is its full width. Nothing, or not a number, hides it; a sliver
/// keeps half the width of the frame, so that the caps hold their shape.
void setProgressBar(engine::NineSliceSprite* bar, float fraction);

/// `setProgressBar` for a bar that is held as a plain node.
void setNodeProgress(engine::Node* node, float fraction);

/// For bars that are drawn by scaling. The fraction is not limited, but not a number counts as 0.
void setProgressScale(engine::Node* node, float fraction);

/// Gives a button one background for all its states. Does nothing without a button or a frame.
void setButtonFrame(engine::ControlButton* button, engine::SpriteFrame* frame);

/// The scale at which the design resolution fits into the window.
float getDesignScale();
