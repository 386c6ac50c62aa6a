#pragma once

#include <string>

/// Paths in the kit's local directory, which on this platform is the empty path.
class CLocalManager {
 public:
  /// Makes sure of the directory on first use.
  static CLocalManager* sharedLocalManager();

  std::string getDirectoryPath() const { return {}; }
  std::string getFileFullPath(const std::string& name) const { return getDirectoryPath() + name; }
  /// Whether the file can be opened for reading and writing.
  bool isFileExist(const std::string& name) const;

 private:
  CLocalManager();
};
