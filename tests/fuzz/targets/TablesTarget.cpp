#include <algorithm>
#include <map>

#include "Utils/codec/TableCipher.h"
#include "Utils/codec/Url.h"
#include "fuzz/Target.h"
#include "fuzz/Text.h"
#include "fuzz/targets/Game.h"
#include "helpers/Files.h"
#include "helpers/TextHelpers.h"
#include "kesh/data/CSVMgr.h"
#include "kesh/data/EnvMapMgr.h"

namespace fuzz {
namespace {

/// The files of the tables that a server may replace, by its names for them.
const std::map<std::string, std::string> kFiles = {
    {"person", "player.cfg"},     {"building", "build.cfg"},      {"skill", "heroskill.cfg"},
    {"townhall", "townhall.cfg"}, {"configval", "configval.cfg"}, {"pve", "pve.cfg"},
};

/// Reads "EVERY COLUMN VALUE", and sets the column in every so-manieth row.
std::string withCellsSet(const std::string& table, std::string_view edit) {
  constexpr std::size_t kWidestStride = 10;
  const std::size_t every = std::max<std::size_t>(static_cast<std::size_t>(takeNumber(edit)) % kWidestStride, 1);
  const std::string column = takeWord(edit);
  std::vector<std::string> rows = split(table, "\n");
  if (rows.empty()) return table;
  const std::vector<std::string> names = split(rows.front(), ",");
  const auto named = std::ranges::find(names, column);
  const auto index = static_cast<std::size_t>(named != names.end() ? named - names.begin() : parseInt(column));
  for (std::size_t row = every; row < rows.size() && !names.empty(); row += every) {
    std::vector<std::string> cells = split(rows[row], ",");
    cells.resize(names.size());
    cells[index % names.size()] = edit;
    rows[row] = join(cells, ",");
  }
  return join(rows, "\n");
}

/// Tables that the server pushes before the login. An input is changes to the sample tables, which are then enciphered,
/// and the steps of a player who meets them.
class TablesTarget : public Target {
 public:
  explicit TablesTarget(const std::filesystem::path& content) : game_(content) {
    // Loaded now, or it would read the table that an earlier input has left in the data folder.
    kesh::EnvMapMgr::getSingleton();
    for (const auto& [name, file] : kFiles) plain_[name] = decryptData(readWholeFile(content / file).value()).value();
  }

  std::string makeSeed(std::string_view paragraph) override {
    play(paragraph, /*strict=*/true);
    return std::string(paragraph);
  }

  void run(std::string_view input) override { play(input, /*strict=*/false); }

 private:
  void play(std::string_view input, bool strict) {
    std::map<std::string, std::string> changed;
    std::map<std::string, std::string> stored;
    std::string steps;
    for (const std::string& line : split(input, "\n")) {
      std::string_view rest = line;
      const std::string name = takeWord(rest);
      if (!plain_.contains(name)) {
        steps += line + '\n';
        continue;
      }
      const std::string verb = takeWord(rest);
      std::string& text = changed.try_emplace(name, plain_[name]).first->second;
      if (verb == "set") text = withCellsSet(text, rest);
      if (verb == "text") text = kesh::UrlDecode(rest);
      if (verb == "stored") stored[name] = rest;
    }
    for (const auto& [name, text] : changed) push(name, stored.contains(name) ? stored[name] : encryptData(text));
    game_.logIn();
    game_.playServed(steps, strict);

    game_.restart();
    for (const auto& [name, text] : changed) push(name, encryptData(plain_[name]));
  }

  static void push(const std::string& name, const std::string& stored) {
    kesh::CSVMgr::getSingleton()->applyPushedTable(name, 1, stored);
  }

  Game game_;
  std::map<std::string, std::string> plain_;
};

}  // namespace

std::unique_ptr<Target> makeTablesTarget(const std::filesystem::path& content) {
  return std::make_unique<TablesTarget>(content);
}

}  // namespace fuzz
