#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The path of a file in the app's writable directory.
std::string writableFilePath(std::string_view name);

/// The bytes of the file at a full path; nothing when it cannot be read.
std::optional<std::string> readWholeFile(const std::string& path);

/// Writes beside `path` and renames over it, so that a kill leaves the old file or the new. False leaves the old.
bool writeAndRename(const std::string& path, std::string_view bytes);
