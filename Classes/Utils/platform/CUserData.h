#pragma once

#include <string>

#include "engine/io/Preferences.h"

/// The player's own choices in the settings store.
class CUserData {
 public:
  /// Stores a switch and writes the store out at once.
  static void setUserDataForKey(const std::string& key, bool value) {
    engine::preferences().setBool(key, value);
    engine::preferences().flush();
  }
};
