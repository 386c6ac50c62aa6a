/*
 * Turns the source tables, texts and settings of the game into the files it loads, as three build
 * steps. The schemas say which columns a table must have, readTable checks a source against its
 * schema, and the result goes out as text that is enciphered, or, for the places of the stages, as
 * a binary map. Nothing here calls the step functions directly: the constants at the end bind each
 * one to a name and a description. A fault in a source is reported by an exception, so a step
 * stops at the first one.
 */
#include <json/reader.h>

#include <algorithm>
#include <utility>

#include "Utils/codec/TableCipher.h"
#include "builder/core/Step.h"
#include "builder/tables/CampaignMap.h"
#include "builder/tables/Table.h"
#include "builder/tables/TextSource.h"

namespace content {
namespace {

// The string pieces join into one list with nothing between them, so a line that another follows
// has to end with a blank. Without it the last name of one line and the first of the next would
// become a single column.
constexpr TableSchema kBuildings{
    "build",
    "ID BuildingType BuildingWidth heightOff BuildTimeD BuildTimeH BuildTimeM BuildCost TownHallLevel MaxStoredGold "
    "MaxStoredElixir HousingSpace ResourcePerHour ResourceMax Hitpoints RegenTime AttackRange AttackSpeed Damage "
    "AirTargets GroundTargets MinAttackRange UnitProduction Exp soldierTower soldierNumsTower soldierX1 soldierY1 "
    "soldierX2 soldierY2 soldierX3 soldierY3 frameNums aniLoop cannonframenums cannonmainframe attack_exp",
    "Name ResName BuildResource ProducesResource"};

// Every unit is drawn on one plan, which the defaults describe.
constexpr TableSchema kTroops{
    "player",
    "ID frames0=4 frames1=6 frames2 frames3=4 frames4=4 frames0Time=100 frames1Time=90 frames2Time frames3Time=120 "
    "frames4Time=130 dir=3 shootTime=250 HousingSpace BarrackLevel LaboratoryLevel Speed Hitpoints TrainingTime "
    "TrainingCost UpgradeTimeH UpgradeResource=2 UpgradeCost AttackRange AttackSpeed Damage PreferedTargetDamageMod=1 "
    "DamageRadius PreferedTargetBuilding IsFlying AirTargets GroundTargets AttackTarget needexp needtownhall baseexp "
    "recoverhp",
    "Name ResID TrainingResource=Elixir res001 res002 res003"};

constexpr TableSchema kSkills{
    "heroskill",
    "skillid needlevel per per_begin att_layer att_type eff_layer eff_type cd bvalue1 bvalue2 btime1 delay maxlevel "
    "upexp needexp costgem",
    "name info att_name eff_name"};

constexpr TableSchema kTownhall{
    "townhall",
    "Name AttackCost Troop-Housing Elixir-Storage Gold-Storage Elixir-Pump Gold-Mine Barrack Cannon Wall Archer-Tower "
    "Wizard-Tower Air-Defense Mortar Worker-Building Laboratory HeroAltar bomb flybomb spring bigbomb"};

constexpr TableSchema kExperience{"experience_levels", "Name ExpPoints"};
// Levels count from 0 here, so the rows of kind 3 start at key 300 and not at 301.
constexpr TableSchema kAchievements{"achievement", "ID LEVEL EXP GEM VAL", "NAME INFO", TableSchema::kLevels, 0};
// Stage keys are free: with kAnyKeys they are not split into kind and level, so gaps between them
// are allowed.
constexpr TableSchema kStages{"pve", "stageid gold oil", "", TableSchema::kAnyKeys};
constexpr TableSchema kStagePlaces{"map", "stageid x y", "", TableSchema::kAnyKeys};

// Parses the JSON only to check it. The text is returned exactly as it was read, with its own
// layout and comments.
std::string readConfigValues(const std::filesystem::path& file) {
  std::string text = readFile(file);
  Json::Value root;
  Json::Reader reader;
  if (!reader.parse(text, root)) {
    const auto error = reader.getStructuredErrors().front();
    const auto lineBreaks = std::count(text.begin(), text.begin() + error.offset_start, '\n');
    throw SourceError({file.string(), static_cast<int>(lineBreaks) + 1}, error.message);
  }
  // The object test comes first because looking up a key is only valid on an object. A key that is
  // absent yields a null value of size 0, so it fails the same count test as a list of the wrong
  // length.
  for (const auto& [key, count] : {std::pair{"signin", 7U}, {"spin", 9U}}) {
    if (!root.isObject() || root[key].size() != count) {
      throw SourceError({file.string(), 1}, "\"" + std::string(key) + "\" needs " + std::to_string(count) + " rewards");
    }
  }
  return text;
}

/// The descriptions once more, in the form of a table.
std::string descriptionTable(const TextSource& descriptions) {
  std::string text = "buildingid,info\n";
  for (const std::string& id : descriptions.dictionaryNames()) {
    // A dictionary without a "Desc" entry gets no row.
    if (const auto* entry = descriptions.find("Desc", id)) {
      std::string info = entry->text;
      // A comma would begin a third column in this two-column table, so commas are dropped from
      // the text: "strong, slow" becomes "strong slow".
      std::erase(info, ',');
      text.append(id).append(",").append(info).append("\n");
    }
  }
  return text;
}

// Stops at the first source that fails, and the files written before it stay in the output folder.
void writeTables(const Job& job) {
  const std::filesystem::path folder = job.source / "tables";
  const auto writeEnciphered = [&](std::string_view name, std::string_view text) {
    writeFile(job.out / (std::string(name) + ".cfg"), encryptData(text));
  };
  // kStagePlaces is not in this list because it goes only into map.bin, together with the stages.
  // kStages is used twice, here and for that map.
  for (const TableSchema& schema : {kBuildings, kTroops, kSkills, kTownhall, kExperience, kAchievements, kStages}) {
    writeEnciphered(schema.name, toText(readTable(folder, schema)));
  }
  writeEnciphered("configval", readConfigValues(folder / "configval.json"));
  // Copied as it is, neither checked against a schema nor enciphered.
  writeFile(job.out / "guide.csv", readFile(folder / "guide.csv"));
  writeFile(job.out / "map.bin", campaignMap(readTable(folder, kStagePlaces), readTable(folder, kStages)));

  TextSource descriptions;
  descriptions.read(folder / "buildingInfo.txt");
  writeFile(job.out / "buildingInfo.plist", descriptions.toPropertyList());
  writeEnciphered("building_info", descriptionTable(descriptions));
}

void writeResourceConfig(const Job& job) {
  TextSource config;
  // Added before the file is read, because the first text of a key stays. A different RES_TYPE in
  // the root of ResConfig.txt therefore cannot replace the argument and only causes a warning.
  config.add({}, {"RES_TYPE", job.arguments.at(0), Location::here()});
  config.read(job.source / "tables/ResConfig.txt");
  writeFile(job.out / "ResConfig.plist", config.toPropertyList());
}

void writeTexts(const Job& job) {
  writeFile(job.out / "strings.plist", TextSource::readFolder(job.source / "texts").toPropertyList());
}

const Step kTablesStep("tables", "Checks and enciphers the game's tables", writeTables);
const Step kConfigStep("resource-config", "Writes ResConfig.plist for the art set given", writeResourceConfig);
const Step kTextsStep("texts", "Merges the texts into strings.plist", writeTexts);

}  // namespace
}  // namespace content
