#pragma once

#include <cstdint>

#include "Utils/ui/MemberBinder.h"
#include "engine/scene/Label.h"

/// The arrow and the number that say how far a player has risen or fallen in a ranking.
class RankChange {
 public:
  MemberBinder& bindTo(MemberBinder& binder);
  /// A fall is negative.
  void show(int64_t placesGained) const;

 private:
  engine::Sprite* arrow_ = nullptr;
  engine::BitmapLabel* places_ = nullptr;
};
