#pragma once

#include "builder/art/clay/Model.h"

namespace content::art {

void wallPost(Spot ground, int level);
/// Reaches from a post to the one two cells behind it.
void wallJoint(Spot ground, int level);

}  // namespace content::art
