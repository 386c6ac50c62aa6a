#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kesh {

/// Keeps the tables that the server can replace, and their versions in "main.dat".
class CSVMgr {
 public:
  /// The index of a version, which is also the digit of its parameter in the version check.
  enum Table { kPerson, kBuilding, kSkill, kTownhall, kConfigVal, kPve, kTableCount };

  static CSVMgr* getSingleton();

  /// Takes a table that the server pushed under its `name` for it: reloads it, stores it, and then takes its version.
  /// An unknown name or a text that does not decipher changes nothing. One that cannot be stored serves until the game
  /// ends but keeps the old version, so that the server sends it again.
  bool applyPushedTable(std::string_view name, int32_t version, std::string_view stored);

  /// Reads the versions that "main.dat" holds and leaves the others. The version of a table whose copy is missing or
  /// cannot be used is forgotten, in "main.dat" too, so that the next login asks for the table again.
  void loadAll();
  bool saveAll() const;
  /// Stores a text, up to its first zero byte, in the writable directory.
  static bool save(std::string_view fileName, std::string_view text);

  std::array<int32_t, kTableCount> versions{};

 private:
  CSVMgr() { loadAll(); }

  void forgetUnusableCopies();
};

}  // namespace kesh
