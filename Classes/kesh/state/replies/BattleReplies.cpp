/*
 * Takes in battle and attack logs, mails, replays, battle results and the answers to a revenge
 * request. Scores and whole battles arrive as Base32 text around zlib data and are unpacked under
 * a size limit. Log entries come one to a reply, and a logid of 0 or less ends the list with a
 * notification.
 */
#include <optional>
#include <span>

#include "Utils/codec/Base32.h"
#include "form/MainUI.h"
#include "helpers/Zlib.h"
#include "kesh/net/SocketClient.h"
#include "kesh/state/RandMgr.h"
#include "kesh/state/replies/Replies.h"

namespace kesh::replies {
namespace {

/// Neither form of a score record, packed or not, is ever longer.
constexpr std::size_t kMaxScoreBytes = 2 * FightScoreInfo::kByteSize;
/// Some 700,000 records: far more than any battle writes.
constexpr std::size_t kMaxBattleLogBytes = 16 << 20;

/// All zero when the text is unreadable.
FightScoreInfo unpackScore(std::string_view text) {
  // The decoded size follows from the length of the text, so an oversized one is turned down
  // before it is decoded.
  if (DecodeLengthBase32(text.size()) > kMaxScoreBytes) return {};
  // A failed unpacking goes on as empty bytes. The resulting score has no uids, which makes
  // readLogEntry drop the entry.
  FightScoreInfo score = FightScoreInfo::fromBytes(zlibUnpack(DecodeBase32(text), kMaxScoreBytes).value_or(""));
  for (auto& troops : std::span(score.soldiers).first(score.soldierNums)) {
    // A record keeps the hero ids of its own time, so they are translated as in readHero before
    // they are looked up.
    troops.soldierId = withCurrentHeroNumbering(troops.soldierId);
  }
  return score;
}

/// Nothing unless the entry's score names both players.
std::optional<FightMsg> readLogEntry(Reply reply) {
  FightMsg entry{
      .logId = reply.number("logid"),
      .score = unpackScore(reply.text("result")),
      .star = reply.number("star"),
      .battleTime = reply.number("battletime"),
      .isAttack = reply.number("isattack"),
      .clientVer = reply.number("clientver"),
  };
  if (entry.score.attacker.uid == 0 || entry.score.defender.uid == 0) return std::nullopt;
  return entry;
}

bool endsTheLog(Reply reply) { return reply.number("logid") <= 0; }

void announceWithBadge(LogicInfo& logic, NotifyId id) {
  // The badge is counted only while a main display exists; the notification goes out either way.
  if (MainUI* display = MainUI::current()) display->countMailNums();
  logic.onNotify(id);
}

}  // namespace

bool onBattleLog(LogicInfo& logic, Reply reply) {
  if (endsTheLog(reply)) {
    logic.onNotify(NOTIFY_DEFENSE_LOG);
    return true;
  }
  const auto entry = readLogEntry(reply);
  if (entry) logic.defenseLogs.push_back(*entry);
  // An entry without a usable score is not stored, and false keeps the reply from ClanMgr.
  return entry.has_value();
}

void onBattleLogEnd(LogicInfo& logic, Reply) { announceWithBadge(logic, NOTIFY_DEFENSE_LOG); }

bool onAttackLog(LogicInfo& logic, Reply reply) {
  if (endsTheLog(reply)) {
    logic.onNotify(NOTIFY_ATTACK_LOG);
    return true;
  }
  const auto entry = readLogEntry(reply);
  // An entry nobody asked for is dropped, yet the reply still counts as handled.
  if (entry && logic.attackLogRequested) {
    auto& log = logic.attackLogs;
    // With 100 at the front, a battleTime of 120 goes before it, while 90 or another 100 goes to
    // the end. Entries sent newest first thus keep their order.
    const bool isNewest = !log.empty() && entry->battleTime > log.front().battleTime;
    log.insert(isNewest ? log.begin() : log.end(), *entry);
  }
  return entry.has_value();
}

void onMailInfo(LogicInfo& logic, Reply reply) {
  if (reply.number("id") <= 0) return;
  logic.mails.push_back({
      .id = reply.number("id"),
      .uid1 = reply.number("uid1"),
      .uid2 = reply.number("uid2"),
      .uname2 = reply.text("uname2"),
      .title = reply.text("title"),
      .content = reply.text("content"),
      .state = reply.number("state"),
      .gold = reply.number("gold"),
      .oil = reply.number("oil"),
      .gem = reply.number("gem"),
      .time = reply.number("curtime"),
  });
}

void onMailInfoEnd(LogicInfo& logic, Reply) { announceWithBadge(logic, NOTIFY_MAIL_LIST); }

void onReplay(LogicInfo& logic, Reply reply) {
  logic.resetBattleIndexes();
  logic.gameMode = GAMEMODE_REPLAY;
  // A log that does not load gives an empty replay, which ends at once and leads home.
  logic.fightLog.clear();
  if (const auto bytes = zlibUnpack(DecodeBase32(reply.text("detail")), kMaxBattleLogBytes)) logic.fightLog.set(*bytes);
  logic.onBeginReplay();
}

void onAttackResult(LogicInfo& logic, Reply reply) {
  logic.winCup1 = reply.number("wincup1");
  logic.winCup2 = reply.number("wincup2");
  logic.winCup3 = reply.number("wincup");
  // Widened before the sign is turned, because the lowest int has no positive counterpart. A
  // losecup of 5 is stored as -5.
  logic.loseCup = saturate(-int64_t{reply.number("losecup")});
}

void onRevengeUser(LogicInfo& logic, Reply reply) {
  constexpr int kOnline = 1;
  constexpr int kShielded = 2;
  const int attackerState = reply.number("userstate");
  // The states are bits, and online is tested first: 3 means both and is announced as online. With
  // neither bit set, the revenge is taken only if none is pending, which a revengeLogId of -1
  // tells.
  if (attackerState & kOnline) {
    logic.onNotify(NOTIFY_REVENGE_ONLINE);
  } else if (attackerState & kShielded) {
    logic.onNotify(NOTIFY_REVENGE_SHIELD);
  } else if (logic.revengeLogId == -1) {
    logic.revengeLogId = reply.number("msgid");
    logic.revengeUid = reply.number("uid");
    logic.onNotify(NOTIFY_REVENGE);
  }
}

// Frees the slot, since onRevengeUser takes no new revenge until the id is -1 again.
void onFindUserErr(LogicInfo& logic, Reply) { logic.revengeLogId = -1; }

void onUserRand(LogicInfo&, Reply reply) { RandMgr::getSingleton()->init(reply.json); }

void onBattleLogOk(LogicInfo& logic, Reply reply) {
  // The attack log is only marked here, not fetched.
  logic.attackLogOutdated = true;
  if (reply.number("clansoldier") > 0) SocketClient::getSingleton()->modClan.resetCastleInfo();
}

}  // namespace kesh::replies
