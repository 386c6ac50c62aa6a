#pragma once

#include <string>
#include <string_view>

#include "engine/core/Geometry.h"
#include "engine/io/PropertyList.h"

namespace kesh {

/// The art set's configuration "ResConfig.plist". When the art set differs from that of the last run, creating it
/// clears the table versions, so that the server sends the tables for the new set.
class ResConfig {
 public:
  static ResConfig* getSingleton();

  /// Empty, 0 or black for a missing key.
  std::string getValue(std::string_view key) const;
  int getIntValue(std::string_view key) const;
  /// Reads "red,green,blue".
  engine::Color3 getColorValue(std::string_view key) const;

 private:
  ResConfig();

  const engine::Dictionary values_;
};

/// Whether "RES_TYPE" is 1, which has frames, effects and a few rules of its own.
bool isArtSetOne();

}  // namespace kesh
