#pragma once

#include "builder/core/Image.h"

namespace content {

/// The bits that a texture keeps of each channel.
struct Depth {
  int red = 8, green = 8, blue = 8, alpha = 8;
};

/// The image in only such values as a texture of that depth holds, with a fine pattern where bands would show.
Image dithered(Image image, Depth depth);

}  // namespace content
