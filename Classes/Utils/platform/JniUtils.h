#pragma once

#include "engine/io/PropertyList.h"
#include "engine/platform/Platform.h"

class JniUtils {
 public:
  /// The dictionary as the map of texts that the platform layer takes. A nested container is named, not spelled out.
  /// Null gives an empty map.
  static engine::TextMap toTextMap(const engine::Dictionary* dictionary);
};
