/*
 * Turns each thing the player does into one request: an endpoint, a parameter text that starts
 * with the operation's code, and flags for post. The same code stands for different operations
 * under different endpoints, so only the two together identify a request. Requests posted with
 * Persist are among those that HttpClient::save writes out, so they outlast the process; the
 * others are gone when it ends. Some methods also change LogicInfo or HeroMgr on the spot, without
 * waiting for the answer.
 */
#include "Utils/platform/CAppPlatform.h"
#include "helpers/ServerClock.h"
#include "kesh/net/Endpoints.h"
#include "kesh/net/HttpClient.h"
#include "kesh/net/Params.h"
#include "kesh/state/HeroMgr.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"

namespace kesh {
namespace {

using namespace endpoint;

/// While a base is being loaded its buildings are placed and moved, but not by the player.
bool baseIsLoading() { return !PlayerScene::getSingleton()->loaded; }

// The calls chain on a temporary and give back a reference to it, so the result has to be returned
// by value. For example, amounts(12, 5, 100, 0) gives "ctrl=12&m0=5&m1=100&m2=0".
Params amounts(int ctrl, int gems, int gold, int oil) {
  return Params(ctrl).add("m0", gems).add("m1", gold).add("m2", oil);
}

// Appends to the caller's object and returns that same object, so creating and editing a clan send
// the same fields in the same order. The three texts are encoded because a "&" or "=" in them
// would otherwise break up the parameter text.
Params& describeClan(Params& params, std::string_view name, std::string_view symbol, std::string_view description,
                     int type, int minTrophies, int flag) {
  params.encoded("clanname", name).encoded("symbol", symbol).encoded("description", description);
  return params.add("clantype", type).add("mintrophies", minTrophies).add("clanflag", flag);
}

}  // namespace

// The base

void HttpClient::build(int bid, int x, int y, int state) {
  // Without this test, loading a base would send its placed buildings as new constructions, and
  // Persist would even keep those for sending again.
  if (baseIsLoading()) return;
  // The time is written into the text now, so a request that is saved and sent after a restart
  // still names the second of the action. The cell counts from 1 on the wire: build(3, 0, 4, 1)
  // sends "ctrl=1&bid=3&x=1&y=5&state=1" and then curtime.
  post(kConstruction, Params(1).add("bid", bid).at(x, y).add("state", state).add("curtime", getServerSeconds()),
       Persist | Guarded);
}

void HttpClient::move(int bx, int by, int ex, int ey) {
  if (baseIsLoading()) return;
  // No building id is sent: the start cell alone tells which building moves, so it must be the
  // cell from before the move. move(0, 0, 2, 3) sends "bx=1&by=1&ex=3&ey=4".
  post(kBase, Params(2).cell("bx", bx).cell("by", by).cell("ex", ex).cell("ey", ey), Persist | Guarded);
}

void HttpClient::updateBuilding(int x, int y, int lasttime) {
  post(kConstruction, Params(3).at(x, y).add("lasttime", lasttime), Persist | Guarded);
}

void HttpClient::levelupBuilding(int bid, int x, int y) {
  post(kConstruction, Params(7).at(x, y).add("bid", bid).add("curtime", getServerSeconds()), Persist | Guarded);
}

void HttpClient::cancelLevelupBuilding(int bid, int x, int y) {
  post(kConstruction, Params(16).at(x, y).add("bid", bid), Persist | Guarded);
}

// Sends the same cell and lasttime as updateBuilding, but under code 8 and with the current second
// added.
void HttpClient::fastBuilding(int x, int y, int lasttime) {
  post(kConstruction, Params(8).at(x, y).add("lasttime", lasttime).add("curtime", getServerSeconds()),
       Persist | Guarded);
}

void HttpClient::removeBuilding(int bid, int x, int y) {
  post(kConstruction, Params(9).at(x, y).add("bid", bid).add("curtime", getServerSeconds()), Persist | Guarded);
}

void HttpClient::harvest(int x, int y, int restime) {
  post(kHarvest, Params(4).at(x, y).add("restime", restime), Persist | Guarded);
}

// Money

void HttpClient::subMoney(int m0, int m1, int m2) { post(kBase, amounts(12, m0, m1, m2), Persist | Guarded); }

// Amounts that are all zero send nothing, while a single nonzero one, even if negative, sends all
// three. subMoney has no such test and posts zeros too.
void HttpClient::addMoney(int m0, int m1, int m2) {
  if (m0 != 0 || m1 != 0 || m2 != 0) {
    post(kBase, amounts(15, m0, m1, m2).add("curtime", getServerSeconds()), Persist | Guarded);
  }
}

// Only the gems are named. The amount of gold is neither worked out nor sent here, and getOil does
// the same for oil under code 14.
void HttpClient::getGold(int gem) {
  post(kBase, Params(13).add("gem", gem).add("curtime", getServerSeconds()), Persist | Guarded);
}

void HttpClient::getOil(int gem) {
  post(kBase, Params(14).add("gem", gem).add("curtime", getServerSeconds()), Persist | Guarded);
}

// The hero

void HttpClient::selectHero(int heroid) { post(kHero, Params(1).add("heroid", heroid), Persist); }

void HttpClient::updateHeroHP(int hp) {
  post(kHero, Params(2).add("hp", hp).add("curtime", getServerSeconds()), Persist | Guarded);
}

// Posted without Persist, so save leaves it out and a restart does not repeat it.
void HttpClient::refurbishHero() { post(kHero, Params(3)); }

void HttpClient::fastHeroHP(int offtime) { post(kHero, Params(4).add("offtime", offtime), Persist | Guarded); }

// The names are bx and by, as in move, but they hold the building's one cell, again counted from
// 1.
void HttpClient::chgHeroInBuilding(int x, int y) { post(kHero, Params(16).cell("bx", x).cell("by", y), Persist); }

void HttpClient::selectSkill(int skillid, int station) {
  post(kHero, Params(9).add("skillid", skillid).add("station", station), Persist);
  // The local slot changes at once, whatever the server answers later. A station without a slot
  // gives null, and then only the request goes out.
  if (int* slot = HeroMgr::getSingleton()->myHero.skillSlot(station)) *slot = skillid;
}

// Skill 0 stands for an empty station, both on the wire and in the local slot that selectSkill
// overwrites.
void HttpClient::unselectSkill(int station) { selectSkill(0, station); }

void HttpClient::upgradeSkill(int skillindex, int type) {
  // The counter grows when the request is made, not when it is answered. randomSkill adds to the
  // same counter, while chgSkill3 counts in cgnums.
  ++HeroMgr::getSingleton()->lbnums;
  post(kHero, Params(15).add("skillindex", skillindex).add("type", type), Persist);
}

void HttpClient::chgSkill3(int skillid) {
  ++HeroMgr::getSingleton()->cgnums;
  post(kHero, Params(13).add("skillid", skillid), Persist);
}

void HttpClient::randSkill3() { post(kHero, Params(6), Persist); }

void HttpClient::randomSkill() {
  ++HeroMgr::getSingleton()->lbnums;
  post(kHero, Params(10), Persist);
}

void HttpClient::randomSkillx10() {
  // One request covers ten draws, so the counter must grow by ten to agree with ten calls of
  // randomSkill.
  HeroMgr::getSingleton()->lbnums += 10;
  post(kHero, Params(11), Persist);
}

// Battles

void HttpClient::findUser() { post(kWar, Params(5)); }

void HttpClient::attackUserEx(int destuid) { post(kWar, Params(7).add("destuid", destuid)); }

// Unlike attackUserEx, this names the battle that is being avenged as well as the opponent.
void HttpClient::revengeUserEx(int destuid, int battleid) {
  post(kWar, Params(6).add("destuid", destuid).add("battleid", battleid));
}

void HttpClient::viewUserEx(int destuid) { post(kWar, Params(4).add("destuid", destuid)); }

void HttpClient::requestRevenge(int destuid, int msgid) {
  post(kQueryUser, Params(1).add("destuid", destuid).add("msgid", msgid));
}

// Uses the same endpoint and code as requestRevenge. On the wire the two differ only in msgid,
// which is left out here, but this one is saved until it is answered.
void HttpClient::getUserState(int destuid) { post(kQueryUser, Params(1).add("destuid", destuid), Persist | Guarded); }

void HttpClient::requestDefenseLog() {
  // The old entries go at once, so the list is empty until an answer fills it. An empty list alone
  // could not tell "not answered yet" from "no logs", hence the flag that is set with it.
  LogicInfo::getSingleton()->defenseLogs.clear();
  LogicInfo::getSingleton()->defenseLogAwaited = true;
  post(kBattleLogs, Params(2));
}

void HttpClient::requestAttackLog(int logid) {
  LogicInfo::getSingleton()->attackLogs.clear();
  LogicInfo::getSingleton()->attackLogRequested = true;
  // The outdated mark is taken back when the request is made, not when the logs arrive.
  LogicInfo::getSingleton()->attackLogOutdated = false;
  LogicInfo::getSingleton()->attackLogAwaited = true;
  post(kBattleLogs, Params(20).add("logid", logid));
}

void HttpClient::requestBattleLogDetail(int logid) { post(kPlayer, Params(3).add("logid", logid)); }

// The campaign

void HttpClient::requestEnvMap() {
  // This test has to come before the flag is reset: otherwise pveInfoReceived would turn false
  // with no request under way to make it true again. The caller is not told that nothing was sent.
  if (savedActionsWait()) return;
  LogicInfo::getSingleton()->pveInfoReceived = false;
  post(kCampaign, Params(1));
}

void HttpClient::requestAttackEnv(int stage) { post(kCampaign, Params(3).add("stage", stage), Guarded); }

void HttpClient::requestAttackEnvVideo(int stageid) { post(kCampaign, Params(9).add("stageid", stageid), Guarded); }

void HttpClient::addPVELife() { post(kCampaign, Params(7), Guarded); }

// The overload with amounts uses its own code, 6, and is saved until answered; the one without
// arguments uses code 7 and is not saved.
void HttpClient::addPVELife(int nums, int gems) {
  post(kCampaign, Params(6).add("nums", nums).add("gems", gems), Persist | Guarded);
}

// The player

void HttpClient::upddateUserName(std::string_view uname) {
  post(kPlayer, Params(4).encoded("uname", uname), Persist | Guarded);
}

void HttpClient::chgExp(int leveloff, int exp) {
  post(kBase, Params(18).add("leveloff", leveloff).add("exp", exp), Persist | Guarded);
}

void HttpClient::payProtectTime(int day) {
  post(kPlayer, Params(7).add("day", day).add("curtime", getServerSeconds()), Persist);
}

void HttpClient::updZYVal(int zyval) { post(kPlayer, Params(16).add("zyval", zyval), Persist); }

void HttpClient::updUserGameTime(int time) { post(kPlayer, Params(17).add("time", time), Persist); }

void HttpClient::addBug(std::string_view message, std::string_view email) {
  CAppPlatform& app = *CAppPlatform::sharedAppPlatform();
  const std::string client = app.getBundleId() + " " + app.getBundleVersion();
  // All three texts need encoding: the first two are free text, and clientinfo has a space between
  // bundle id and version. Sent as it is, the message "a&b" would read as the value "a" followed
  // by a parameter named "b".
  post(kPlayer, Params(19).encoded("bug", message).encoded("email", email).encoded("clientinfo", client),
       Persist | Guarded);
}

void HttpClient::requestRank() { post(kRanking, Params(1).verbatim("type", "cup")); }

void HttpClient::requestLeagueLevelInfo() { post(kLeague, Params(1), Guarded); }

void HttpClient::requestSysNotify() { post(kSystemNotice, Params(1), Guarded); }

// Rewards and mail

void HttpClient::requestAchievement() {
  // Cleared before the post, so types from an earlier answer cannot mix with those of the next
  // one.
  LogicInfo::getSingleton()->achievementTypes.clear();
  post(kBase, Params(17));
}

// The name goes out unencoded, so callers must pass a text without characters such as "&", "=" or
// spaces. The same holds for fcode in requestAdFreeGemFlag.
void HttpClient::requireAchievementAward(std::string_view achievement) {
  post(kAchievement, Params(1).verbatim("achievement", achievement), Persist | Guarded);
}

void HttpClient::requestGradeGem() { post(kPlayer, Params(10), Persist); }

void HttpClient::requestFirstPayGem() { post(kPlayer, Params(15), Persist); }

void HttpClient::signin() { post(kSignIn, Params(1).add("curtime", getServerSeconds()), Persist | Guarded); }

void HttpClient::requestSpinAward() { post(kSpin, Params(1), Guarded); }

void HttpClient::getSpinAward() { post(kSpin, Params(2).add("curtime", getServerSeconds()), Persist | Guarded); }

void HttpClient::requestAdFreeGemFlag(std::string_view fcode) {
  post(kFreeGems, Params(1).verbatim("fcode", fcode), Guarded);
}

void HttpClient::requestChartboostClickGems() {
  // The amount is read once and fixed in the text, so a later change in LogicInfo does not alter a
  // request that is already queued or saved.
  const int gems = LogicInfo::getSingleton()->chartboostClickGems;
  post(kFreeGems, Params(2).verbatim("fcode", "chartboost").add("gnum", gems), Persist | Guarded);
}

void HttpClient::getIapClaim(int productId) {
  post(kGemPackage, Params(2).add("product_id", productId), Persist | Guarded);
}

void HttpClient::requestMailInfo() {
  // Returning before the clear keeps the mails already held, as no request would follow to fill
  // the list again.
  if (savedActionsWait()) return;
  LogicInfo::getSingleton()->mails.clear();
  post(kMail, Params(3));
}

void HttpClient::getMailAward(int mailid) {
  post(kMail, Params(2).add("mailid", mailid).add("curtime", getServerSeconds()), Persist | Guarded);
}

// Clans

void HttpClient::createClan(std::string_view clanname, std::string_view symbol, std::string_view description,
                            int clantype, int mintrophies, int clanflag) {
  // describeClan takes a non-const reference, which cannot bind to a temporary, so the parameters
  // need a variable of their own.
  Params params(1);
  post(kClan, describeClan(params, clanname, symbol, description, clantype, mintrophies, clanflag), Persist);
}

void HttpClient::editClan(int clanid, std::string_view clanname, std::string_view symbol, std::string_view description,
                          int clantype, int mintrophies, int clanflag) {
  // The clan's id goes in before the shared fields; apart from it and the code, the text equals
  // that of createClan.
  Params params = Params(13).add("clanid", clanid);
  post(kClan, describeClan(params, clanname, symbol, description, clantype, mintrophies, clanflag), Persist);
}

void HttpClient::joinAlliance(int clanid) { post(kClan, Params(2).add("clanid", clanid), Persist); }

// Carries the same parameter as joinAlliance; only the code, 20 instead of 2, tells the server
// that this is an application.
void HttpClient::joinAllianceByAsk(int clanid) { post(kClan, Params(20).add("clanid", clanid), Persist); }

void HttpClient::quitAlliance() { post(kClan, Params(6), Persist); }

void HttpClient::dismissAlliance() { post(kClan, Params(8), Persist); }

void HttpClient::kickoutFromClan(int destuid) { post(kClan, Params(3).add("destuid", destuid), Persist); }

void HttpClient::changeRight(int destuid, int rightcode) {
  post(kClan, Params(4).add("destuid", destuid).add("rightcode", rightcode), Persist);
}

void HttpClient::changeChairman(int destuid) { post(kClan, Params(5).add("destuid", destuid), Persist); }

// The clan queries carry Persist just like the clan changes, so they too are saved and sent again
// after a restart, unlike requestRank.
void HttpClient::requestAllianceData(int clanid) { post(kClan, Params(7).add("clanid", clanid), Persist); }

void HttpClient::requestMyAllianceData(int clanid) { post(kClan, Params(25).add("clanid", clanid), Persist); }

void HttpClient::getAllianceRanking() { post(kClan, Params(9), Persist); }

void HttpClient::getClanRanking() { post(kClan, Params(12), Persist); }

void HttpClient::searchClan(std::string_view name) { post(kClan, Params(15).encoded("name", name), Persist); }

void HttpClient::sendAllianceRequest(std::string_view chat) {
  // The chat type is fixed at 1 here; only the text comes from the caller, and it is encoded.
  post(kClan, Params(10).add("chattype", 1).encoded("chat", chat), Persist);
}

void HttpClient::sendDropMySoldier() { post(kClan, Params(26), Persist); }

}  // namespace kesh
