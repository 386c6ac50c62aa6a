#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class BitmapLabel;
class NineSliceSprite;
}  // namespace engine

/// As a bar shows it: 0 when there is no whole.
inline float fractionOf(int part, int whole) {
  return whole != 0 ? static_cast<float>(part) / static_cast<float>(whole) : 0;
}

/// Red when the price is above the player's balance of that MoneyType, white otherwise.
engine::Color3 priceColor(int price, int moneyType);

/// Shows a price in that colour.
void showPrice(engine::BitmapLabel* label, int price, int moneyType);

/// Gives a panel the frame of that name, and keeps its size.
void setPanelFrame(engine::NineSliceSprite& panel, const char* frame);

/// Moves the tutorial on, if it runs. The buttons that it walks the player through call this after their work.
void advanceGuide();
