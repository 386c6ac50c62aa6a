/*
 * Copies the league data of the server's replies into plain records. Lists arrive as JSON objects
 * keyed "1", "2" and so on, so rows are fetched by number, which keeps the server's order. The
 * push methods only append, so pushing the same list again without emptying its vector first
 * doubles the rows.
 */
#include "kesh/state/LeagueMgr.h"

#include <algorithm>

#include "engine/core/Singleton.h"
#include "helpers/Json.h"
#include "helpers/TextHelpers.h"
#include "kesh/state/LogicInfo.h"

namespace {

using kesh::getInt;
using kesh::getString;

constexpr int kAwardTiers = 3;

// Anything but an object counts as no rows. The size serves as the highest key, so the numbering
// must have no gaps.
int countRows(const Json::Value& rows) { return rows.isObject() ? static_cast<int>(rows.size()) : 0; }

const Json::Value& rowAt(const Json::Value& rows, int position) { return kesh::getMember(rows, intToString(position)); }

void appendTiers(std::vector<LeagueMgr::ResAwardInfo>& awards, const Json::Value& tiers) {
  for (int tier = 1; tier <= kAwardTiers; ++tier) {
    // Added before its pairs are read, so a tier without pairs still takes its place and each call
    // adds exactly three entries. Pairs beyond kMaxPairs are dropped, as the arrays have no room
    // for them.
    LeagueMgr::ResAwardInfo& award = awards.emplace_back();
    for (const auto& pair : kesh::getAsArray(rowAt(tiers, tier))) {
      if (award.nums == LeagueMgr::ResAwardInfo::kMaxPairs) break;
      award.types[award.nums] = getInt(pair, "type");
      award.amounts[award.nums] = getInt(pair, "num");
      ++award.nums;
    }
  }
}

}  // namespace

LeagueMgr* LeagueMgr::getSingleton() {
  static engine::Singleton<LeagueMgr> instance;
  return &instance.get([] { return new LeagueMgr; });
}

LeagueMgr::PlayerInfo LeagueMgr::getMyInfo() const {
  // The result is a copy, so changing it leaves the group as it was.
  const auto own = std::ranges::find(group.players, kesh::LogicInfo::getSingleton()->myInfo.uid, &PlayerInfo::uid);
  return own != group.players.end() ? *own : PlayerInfo{};
}

void LeagueMgr::pushGroupCupInfo(const Json::Value& groups) {
  for (int position = 1; position <= countRows(groups); ++position) {
    const Json::Value& row = rowAt(groups, position);
    groupCups.push_back({getInt(row, "cup1"), getInt(row, "cup2"), getInt(row, "group")});
  }
}

void LeagueMgr::pushPlayerInfo(const Json::Value& players) {
  for (int position = 1; position <= countRows(players); ++position) {
    const Json::Value& row = rowAt(players, position);
    group.players.push_back({
        .clanid = getInt(row, "clanid"),
        .clanflag = getInt(row, "clanflag"),
        .clanname = getString(row, "clanname"),
        .uname = getString(row, "uname"),
        .star = getInt(row, "star"),
        .lv = getInt(row, "lv"),
        .win = getInt(row, "win"),
        .uid = getInt(row, "uid"),
        .rank = getInt(row, "rank"),
        .index = position,
    });
  }
}

// Must run before pushAttackAwardInfo: both fill one vector, in which only the position tells
// battle tiers (0 to 2) from attack tiers (3 to 5).
void LeagueMgr::pushBattleAwardInfo(const Json::Value& tiers) { appendTiers(group.awards, tiers); }

void LeagueMgr::pushAttackAwardInfo(const Json::Value& tiers) { appendTiers(group.awards, tiers); }
