#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>

#include "GameWorld.h"
#include "engine/text/Utf8.h"
#include "form/ChatUI.h"
#include "form/ClanUI.h"
#include "form/MainUI.h"
#include "form/NotifyUI.h"
#include "helpers/Json.h"
#include "helpers/TextHelpers.h"
#include "kesh/net/ClanMgr.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"

namespace kesh {
namespace {

constexpr std::size_t kMaxNoteLength = 127;

void notify(NotifyId id, const void* data = nullptr) { LogicInfo::getSingleton()->onNotify(id, data); }

/// What every reply about a clan has.
void readEmblem(const Json::Value& reply, Clan& clan) {
  clan.id = getInt(reply, "clanid");
  clan.name = getString(reply, "clanname");
  clan.flag = getInt(reply, "clanflag");
}

void readClan(const Json::Value& reply, Clan& clan) {
  readEmblem(reply, clan);
  clan.description = getString(reply, "description");
  clan.joinType = getInt(reply, "clantype");
  clan.minTrophies = getInt(reply, "mintrophies");
  clan.leaderUid = getInt(reply, "clanleader");
  clan.trophies = getInt(reply, "cup");
  clan.memberCount = getInt(reply, "curnums");
  clan.memberCapacity = getInt(reply, "maxnums");
}

}  // namespace

bool ClanMgr::onProc(const Json::Value& reply) {
  struct Handler {
    std::string_view cid;
    void (ClanMgr::*apply)(const Json::Value&);
  };
  static constexpr Handler kHandlers[] = {
      {"otherhomeclaninfo", &ClanMgr::onOtherHomeClanInfo},
      {"baseclaninfo", &ClanMgr::onBaseClanInfo},
      {"claninfo", &ClanMgr::onClanInfo},
      {"updclanid", &ClanMgr::onClanIdUpdate},
      {"clanuserinfo", &ClanMgr::onClanMember},
      {"otherbaseclaninfo", &ClanMgr::onClanRow},
      {"clantopend", &ClanMgr::onClanListEnd},
      {"err", &ClanMgr::onRefusal},
      {"leftclanok", &ClanMgr::onLeftClan},
      {"comeinclanok", &ClanMgr::onJoinedClan},
  };
  const Handler* handler = std::ranges::find(kHandlers, getString(reply, "cid"), &Handler::cid);
  if (handler == std::end(kHandlers)) return false;
  (this->*handler->apply)(reply);
  return true;
}

void ClanMgr::onOtherHomeClanInfo(const Json::Value& reply) { readEmblem(reply, viewedClan); }

void ClanMgr::onBaseClanInfo(const Json::Value& reply) {
  readEmblem(reply, myClan);
  myClanId = myClan.id;
  helpCooldown = std::max(0, getInt(reply, "rscd"));
  refreshClanBuildingCD();
}

void ClanMgr::onClanInfo(const Json::Value& reply) {
  const bool ledByMe = getInt(reply, "clanleader") == LogicInfo::getSingleton()->myInfo.uid;
  if (!ledByMe && getInt(reply, "clanid") != myClanId) {
    readClan(reply, viewedClan);
    notify(NOTIFY_OTHER_CLAN_INFO);
    return;
  }

  const bool justJoined = myClanId == 0;
  readClan(reply, myClan);
  myClanId = myClan.id;
  if (justJoined) PlayerScene::getSingleton()->updateClan(myClanId, myClan.flag, myClan.name.c_str());
  notify(justJoined ? NOTIFY_CLAN_JOINED : NOTIFY_CLAN_INFO);
}

void ClanMgr::onClanIdUpdate(const Json::Value& reply) {
  chgMyJob(getInt(reply, "rightcode"));
  notify(NOTIFY_CLAN_ID, toNotifyData(getInt(reply, "clanid")));
}

void ClanMgr::onClanMember(const Json::Value& reply) {
  const int uid = getInt(reply, "uid");
  if (std::ranges::find(members, uid, &ClanMember::uid) != members.end()) return;
  members.push_back({
      .uid = uid,
      .name = getString(reply, "uname"),
      .clanId = getInt(reply, "clanid"),
      .rightCode = getInt(reply, "rightcode"),
      .troopsSent = getInt(reply, "sendsoldiers"),
      .troopsReceived = getInt(reply, "getsoldiers"),
      .joinTime = intToString(getInt(reply, "jointime")),
      .castleLevel = getInt(reply, "castlelevel"),
      .level = getInt(reply, "curlevel"),
      .trophies = getInt(reply, "cup"),
      .lastTrophies = getInt(reply, "lastcup"),
  });
}

// Rows that nothing awaits answer a request made before the game was last started, which the saved actions have sent
// again, or one whose answer was given up for lost. They belong to neither list: the ranking would stay one search's
// hits for good.
void ClanMgr::onClanRow(const Json::Value& reply) {
  if (!listAwaited_) return;
  readClan(reply, (searching ? searchResults : clanList).emplace_back());
}

void ClanMgr::onClanListEnd(const Json::Value&) { endAwaitedList(); }

// A refused request gets this instead of its answer. Replies do not say which request they answer, so a refusal
// while a list is on its way is taken for the list's: waiting on would keep Search disabled for good.
void ClanMgr::onRefusal(const Json::Value&) {
  if (listAwaited_) endAwaitedList();
}

void ClanMgr::endAwaitedList() {
  listAwaited_ = false;
  if (std::exchange(rankingDeferred_, false)) askRanking();
  notify(NOTIFY_CLAN_LIST_END);
}

void ClanMgr::onLeftClan(const Json::Value&) {
  modClan_.leftClan(myClanId);
  forgetMyClan();
  notify(NOTIFY_CLAN_LEFT);
}

void ClanMgr::onJoinedClan(const Json::Value& reply) {
  myClanId = getInt(reply, "clanid");
  myClan.id = myClanId;
  showJoinedClan();
  modClan_.joinClan(myClanId);
}

void ClanMgr::showJoinedClan() {
  GameWorld* forms = PlayerScene::getSingleton()->gameWorld;
  if (!forms) return;
  // The clan window may be closed, or have moved on to another clan, by the time that the server answers.
  const Clan& joined = forms->clanUI ? forms->clanUI->viewedClan : viewedClan;
  if (joined.id == myClanId) myClan = joined;
  forms->hideClanUI();
  if (forms->mainUI) forms->mainUI->onSelect(false, nullptr);
  if (forms->chatUI) forms->chatUI->joinClanChat();
  NotifyUI::note(engine::utf8Prefix(localText("clancomein", myClan.name), kMaxNoteLength));
}

}  // namespace kesh
