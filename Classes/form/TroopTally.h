#pragma once

namespace engine {
class Sprite;
}

/// A troop's picture with its count and a star for each level, anchored at its lower left. A hero has the picture
/// alone, and a troop without a picture gives null.
engine::Sprite* makeTroopTally(int troopId, int count, float countScale);
