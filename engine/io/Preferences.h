#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine {

/// The settings store, a file in the writable folder. Every change is written at once. A file that cannot be
/// understood is set aside under another name.
class Preferences {
 public:
  bool getBool(const std::string& key, bool fallback = false);
  std::int32_t getInt(const std::string& key, std::int32_t fallback = 0);
  std::string getString(const std::string& key, std::string_view fallback = {});

  void setBool(const std::string& key, bool value);
  void setInt(const std::string& key, std::int32_t value);
  void setString(const std::string& key, std::string value);

  /// Tries again to write changes that could not be written.
  void flush();

 private:
  /// Reads the file when the writable folder is not the one last read from.
  std::map<std::string, std::string>& values();

  std::string path_;
  std::map<std::string, std::string> values_;
  bool unsaved_ = false;
};

Preferences& preferences();

}  // namespace engine
