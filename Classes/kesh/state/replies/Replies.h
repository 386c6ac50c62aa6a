#pragma once

#include <json/value.h>

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

#include "Utils/codec/Url.h"
#include "helpers/Json.h"
#include "kesh/state/Arithmetic.h"
#include "kesh/state/LogicInfo.h"

/// What the game state does with each of the server's replies. LogicInfo::onProc picks the handler by "cid".
namespace kesh::replies {

/// Reads the members of a reply. One that is missing or of the wrong kind is 0, or empty.
class Reply {
 public:
  explicit Reply(const Json::Value& value) : json(value) {}

  const Json::Value& member(std::string_view key) const { return getMember(json, key); }
  int number(std::string_view key) const { return getInt(json, key); }
  /// A member of a numbered series: number("pid", 2) reads "pid2".
  int number(const std::string& key, int index) const { return number(key + std::to_string(index)); }
  /// What cannot be negative, and must leave room for the game to count on.
  int count(std::string_view key) const { return std::clamp(number(key), 0, std::numeric_limits<int>::max() / 2); }
  int count(const std::string& key, int index) const { return count(key + std::to_string(index)); }
  std::string text(std::string_view key) const { return getString(json, key); }
  std::string urlText(std::string_view key) const { return UrlDecode(text(key)); }
  /// The server counts cells from 1.
  int cell(std::string_view key) const { return saturate(int64_t{number(key)} - 1); }
  /// The length of the reply's numbered series, which cannot exceed the number of its members.
  int seriesLength() const { return std::min(number("nums"), static_cast<int>(json.size())); }

  const Json::Value& json;
};

/// Heroes were once numbered from 30200, and the server still holds such ids.
constexpr int withCurrentHeroNumbering(int soldierId) {
  constexpr int kFormerHeroKind = 302;
  return kindOf(soldierId) == kFormerHeroKind ? makeId(TROOP_HERO, levelOf(soldierId)) : soldierId;
}

// A handler that returns false has dropped its reply, which then does not reach the clan manager.

// LoginReplies.cpp
void onCsvInfo(LogicInfo& logic, Reply reply);
void onVer(LogicInfo& logic, Reply reply);
void onUserInfo(LogicInfo& logic, Reply reply);
void onInitOk(LogicInfo& logic, Reply reply);
void onLoginWait(LogicInfo& logic, Reply reply);
void onTime(LogicInfo& logic, Reply reply);
void onGameCenterInfo(LogicInfo& logic, Reply reply);

// NoticeReplies.cpp
void onErr(LogicInfo& logic, Reply reply);
bool onErrMsg(LogicInfo& logic, Reply reply);
void onInfo(LogicInfo& logic, Reply reply);
void onSysNotifyInfo(LogicInfo& logic, Reply reply);
void onExit(LogicInfo& logic, Reply reply);

// BaseReplies.cpp
bool onBuilding(LogicInfo& logic, Reply reply);
void onOtherUser(LogicInfo& logic, Reply reply);
void onOtherBuilding(LogicInfo& logic, Reply reply);
void onOtherUserOk(LogicInfo& logic, Reply reply);
void onVisitOtherOk(LogicInfo& logic, Reply reply);

// ArmyReplies.cpp
bool onBarrackInfo(LogicInfo& logic, Reply reply);
bool onTroophousingInfo(LogicInfo& logic, Reply reply);
bool onOtherTroophousingInfo(LogicInfo& logic, Reply reply);
void onSoldierUpgrade(LogicInfo& logic, Reply reply);
void onHeroInfo(LogicInfo& logic, Reply reply);
void onOtherHeroInfo(LogicInfo& logic, Reply reply);
void onHeroSkill3(LogicInfo& logic, Reply reply);
void onRandSkill3(LogicInfo& logic, Reply reply);
void onRandSkill3X10(LogicInfo& logic, Reply reply);

// BattleReplies.cpp
bool onBattleLog(LogicInfo& logic, Reply reply);
void onBattleLogEnd(LogicInfo& logic, Reply reply);
bool onAttackLog(LogicInfo& logic, Reply reply);
void onMailInfo(LogicInfo& logic, Reply reply);
void onMailInfoEnd(LogicInfo& logic, Reply reply);
void onReplay(LogicInfo& logic, Reply reply);
void onAttackResult(LogicInfo& logic, Reply reply);
void onRevengeUser(LogicInfo& logic, Reply reply);
void onFindUserErr(LogicInfo& logic, Reply reply);
void onUserRand(LogicInfo& logic, Reply reply);
void onBattleLogOk(LogicInfo& logic, Reply reply);

// ProgressReplies.cpp
void onAchievement(LogicInfo& logic, Reply reply);
void onRankUserInfo(LogicInfo& logic, Reply reply);
void onUserPveInfo(LogicInfo& logic, Reply reply);
void onUserPveLifeInfo(LogicInfo& logic, Reply reply);
void onLeagueAllInfo(LogicInfo& logic, Reply reply);
void onMyGroupInfo(LogicInfo& logic, Reply reply);

// OfferReplies.cpp
void onIapInfo(LogicInfo& logic, Reply reply);
void onCorInfo(LogicInfo& logic, Reply reply);
void onSigninInfo(LogicInfo& logic, Reply reply);
void onSpinAward(LogicInfo& logic, Reply reply);
void onAdFlag(LogicInfo& logic, Reply reply);
void onCfg(LogicInfo& logic, Reply reply);
void onFreeGem(LogicInfo& logic, Reply reply);

}  // namespace kesh::replies
