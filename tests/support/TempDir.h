#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace support {

/// A fresh folder that is deleted with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

  /// Writes a file, making the folders on its way.
  void write(const std::string& name, std::string_view bytes) const;
  /// The empty text when there is no such file.
  std::string read(const std::string& name) const;
  bool has(const std::string& name) const { return std::filesystem::exists(path_ / name); }

 private:
  std::filesystem::path path_;
};

}  // namespace support
