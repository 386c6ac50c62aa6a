#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class BitmapLabel;
class ControlButton;
}  // namespace engine

/// The card that stands for a kind of troop in the battle's bar and on the result screen.
namespace troopCard {

/// Of every card, before scaling.
engine::Size size();

/// A button anchored at its lower left corner; null for a troop without a picture.
engine::ControlButton* create(int soldierId);

/// Adds the label that says how many there are.
engine::BitmapLabel* addCount(engine::ControlButton& card, int count);
void setCount(engine::ControlButton& card, int count);

/// Adds a row of stars for the player's own level of that troop, anchored at height `y`.
void addLevelStars(engine::ControlButton& card, int soldierId, engine::Point anchor, float y);

}  // namespace troopCard
