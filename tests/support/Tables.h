#pragma once

#include <string_view>

namespace kesh {
class BaseCSV;
}

/// Small game-data tables for tests. A text may be an indented raw string: blank lines and the blanks around cells
/// are dropped. A column that is left out reads as 0.
namespace support {

/// Buildings, troops, town-hall limits, experience levels and achievements, with the round numbers of Tables.cpp.
void installDefaultTables();

/// Replaces a table; a row may stop short, and its missing cells are empty: installTable(*SkillMgr::getSingleton(),
/// "skillid,cd\n1000101,5000").
void installTable(kesh::BaseCSV& table, std::string_view text);

/// Changes cells of the default table, or adds rows to it. The first column is the key, and "*" is every row:
///
///     amendBuildings("ID,Hitpoints\n10101,1");
void amendBuildings(std::string_view text);
void amendTroops(std::string_view text);
void amendTownhall(std::string_view text);

/// Drops what the amendments added, without installing anything.
void forgetAmendments();

}  // namespace support
