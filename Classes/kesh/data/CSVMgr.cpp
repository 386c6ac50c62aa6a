#include "kesh/data/CSVMgr.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "Utils/codec/LittleEndian.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "helpers/Files.h"
#include "kesh/battle/SkillMgr.h"
#include "kesh/data/BaseCSV.h"
#include "kesh/data/BuildingMgr.h"
#include "kesh/data/ConfigValMgr.h"
#include "kesh/data/EnvMapMgr.h"
#include "kesh/data/PersonMgr.h"
#include "kesh/data/TownhallLevelInfo.h"

namespace kesh {
namespace {

constexpr std::string_view kVersionFile = "main.dat";

template <typename Manager>
bool reload(std::string_view stored) {
  return Manager::getSingleton()->reloadFromMem(stored, /*enciphered=*/true);
}

/// Whether a table would take the text, tried on a table of no one's, so that nothing is loaded yet.
bool isUsableTable(std::string_view stored) { return BaseCSV().reloadFromMem(stored, /*enciphered=*/true); }

struct ReplaceableTable {
  std::string_view serverName;
  std::string_view fileName;
  bool (*reload)(std::string_view stored);
  bool (*isUsable)(std::string_view stored);
};

/// In the order of `CSVMgr::Table`.
constexpr ReplaceableTable kTables[CSVMgr::kTableCount] = {
    {"person", "player.cfg", reload<PersonMgr>, isUsableTable},
    {"building", "build.cfg", reload<BuildingMgr>, isUsableTable},
    {"skill", "heroskill.cfg", reload<SkillMgr>, isUsableTable},
    {"townhall", "townhall.cfg", reload<TownhallLevelInfo>, isUsableTable},
    {"configval", "configval.cfg", reload<ConfigValMgr>, ConfigValMgr::isUsable},
    {"pve", "pve.cfg", reload<EnvMapMgr>, isUsableTable},
};

std::string_view upToZeroByte(std::string_view text) { return text.substr(0, text.find('\0')); }

}  // namespace

CSVMgr* CSVMgr::getSingleton() {
  static engine::Singleton<CSVMgr> instance;
  return &instance.get([] { return new CSVMgr; });
}

bool CSVMgr::applyPushedTable(std::string_view name, int32_t version, std::string_view stored) {
  const auto* table = std::ranges::find(kTables, name, &ReplaceableTable::serverName);
  if (table == std::end(kTables)) return false;
  if (!table->reload(upToZeroByte(stored))) {
    // The game keeps what it had, and the version it had, so that the next login asks for the table again.
    engine::log("the server's table %s is broken", std::string(table->fileName).c_str());
    return false;
  }
  if (!save(table->fileName, stored)) return false;
  versions[table - kTables] = version;
  return true;
}

void CSVMgr::loadAll() {
  const std::string bytes = readWholeFile(writableFilePath(kVersionFile)).value_or("");
  LittleEndianReader reader(bytes);
  for (int32_t& version : versions) {
    if (reader.remaining() >= sizeof version) version = reader.readInt();
  }
  forgetUnusableCopies();
}

void CSVMgr::forgetUnusableCopies() {
  bool forgotten = false;
  for (std::size_t index = 0; index < std::size(kTables); ++index) {
    // A table that the server never pushed has no copy to lose, and a login asks for it anyway.
    if (versions[index] == 0) continue;
    const ReplaceableTable& table = kTables[index];
    const auto stored = readWholeFile(writableFilePath(table.fileName));
    if (stored && table.isUsable(*stored)) continue;
    // The game plays with what it has of the table instead, which the server's version does not describe.
    engine::log("the table %s kept from the server cannot be used", std::string(table.fileName).c_str());
    versions[index] = 0;
    forgotten = true;
  }
  if (forgotten) saveAll();
}

bool CSVMgr::saveAll() const {
  std::string bytes;
  for (const int32_t version : versions) appendLittleEndian(bytes, version);
  return writeAndRename(writableFilePath(kVersionFile), bytes);
}

bool CSVMgr::save(std::string_view fileName, std::string_view text) {
  return writeAndRename(writableFilePath(fileName), upToZeroByte(text));
}

}  // namespace kesh
