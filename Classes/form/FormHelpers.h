#pragma once

#include <span>
#include <string>

#include "engine/core/Geometry.h"

namespace engine {
class BitmapLabel;
class ControlButton;
class NineSliceSprite;
class EditBox;
class Node;
class Sprite;
class SpriteFrame;
}  // namespace engine

/// As a bar shows it: 0 when there is no whole.
inline float fractionOf(int part, int whole) {
  return whole != 0 ? static_cast<float>(part) / static_cast<float>(whole) : 0;
}

/// Null, and reported as missing, when no loaded sheet has it.
engine::SpriteFrame* frameNamed(const std::string& name);

/// A button's background that stretches evenly, so that a face keeps its shape on a button of any size.
engine::NineSliceSprite* makePortrait(const std::string& frame);

/// The label among the children of a button or a slot that has this tag.
engine::BitmapLabel* labelOf(const engine::Node& parent, int tag);

/// Writes a count into the badge on a button's corner, which is hidden unless the count is positive.
void showBadge(const engine::Node& button, int count);

/// White for a price that the player can pay in that MoneyType, else red.
engine::Color3 priceColor(int price, int moneyType);

/// Shows a price in that colour.
void showPrice(engine::BitmapLabel* label, int price, int moneyType);

/// Gives a panel the frame of that name, and keeps its size.
void setPanelFrame(engine::NineSliceSprite& panel, const char* frame);

/// The number comes from the server: for one without a picture the sprite stays as it is.
void showClanEmblem(engine::Sprite* sprite, int emblem);

/// Covers a field of a layout with an edit box for black text of at most that many characters.
engine::EditBox* addEditBox(engine::Node& field, int maxLength);

/// Adds the sign that a form waits for the server, hidden, in the middle of the host. Null when its layout is missing.
engine::Node* addSpinner(engine::Node& host, int z = 0);

/// Disables the tab of that page, which makes it look chosen, and enables the others.
void chooseTab(std::span<engine::ControlButton* const> tabs, int page);

/// Moves the tutorial on, if it runs. The buttons that it walks the player through call this after their work.
void advanceGuide();
