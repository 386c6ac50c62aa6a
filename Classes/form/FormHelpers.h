#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class BitmapLabel;
}

/// Red when the price is above the player's balance of that MoneyType, white otherwise.
engine::Color3 priceColor(int price, int moneyType);

/// Shows a price in that colour.
void showPrice(engine::BitmapLabel* label, int price, int moneyType);

/// Moves the tutorial on, if it runs. The buttons that it walks the player through call this after their work.
void advanceGuide();
