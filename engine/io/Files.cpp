/*
 * Resolves names to paths, reads whole files and replaces files in one step. The two folders are
 * stored as absolute paths once set, so a later change of the working directory does not move
 * them.
 */
#include "engine/io/Files.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/core/Singleton.h"

namespace engine {
namespace {

std::string asFolder(const std::string& folder) {
  std::error_code error;
  // Appending an empty part adds the separator only where it is missing: "saves" in /app becomes
  // "/app/saves/", and so does "saves/".
  return (std::filesystem::absolute(folder, error) / "").string();
}

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

}  // namespace

void Files::setContentPath(const std::string& folder) { contentPath_ = asFolder(folder); }

bool Files::setWritablePath(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // Creating files in a folder takes both write and search permission. On failure the former path
  // stays in use.
  if (error || access(folder.c_str(), W_OK | X_OK) != 0) return false;
  writablePath_ = asFolder(folder);
  return true;
}

std::string Files::fullPath(std::string_view name) const {
  // The path is not normalized, so "a.png" and "./a.png" give different strings, and different
  // keys in the texture cache.
  return name.starts_with('/') ? std::string(name) : contentPath_ + std::string(name);
}

bool Files::exists(std::string_view name) const {
  std::error_code error;
  return std::filesystem::is_regular_file(fullPath(name), error);
}

std::optional<std::string> Files::read(std::string_view name) const {
  const std::string path = fullPath(name);
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  const File file(error ? nullptr : std::fopen(path.c_str(), "rb"));
  if (!file) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  // A short read counts as a failure, while an empty file succeeds with an empty string.
  if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return std::nullopt;
  return bytes;
}

Files& files() {
  static Singleton<Files> instance;
  return instance.get();
}

bool replaceFile(const std::string& path, std::string_view bytes) {
  // The same folder means the same file system, which rename needs.
  const std::string beside = path + ".new";
  File file(std::fopen(beside.c_str(), "wb"));
  if (!file) return false;
  const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
  // fclose stands first so that the file is closed even after a failed write, and because buffered
  // bytes may fail only then. release keeps the pointer from closing it twice.
  if (std::fclose(file.release()) == 0 && written && std::rename(beside.c_str(), path.c_str()) == 0) return true;
  std::remove(beside.c_str());
  return false;
}

}  // namespace engine
