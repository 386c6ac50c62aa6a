#pragma once

#include <string_view>

namespace engine {
class Sprite;
}

// The prizes of the wheel and the sign-in, by their type in the configuration: "gem", "gold" or "oil".

/// False, with the sprite as it was, for an unknown type.
bool showPrizeIcon(engine::Sprite& icon, std::string_view type);

/// Credits the prize on this device only: gems through their message box, the rest as far as the storages have room.
void grantPrize(std::string_view type, int amount);
