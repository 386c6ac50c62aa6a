/*
 * Carries out the player's clan actions and keeps the member list and the troop cool-down behind
 * them. Actions such as kickout and changeChairman send their request through HttpClient and
 * change the local records at once, without waiting for a reply, whereas leave and askJoin only
 * send. Jobs are changed through setRight, which works on members, so a uid not listed there has
 * no effect. onIdle counts helpCooldown down, and refreshClanBuildingCD passes it on to the
 * castle.
 */
#include "kesh/net/ClanMgr.h"

#include <algorithm>
#include <functional>

#include "engine/core/Singleton.h"
#include "form/ChatUI.h"
#include "helpers/ServerClock.h"
#include "kesh/battle/Person.h"
#include "kesh/net/ChatMgr.h"
#include "kesh/net/HttpClient.h"
#include "kesh/state/Arithmetic.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/buildings/Building_Clan.h"

namespace kesh {
namespace {

int myUid() { return LogicInfo::getSingleton()->myInfo.uid; }

// Sends one defender of that type away, the first that is neither released nor already leaving, so
// repeated calls take different units.
void walkOffTheBase(int soldierId) {
  constexpr int kCorner = LOGIC_MAP_SIZE - 1;
  for (const auto& unit : PlayerScene::getSingleton()->sideLists[kDefenders]) {
    // A troop that was given before stays in the list, on its way out or gone.
    if (unit->typeId != soldierId || unit->isReleased() || unit->isStatus(PersonStatus::Leaving)) continue;
    unit->setPersonPath(kCorner, kCorner);
    unit->addStatus(PersonStatus::Leaving);
    return;
  }
}

// Takes one troop from the first camp that has that type. The last one takes its entry along, so
// no entry is left with a count of 0.
void takeFromCamps(int soldierId) {
  for (auto& [id, camp] : LogicInfo::getSingleton()->myTroophousings) {
    const auto troops = std::ranges::find(camp.soldiers, soldierId, &TroophousingSoldierInfo::soldierId);
    if (troops == camp.soldiers.end()) continue;
    if (troops->nums > 1) {
      --troops->nums;
    } else {
      camp.soldiers.erase(troops);
    }
    return;
  }
}

}  // namespace

ClanMgr* ClanMgr::getSingleton() {
  static engine::Singleton<ClanMgr> instance;
  return &instance.get([] { return new ClanMgr; });
}

void ClanMgr::onIdle(int ms) {
  if (!PlayerScene::getSingleton()->initDone) return;
  elapsedMs_ += ms;
  partSecondMs_ += ms;
  if (partSecondMs_ < kMsPerSecond) return;
  // Keeps the remainder: after three calls of 400 ms one second is counted and 200 ms stay. A
  // single call of 3000 ms counts one second and leaves 2000 for later calls.
  partSecondMs_ -= kMsPerSecond;
  if (helpCooldown <= 0) return;
  --helpCooldown;
  refreshClanBuildingCD();
}

void ClanMgr::clear() {
  elapsedMs_ = 0;
  partSecondMs_ = 0;
  clearState();
}

void ClanMgr::clearState() { applicationId_ = 0; }

int ClanMgr::createClan(int& cost, std::string_view name, std::string_view symbol, std::string_view description,
                        int type, int mintrophies, int flag) {
  LogicInfo& state = *LogicInfo::getSingleton();
  const int gold = state.getMoney(MONEY_GOLD);
  if (gold < kCreateCost) {
    // With 30000 gold the cost is reported as the missing 10000, and nothing is paid or sent.
    cost = shortfall(kCreateCost, gold);
    return RESULT_NOGOLD;
  }
  cost = kCreateCost;
  state.chgMoney(MONEY_GOLD, -kCreateCost);
  HttpClient::getSingleton()->createClan(name, symbol, description, type, mintrophies, flag);
  return RESULT_OK;
}

void ClanMgr::leave() { HttpClient::getSingleton()->quitAlliance(); }

void ClanMgr::dismiss() {
  HttpClient::getSingleton()->dismissAlliance();
  forgetMyClan();
}

// Of myClan only the id is reset; its name and other fields, like the members list, keep their old
// values.
void ClanMgr::forgetMyClan() {
  myClanId = 0;
  myClan.id = 0;
  clearState();
  if (ChatUI* panel = ChatUI::current()) panel->clearClanChat();
}

void ClanMgr::askJoin(int clanid) { HttpClient::getSingleton()->sendClanApply(clanid); }

void ClanMgr::accept(int uid) { answerApplication(uid, true); }

void ClanMgr::reject(int uid) { answerApplication(uid, false); }

void ClanMgr::answerApplication(int uid, bool accepted) {
  HttpClient::getSingleton()->sendClanResult(uid, accepted, applicationId_);
  elapsedMs_ = 0;
}

ClanMember ClanMgr::getClanMember(int uid) const {
  const auto member = std::ranges::find(members, uid, &ClanMember::uid);
  return member != members.end() ? *member : ClanMember{};
}

// Numbers the places in the old order before sorting by current trophies. Say A went from 900 to
// 500 and B from 800 to 700: A gets place 1, B place 2, and the list ends as B, A. Equal trophies
// keep the order of the old places.
void ClanMgr::sortMember() {
  std::ranges::stable_sort(members, std::greater{}, &ClanMember::lastTrophies);
  for (int place = 0; ClanMember & member : members) member.previousRank = ++place;
  std::ranges::stable_sort(members, std::greater{}, &ClanMember::trophies);
}

void ClanMgr::kickout(int uid) {
  HttpClient::getSingleton()->kickoutFromClan(uid);
  std::erase_if(members, [uid](const ClanMember& member) { return member.uid == uid; });
  sortMember();
}

bool ClanMgr::chgMemberJob(int uid, int rightcode) {
  HttpClient::getSingleton()->changeRight(uid, rightcode);
  setRight(uid, rightcode);
  return true;
}

void ClanMgr::changeChairman(int uid) {
  HttpClient::getSingleton()->changeChairman(uid);
  setMyJob(CLAN_MEMBER);
  setRight(uid, CLAN_LEADER);
  myClan.leaderUid = uid;
}

int ClanMgr::getMyJob() const { return getClanMember(myUid()).rightCode; }

void ClanMgr::setMyJob(int rightcode) { setRight(myUid(), rightcode); }

void ClanMgr::chgMyJob(int rightcode) {
  // Setting the same job again, or one for a player not listed, announces nothing.
  if (setRight(myUid(), rightcode)) LogicInfo::getSingleton()->onNotify(NOTIFY_CLAN_JOB);
}

bool ClanMgr::setRight(int uid, int rightcode) {
  const auto member = std::ranges::find(members, uid, &ClanMember::uid);
  if (member == members.end() || member->rightCode == rightcode) return false;
  member->rightCode = rightcode;
  return true;
}

bool ClanMgr::sendHelp(std::string_view text) {
  helpCooldown = kHelpCooldownSeconds;
  // Shows the full cool-down at once; onIdle would first do so after a second had been counted.
  refreshClanBuildingCD();
  ChatData request;
  request.kind = CHAT_TROOP_REQUEST;
  request.uid = myUid();
  request.name = LogicInfo::getSingleton()->myInfo.name;
  request.text = text;
  ChatMgr::getSingleton()->requestSoldier(request);
  return true;
}

void ClanMgr::refreshClanBuildingCD() {
  auto* castle = dynamic_cast<Building_Clan*>(PlayerScene::getSingleton()->getClanBuilding());
  if (!castle) return;
  if (helpCooldown != 0 && LogicInfo::getSingleton()->isNormalMode()) {
    castle->setClanCD(kHelpCooldownSeconds, helpCooldown);
  } else {
    castle->setClanCD(0, 0);
  }
}

void ClanMgr::levelupClanCastle() {
  if (const Building* castle = PlayerScene::getSingleton()->clanCastle)
    modClan_.levelupCastle(levelOf(castle->buildingId));
}

void ClanMgr::giveSoldier(int uid, std::string_view, int soldier) {
  walkOffTheBase(soldier);
  takeFromCamps(soldier);
  const auto& castles = ChatMgr::getSingleton()->castleTroops;
  const auto castle = castles.find(uid);
  // The panel needs the receiver's castle record, so without one it is not refreshed.
  if (ChatUI* panel = ChatUI::current(); panel && castle != castles.end()) panel->refreshDonate(castle->second);
}

}  // namespace kesh
