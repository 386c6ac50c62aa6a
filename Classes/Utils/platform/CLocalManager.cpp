/*
 * Creates the local directory when the singleton is first requested, and answers path queries
 * without keeping any state.
 */
#include "Utils/platform/CLocalManager.h"

#include <dirent.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"

CLocalManager* CLocalManager::sharedLocalManager() {
  static engine::Singleton<CLocalManager> instance;
  return &instance.get([] { return new CLocalManager; });
}

CLocalManager::CLocalManager() {
  constexpr mode_t kDirectoryMode = 0755;
  const std::string path = getDirectoryPath();
  if (DIR* directory = opendir(path.c_str())) {
    closedir(directory);
  } else {
    // The result is merely logged, so a failed mkdir does not stop the construction.
    engine::log("mkdir result: %i", mkdir(path.c_str(), kDirectoryMode));
  }
}

bool CLocalManager::isFileExist(const std::string& name) const {
  // Opening with in and out together does not create a missing file; a read-only one counts as
  // absent.
  return std::fstream(getFileFullPath(name), std::ios::in | std::ios::out).is_open();
}
