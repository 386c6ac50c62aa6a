/*
 * Builds the larger uploads: battle results with their recordings, the state of barracks, troop
 * housing and research, and signed gem credits. Lists go out as a count followed by numbered
 * entries. The battle and army uploads, except addAttackEnvLog and sendDefenceSoldier, do nothing
 * while saved actions wait; an army upload that does go out clears the changed mark of its record,
 * so a skipped one can still be recognised.
 */
#include <algorithm>
#include <charconv>
#include <iterator>

#include "Utils/codec/Base32.h"
#include "Utils/codec/MD5.h"
#include "engine/core/Log.h"
#include "engine/io/Preferences.h"
#include "helpers/ServerClock.h"
#include "helpers/Settings.h"
#include "helpers/Zlib.h"
#include "kesh/data/EnvMapMgr.h"
#include "kesh/net/Endpoints.h"
#include "kesh/net/HttpClient.h"
#include "kesh/net/Params.h"
#include "kesh/state/HeroMgr.h"
#include "kesh/state/LogicInfo.h"

namespace kesh {
namespace {

// Loot comes from the score, but attackexp and herohpoff are read from HeroMgr at the time of the
// call, so the upload must be made before those are reset for another battle.
void addOutcome(Params& params, int destuid, int star, int offlevel, const FightScoreInfo& score, const WarParam& war,
                int usedgems) {
  const HeroMgr& hero = *HeroMgr::getSingleton();
  params.add("destuid", destuid).add("star", star).add("offlevel", offlevel);
  params.add("wall", war.wall).add("townhall", war.townhall).add("worker", war.worker).add("mortar", war.mortar);
  params.add("gold", score.gold).add("oil", score.oil).add("clientver", kBattleVersion);
  params.add("attackexp", hero.attackexp).add("usedgems", usedgems).add("herohpoff", hero.herohpoff);
}

void addRecording(Params& params, const FightScoreInfo& score, const FightLog& log) {
  // Packing comes first because it works on raw bytes; Base32 then turns the result into plain
  // characters that can go out verbatim.
  params.verbatim("result", EncodeBase32(zlibPack(score.toBytes())));
  params.verbatim("detail", EncodeBase32(zlibPack(log.get())));
}

/// The clock second that the next credit of gems names. The server takes a credit once for each signature, which covers
/// only the gems, that second and the player, and a store may report two payments of one pack at once: so each credit
/// names a later second than the one before, through restarts too.
int64_t nextCreditSecond() {
  static const std::string kLastCreditSecond = "last_credit_second";
  engine::Preferences& store = engine::preferences();
  const std::string stored = store.getString(kLastCreditSecond);
  int64_t last = 0;
  // An empty or unreadable text leaves last at 0, so the clock decides on the first credit.
  std::from_chars(stored.data(), stored.data() + stored.size(), last);
  // With a clock at 1000, a last credit at 990 gives 1000, one at 1000 gives 1001, and one at 1005
  // gives 1006, even though that is ahead of the clock.
  const int64_t second = std::max(getServerSeconds(), last + 1);
  // Stored before the request is even built, so a credit that fails later only leaves a gap and
  // its second is not used again.
  store.setString(kLastCreditSecond, std::to_string(second));
  return second;
}

}  // namespace

void HttpClient::addBattleLog(int destuid, int star, int offlevel, const FightScoreInfo& score, const FightLog& log,
                              const WarParam& war, int usedgems) {
  if (savedActionsWait()) return;
  Params params(21);
  addOutcome(params, destuid, star, offlevel, score, war, usedgems);
  params.add("clansoldier", LogicInfo::getSingleton()->clanSoldierUsed);
  addRecording(params, score, log);
  post(endpoint::kPlayer, params, Persist);
}

// Shares outcome and recording with addBattleLog, but goes to the campaign endpoint, starts with
// the stage and does not send clansoldier.
void HttpClient::addAttackEnvVideo(int stageid, int destuid, int star, int offlevel, const FightScoreInfo& score,
                                   const FightLog& log, const WarParam& war, int usedgems) {
  if (savedActionsWait()) return;
  Params params = Params(8).add("stageid", stageid);
  addOutcome(params, destuid, star, offlevel, score, war, usedgems);
  addRecording(params, score, log);
  post(endpoint::kCampaign, params, Persist);
}

void HttpClient::addAttackEnvLog(int stage, int star, const FightScoreInfo& score) {
  // A worse replay must not lower the stage's stars: a result of 1 on a stage that holds 3 sends
  // 3. A stage without a row sends the result as it is.
  if (const EnvStageInfo* row = EnvMapMgr::getSingleton()->getEnvStageInfo(stage)) star = std::max(star, row->star);
  const HeroMgr& hero = *HeroMgr::getSingleton();
  Params params = Params(2).add("stage", stage).add("star", star).add("gold", score.gold).add("oil", score.oil);
  post(endpoint::kCampaign, params.add("attackexp", hero.attackexp).add("herohpoff", hero.herohpoff),
       Persist | Guarded);
}

void HttpClient::sendDefenceSoldier(int destuid, const std::list<int>& ids) {
  if (ids.empty()) return;
  Params params = Params(27).add("destuid", destuid).add("nums", std::ssize(ids));
  // One entry for each soldier, duplicates included: the ids 4, 4, 7 send "nums=3&s0=4&s1=4&s2=7".
  for (int index = 0; const int id : ids) params.entry("s", index++, id);
  post(endpoint::kClan, params, Persist);
}

void HttpClient::updateBarrackInfo(BarrackInfo& info) {
  if (savedActionsWait()) return;
  Params params = Params(10).add("barrackid", info.barrackId).add("lasttime", info.lastTime);
  // Here curtime is the record's own updateTime and not the clock, so it belongs with the lasttime
  // sent beside it.
  params.add("nums", std::ssize(info.soldiers)).add("curtime", info.updateTime);
  for (int index = 0; const BarrackSoldierInfo& troops : info.soldiers) {
    params.entry("pid", index, troops.soldierId).entry("num", index, troops.nums);
    engine::log("updateBarrackInfo %d %d %d %d", static_cast<int>(getServerSeconds()), info.barrackId, troops.soldierId,
                troops.nums.get());
    ++index;
  }
  post(endpoint::kBase, params, Persist | Restates);
  // Cleared only once the request is posted. The early return above leaves the mark set, so the
  // change is not forgotten.
  info.changed = false;
}

void HttpClient::updateTroophousingInfo(TroophousingInfo& info) {
  if (savedActionsWait()) return;
  Params params = Params(11).add("troophousingid", info.troophousingId).add("maxnums", info.maxSpace);
  params.add("nums", std::ssize(info.soldiers));
  for (int index = 0; const TroophousingSoldierInfo& troops : info.soldiers) {
    params.entry("pid", index, troops.soldierId).entry("num", index, troops.nums);
    engine::log("updateTroophousingInfo %d %d %d", info.troophousingId, troops.soldierId, troops.nums);
    ++index;
  }
  post(endpoint::kBase, params, Persist | Restates);
  info.changed = false;
}

void HttpClient::updateUpgradeSoldier(SoldierUpgradeInfo& info) {
  if (savedActionsWait()) return;
  Params params = Params(3).add("nums", info.nums).add("offtime", info.offTime).add("curtime", getServerSeconds());
  // nums is the bound for both arrays, so soldierIds and lastTimes must each hold at least that
  // many elements.
  for (int index = 0; index < info.nums; ++index) {
    params.entry("soldier", index, info.soldierIds[index]).entry("lasttime", index, info.lastTimes[index]);
  }
  post(endpoint::kResearch, params, Persist);
  info.changed = false;
}

bool HttpClient::requestChgGemOnly(int gem) {
  const int64_t now = nextCreditSecond();
  const int uid = LogicInfo::getSingleton()->myInfo.uid;
  // The decimal texts are joined without separators, in this order, and the key comes last: 50
  // gems at second 1000 for player 7 start with "5010007". The second has to be the very value
  // sent as ct, or the signature would not match the request.
  const MD5 signature(std::to_string(gem) + std::to_string(now) + std::to_string(uid) + settings().gemSigningKey);
  const Params params = Params(1).add("gem", gem).add("ct", now).verbatim("ckey", signature.toString());
  return post(endpoint::kGemCredit, params, Persist | Guarded);
}

}  // namespace kesh
