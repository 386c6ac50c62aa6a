#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Where the app's own files and its writable folder lie. The host sets both before launch.
class Files {
 public:
  void setContentPath(const std::string& folder);
  /// Makes the folder. False when it cannot be made or written to.
  bool setWritablePath(const std::string& folder);
  /// Exists, and ends in a separator.
  const std::string& getWritablePath() const { return writablePath_; }

  /// An absolute name as it is, any other inside the app's files, whether or not it exists.
  std::string fullPath(std::string_view name) const;
  bool exists(std::string_view name) const;
  /// The whole file at `fullPath(name)`. Nothing, and no log line, when it cannot be read.
  std::optional<std::string> read(std::string_view name) const;

 private:
  std::string contentPath_ = "./";
  std::string writablePath_ = "./";
};

Files& files();

/// Writes beside the file and renames over it, so that a kill leaves the old bytes or the new. False on failure, with
/// the old file as it was.
bool replaceFile(const std::string& path, std::string_view bytes);

}  // namespace engine
