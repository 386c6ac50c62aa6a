#include "helpers/Files.h"

#include <filesystem>

#include "engine/io/Files.h"

std::string writableFilePath(std::string_view name) { return engine::files().getWritablePath() + std::string(name); }

std::optional<std::string> readWholeFile(const std::string& path) {
  // The engine would look for a relative path among the app's own files.
  std::error_code ignored;
  return engine::files().read(std::filesystem::absolute(path, ignored).string());
}

bool writeAndRename(const std::string& path, std::string_view bytes) { return engine::replaceFile(path, bytes); }
