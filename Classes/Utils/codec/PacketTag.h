#pragma once

#include <string_view>

/// Marks every entry of a packed image file (".pxs") as made for this game. The packing tool writes it.
inline constexpr std::string_view kPacketTag = "TovraPx1";
