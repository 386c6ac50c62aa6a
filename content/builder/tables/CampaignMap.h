#pragma once

#include <string>

#include "builder/core/Source.h"

namespace content {

/// The bytes of "map.bin" for the places of the stages: a node for each, and a trail of dots along the main road.
/// Throws unless the places are those of the stages, in their order.
std::string campaignMap(const Csv& places, const Csv& stages);

}  // namespace content
