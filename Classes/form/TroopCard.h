#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class BitmapLabel;
class ControlButton;
class Node;
class Sprite;
}  // namespace engine

/// The card that stands for a kind of troop in the battle's bar, on the result screen and in lists of troops.
namespace troopCard {

/// Of every card, before scaling.
engine::Size size();

/// A button anchored at its lower left corner; null for a troop without a picture.
engine::ControlButton* create(int soldierId);
/// The same for a card that its screen cannot be played without, such as a troop of the player's own in the battle's
/// bar: when the table knows the troop and its picture is not there, the game ends for a fault that names the sheet.
engine::ControlButton* createNeeded(int soldierId);

/// Adds the label that says how many there are.
engine::BitmapLabel* addCount(engine::Node& card, int count);
void setCount(engine::Node& card, int count);

/// Adds a row of stars for the player's own level of that troop, anchored at height `y`.
void addLevelStars(engine::Node& card, int soldierId, engine::Point anchor, float y);

/// A card that is no button, with its count and that many stars, anchored at its lower left. A troop without a picture
/// gives null.
engine::Sprite* createTally(int soldierId, int count, float countScale, int stars);
/// The same with a star for each unit of the id's last digit, and the picture alone for a hero.
engine::Sprite* createTally(int soldierId, int count, float countScale);

}  // namespace troopCard
