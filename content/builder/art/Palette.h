#pragma once

#include "builder/core/Color.h"

namespace content::art {

inline constexpr Color kInk = rgb(0x2e1d1c);

}  // namespace content::art
