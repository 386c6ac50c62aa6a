/*
 * Reads the content directory into typed tables when a Tables is constructed. A comma-separated
 * file is read, deciphered, split into rows, checked against its header and converted row by row
 * into a table keyed by its id column. The prizes come from a JSON file instead, and the files to
 * be pushed are also kept in their stored form with a version. A file that cannot be read or
 * deciphered, or a row of the wrong shape, throws and ends the construction, so no half-loaded
 * Tables comes into being.
 */
#include "server/world/Tables.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

#include "Utils/codec/TableCipher.h"
#include "server/wire/Reply.h"

namespace server {
namespace {

constexpr std::pair<const char*, const char*> kPushedFiles[] = {
    {"person", "player.cfg"},     {"building", "build.cfg"},      {"skill", "heroskill.cfg"},
    {"townhall", "townhall.cfg"}, {"configval", "configval.cfg"}, {"pve", "pve.cfg"},
};

// Headings in townhall.cfg, which must match to the letter, since an unknown heading reads as a
// limit of 0. Kinds without an entry, such as the clan castle, have no limit in the table.
constexpr std::pair<int, const char*> kLimitColumns[] = {
    {kCannon, "Cannon"},
    {kArcherTower, "Archer-Tower"},
    {kWall, "Wall"},
    {kMortar, "Mortar"},
    {kAirDefence, "Air-Defense"},
    {kWizardTower, "Wizard-Tower"},
    {kBuilderHut, "Worker-Building"},
    {kElixirPump, "Elixir-Pump"},
    {kElixirStorage, "Elixir-Storage"},
    {kGoldMine, "Gold-Mine"},
    {kGoldStorage, "Gold-Storage"},
    {kArmyCamp, "Troop-Housing"},
    {kBarracks, "Barrack"},
    {kLaboratory, "Laboratory"},
    {kHeroAltar, "HeroAltar"},
    {kBomb, "bomb"},
    {kSpringTrap, "spring"},
    {kAirBomb, "flybomb"},
    {kBigBomb, "bigbomb"},
};

// The least number of prizes each list must have, and also the number that is kept.
constexpr std::size_t kSignInDays = 7;
constexpr std::size_t kWheelSlots = 9;

std::string readStored(const std::filesystem::path& file) {
  // Binary mode keeps the bytes exactly as stored, on which the version of a pushed file depends.
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the table " + file.string());
  return {std::istreambuf_iterator<char>(in), {}};
}

/// Base64 in lines; the decoder would read any other byte as a zero, and hide a damage.
bool isStoredForm(const std::string& stored) {
  return std::ranges::all_of(stored, [](char byte) {
    const bool letter = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
    return letter || (byte >= '0' && byte <= '9') || std::string_view("+/=\r\n").find(byte) != std::string_view::npos;
  });
}

std::string readPlain(const std::filesystem::path& file) {
  const std::string stored = readStored(file);
  // A wrong form and a failed decipherment both end as an empty optional, so one check below
  // covers both.
  std::optional<std::string> plain = isStoredForm(stored) ? decryptData(stored) : std::nullopt;
  if (!plain) throw std::runtime_error("cannot decipher the table " + file.string());
  return std::move(*plain);
}

/// One data row of a comma-separated table.
struct Cells {
  // A column that the header lacks reads as empty text, and thus as 0 through the operator below.
  std::string text(const std::string& column) const {
    const auto found = byColumn.find(column);
    return found == byColumn.end() ? "" : found->second;
  }
  // Takes the leading digits and ignores what follows; text without a number gives 0.
  int64_t operator[](const std::string& column) const { return std::strtol(text(column).c_str(), nullptr, 10); }

  std::map<std::string, std::string> byColumn;
};

// Keeps empty pieces in the middle but not after a final separator: "7,,3," gives "7", "" and "3".
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  std::istringstream in(text);
  for (std::string piece; std::getline(in, piece, separator);) pieces.push_back(piece);
  return pieces;
}

/// Whether a text is UTF-8 with no control character but the tab, as every text of a table is.
bool isTableText(const std::string& text) {
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // The lead byte tells the length of the sequence, 0xE2 for example that of three bytes. 0
    // marks bytes that cannot begin one: continuation bytes, 0xC0 and 0xC1, and those from 0xF5
    // up.
    const std::size_t length = lead < 0x80                   ? 1
                               : lead >= 0xC2 && lead < 0xE0 ? 2
                               : lead >= 0xE0 && lead < 0xF0 ? 3
                               : lead >= 0xF0 && lead < 0xF5 ? 4
                                                             : 0;
    // The length is checked against the end first, so that the loop below cannot read past the
    // text.
    if (length == 0 || (lead < 0x20 && lead != '\t') || at + length > text.size()) return false;
    for (std::size_t next = at + 1; next < at + length; ++next) {
      // Each following byte must have the form 10xxxxxx: 0xA9 passes, while 0x41 leaves 0x40 and
      // fails.
      if ((static_cast<unsigned char>(text[next]) & 0xC0) != 0x80) return false;
    }
    at += length;
  }
  return true;
}

/// Refuses a row that the game would refuse: one with more or fewer cells than the header has columns, or with bytes
/// that no text of a table holds.
void requireMatchingRow(const std::filesystem::path& file, std::size_t line, const std::string& row,
                        std::size_t columns) {
  // Counts commas instead of the pieces from split, which loses an empty last cell: "7,,3," has
  // four cells.
  const std::size_t cells = std::ranges::count(row, ',') + 1;
  if (cells != columns) {
    throw std::runtime_error("line " + std::to_string(line + 1) + " of the table " + file.string() + " has " +
                             std::to_string(cells) + " cells, and its header " + std::to_string(columns));
  }
  if (!isTableText(row)) {
    throw std::runtime_error("line " + std::to_string(line + 1) + " of the table " + file.string() +
                             " holds bytes that are no text");
  }
}

template <typename Row, typename Convert>
void load(Table<Row>& table, const std::filesystem::path& file, const char* idColumn, Convert convert) {
  std::string text = readPlain(file);
  // Otherwise the last heading of a file with CRLF line ends would carry a carriage return, which
  // the text check refuses.
  std::erase(text, '\r');
  const std::vector<std::string> lines = split(text, '\n');
  if (lines.size() < 2) throw std::runtime_error("no rows in the table " + file.string());
  const std::vector<std::string> columns = split(lines[0], ',');
  const std::size_t width = std::ranges::count(lines[0], ',') + 1;
  // The width comes from this same line, so only the check of its bytes can fail here.
  requireMatchingRow(file, 0, lines[0], width);
  // The first empty line ends the table; rows after it are not read.
  for (std::size_t line = 1; line < lines.size() && !lines[line].empty(); ++line) {
    requireMatchingRow(file, line, lines[line], width);
    const std::vector<std::string> values = split(lines[line], ',');
    Cells cells;
    // Either list may be one short when its line ends in a comma. The cell left out then reads as
    // empty, just as if it had been stored.
    for (std::size_t i = 0; i < std::min(columns.size(), values.size()); ++i) cells.byColumn[columns[i]] = values[i];
    table.emplace(cells[idColumn], convert(cells));
  }
}

// The tables and the prize lists spell currencies differently. Any name not listed here, even an
// empty one, counts as gold.
Currency currencyNamed(const std::string& name) {
  if (name == "Elixir" || name == "oil") return kElixir;
  return name == "Diamonds" || name.starts_with("gem") ? kGems : kGold;
}

BuildingRow toBuilding(const Cells& cells) {
  BuildingRow row{
      .tiles = cells["BuildingWidth"],
      .buildTime = cells["BuildTimeD"] * kDay + cells["BuildTimeH"] * kHour + cells["BuildTimeM"] * kMinute,
      .currency = currencyNamed(cells.text("BuildResource")),
      .cost = cells["BuildCost"],
      .townHall = cells["TownHallLevel"],
      .housing = cells["HousingSpace"],
      .experience = cells["Exp"],
  };
  // Tested by exact name, because currencyNamed would make gold of the empty text. A building gets
  // either a product or a storage capacity, never both.
  const std::string product = cells.text("ProducesResource");
  if (product == "Gold" || product == "Elixir") {
    row.product = currencyNamed(product);
    row.perHour = cells["ResourcePerHour"];
    row.productCapacity = cells["ResourceMax"];
  } else {
    // In the order of Currency, with 0 for gems.
    row.capacity = {0, cells["MaxStoredGold"], cells["MaxStoredElixir"]};
  }
  return row;
}

// The recovery cell is clamped to 1 to 60 before it divides a minute: 20 gives 3 seconds per hit
// point, and a missing or zero cell gives 60 instead of a division by zero.
TroopRow toTroop(const Cells& cells) {
  return {
      .housing = cells["HousingSpace"],
      .barracks = cells["BarrackLevel"],
      .laboratory = cells["LaboratoryLevel"],
      .trainingTime = cells["TrainingTime"],
      .hitPoints = cells["Hitpoints"],
      .experienceNeeded = cells["needexp"],
      .townHall = cells["needtownhall"],
      .secondsPerHitPoint = kMinute / std::clamp<int64_t>(cells["recoverhp"], 1, kMinute),
  };
}

// The values are matched by position, so their order must follow the fields of SkillRow.
SkillRow toSkill(const Cells& cells) {
  return {cells["needlevel"], cells["maxlevel"], cells["upexp"], cells["costgem"], cells["needexp"]};
}

std::map<int64_t, int64_t> toLimits(const Cells& cells) {
  std::map<int64_t, int64_t> limits;
  for (const auto& [kind, column] : kLimitColumns) limits[kind] = cells[column];
  // The decorations' limits are the game's own, and the same for every town hall.
  for (int kind = kFirstDecoration; kind <= kLastDecoration; ++kind) {
    const int index = kind - kFirstDecoration;
    // Kinds 601 to 604 are limited to 1, 605 to 607 to 4, and the rest to 3.
    limits[kind] = index < 4 ? 1 : index < 7 ? 4 : 3;
  }
  return limits;
}

std::vector<Prize> toPrizes(const Json::Value& list, std::size_t count, const std::filesystem::path& file) {
  // A missing list arrives as a JSON null, which is no array, and so is refused here as well.
  if (!list.isArray() || list.size() < count) throw std::runtime_error("too few prizes in the table " + file.string());
  std::vector<Prize> prizes;
  for (const Json::Value& entry : list) {
    const std::string type = entry["type"].asString();
    const Json::Value& value = entry["val"];
    // The amount may be written as a number or as a string. "gem_per" begins with "gem", so its
    // currency is gems, and the last field tells it apart from a plain amount.
    prizes.push_back({currencyNamed(type), value.isString() ? std::strtof(value.asCString(), nullptr) : value.asFloat(),
                      type == "gem_per"});
  }
  prizes.resize(count);
  return prizes;
}

/// Above 0, which is the version of a table that the device lacks.
int64_t versionOf(const std::string& stored) {
  // The remainder lies from 0 to INT32_MAX - 1, so adding 1 gives a version that is positive and
  // fits a signed 32-bit number. Equal bytes give equal versions.
  return static_cast<int64_t>(crc32_z(0, reinterpret_cast<const Bytef*>(stored.data()), stored.size()) % INT32_MAX) + 1;
}

}  // namespace

Tables::Tables(const std::filesystem::path& content) {
  for (const auto& [name, file] : kPushedFiles) {
    const std::string stored = readStored(content / file);
    // Keeps the enciphered text, not the plain one, and takes the version from those same bytes.
    pushed.push_back({name, stored, versionOf(stored)});
  }
  load(buildings, content / "build.cfg", "ID", toBuilding);
  load(troops, content / "player.cfg", "ID", toTroop);
  load(skills, content / "heroskill.cfg", "skillid", toSkill);
  // The "Name" cell must be a number here, since limit() looks rows up by the level of the town
  // hall.
  load(limits, content / "townhall.cfg", "Name", toLimits);
  load(stages, content / "pve.cfg", "stageid", [](const Cells& cells) {
    return StageRow{cells["gold"], cells["oil"]};
  });
  // The game plays on without its achievements, and the server then has none to pay for.
  if (std::filesystem::exists(content / "achievement.cfg")) {
    load(achievements, content / "achievement.cfg", "ID", [](const Cells& cells) {
      return AchievementRow{cells["VAL"], cells["EXP"], cells["GEM"]};
    });
  }
  load(levelExperience, content / "experience_levels.cfg", "Name",
       [](const Cells& cells) { return cells["ExpPoints"]; });

  // Text that is no JSON object becomes a null value, on which toPrizes throws.
  const Json::Value values = parseObject(readPlain(content / "configval.cfg")).value_or(Json::Value());
  signIn = toPrizes(values["signin"], kSignInDays, content / "configval.cfg");
  wheel = toPrizes(values["spin"], kWheelSlots, content / "configval.cfg");
}

int64_t Tables::limit(int64_t kind, int64_t townHall) const {
  const std::map<int64_t, int64_t>& byKind = limits(townHall);
  return byKind.contains(kind) ? byKind.at(kind) : 0;
}

// Climbs one level at a time until the next is missing or needs a higher town hall. If levels 1
// and 2 need town hall 1 and level 3 needs 2, town hall 1 gives 2. The result is at least 1, even
// for a kind that the town hall does not allow yet, so limit() has to be asked about that.
int64_t Tables::topLevel(int64_t kind, int64_t townHall) const {
  int64_t id = idOf(kind, 1);
  while (buildings.contains(id + 1) && buildings(id + 1).townHall <= townHall) ++id;
  return levelOf(id);
}

}  // namespace server
