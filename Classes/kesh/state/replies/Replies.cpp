/*
 * Finds the handler for a server reply by its "cid" and runs it on the state. Unless that handler
 * returns false, ClanMgr gets the same reply afterwards, as it does when no route matches. A new
 * reply needs a handler and a row in the table.
 */
#include "kesh/state/replies/Replies.h"

#include "kesh/net/ClanMgr.h"

namespace kesh {
namespace replies {
namespace {

// The result of handle tells whether ClanMgr may see the reply too; it is not reported to the
// caller of onProc.
struct Route {
  std::string_view cid;
  bool (*handle)(LogicInfo&, Reply);
};

// Gives a handler without a result the signature that Route needs. As the handler is a template
// argument, each use is a plain function whose address fits the table.
template <void (*handler)(LogicInfo&, Reply)>
bool always(LogicInfo& logic, Reply reply) {
  handler(logic, reply);
  return true;
}

// For replies that matter only by their arrival: their content is not read.
template <NotifyId id>
bool announce(LogicInfo& logic, Reply) {
  logic.onNotify(id);
  return true;
}

// Has the same effect as an unlisted cid, but shows that the reply is known.
bool ignore(LogicInfo&, Reply) { return true; }

// The search stops at the first match, so each cid may stand here only once; a second row with it
// would never be reached.
constexpr Route kRoutes[] = {
    {"csvinfo", always<onCsvInfo>},
    {"ver", always<onVer>},
    {"userinfo", always<onUserInfo>},
    {"initok", always<onInitOk>},
    {"loginwait", always<onLoginWait>},
    {"time", always<onTime>},
    {"gamecenterinfo", always<onGameCenterInfo>},

    {"err", always<onErr>},
    {"errmsg", onErrMsg},
    {"info", always<onInfo>},
    {"sysnotifyinfo", always<onSysNotifyInfo>},
    {"exit", always<onExit>},
    {"usergem", announce<NOTIFY_USER_INFO>},

    {"building", onBuilding},
    {"otheruser", always<onOtherUser>},
    {"otherbuilding", always<onOtherBuilding>},
    {"otheruserok", always<onOtherUserOk>},
    {"visitotherok", always<onVisitOtherOk>},

    {"barrackinfo", onBarrackInfo},
    {"troophousinginfo", onTroophousingInfo},
    {"othertroophousinginfo", onOtherTroophousingInfo},
    {"soldierupgrade", always<onSoldierUpgrade>},
    {"hero", ignore},
    {"heroinfo2", always<onHeroInfo>},
    {"otherheroinfo", always<onOtherHeroInfo>},
    {"heroskill3", always<onHeroSkill3>},
    {"randskill3", always<onRandSkill3>},
    {"randskill3X10", always<onRandSkill3X10>},

    {"battlelog", onBattleLog},
    {"battlelogend", always<onBattleLogEnd>},
    {"attacklog", onAttackLog},
    {"attacklogend", announce<NOTIFY_ATTACK_LOG>},
    {"mailinfo", always<onMailInfo>},
    {"mailinfoend", always<onMailInfoEnd>},
    {"getmailaward", ignore},
    {"replay", always<onReplay>},
    {"attackresult", always<onAttackResult>},
    {"revengeuser", always<onRevengeUser>},
    {"findusererr", always<onFindUserErr>},
    {"userrand", always<onUserRand>},
    {"battlelogok", always<onBattleLogOk>},

    {"achievement", always<onAchievement>},
    {"rankuserinfo", always<onRankUserInfo>},
    {"rankok", announce<NOTIFY_RANK_LIST>},
    {"userpveinfo", always<onUserPveInfo>},
    {"userpvelifeinfo", always<onUserPveLifeInfo>},
    {"leagueallinfo", always<onLeagueAllInfo>},
    {"mygroupinfo", always<onMyGroupInfo>},

    {"iapinfo", always<onIapInfo>},
    {"corinfo", always<onCorInfo>},
    {"signininfo", always<onSigninInfo>},
    {"spinaward", always<onSpinAward>},
    {"adflag", always<onAdFlag>},
    {"cfg", always<onCfg>},
    {"freegem", always<onFreeGem>},
};

}  // namespace
}  // namespace replies

bool LogicInfo::onProc(const Json::Value& reply) {
  using replies::kRoutes;
  const auto* route = std::ranges::find(kRoutes, getString(reply, "cid"), &replies::Route::cid);
  // The test for the end must come first: it keeps a route that was not found from being
  // dereferenced, and sends the unknown reply on to ClanMgr.
  if (route == std::end(kRoutes) || route->handle(*this, replies::Reply(reply))) ClanMgr::getSingleton()->onProc(reply);
  return true;
}

}  // namespace kesh
