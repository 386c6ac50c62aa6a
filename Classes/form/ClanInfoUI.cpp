/*
 * Fills the page of one clan from its own copies of the clan record and the member list, and
 * offers joining, editing or leaving by how the player stands to that clan. Making the page
 * empties the clan manager's member list, sends a request and draws what is known so far. Each
 * later showClan replaces the record and draws everything again, so the answer needs no path of
 * its own. Joining and leaving go through a message box, and editing through the clan window.
 */
#include "form/ClanInfoUI.h"

#include <utility>

#include "GameWorld.h"
#include "form/ClanUI.h"
#include "form/FormHelpers.h"
#include "form/ItemMenuUI.h"
#include "form/MessageUI.h"
#include "form/RankingUI.h"
#include "form/RowTable.h"
#include "helpers/TextHelpers.h"
#include "kesh/net/ClanMgr.h"
#include "kesh/net/HttpClient.h"
#include "kesh/state/LogicInfo.h"

using namespace kesh;

namespace {

void menuLeaveCallback(ClanInfoUI*) {
  MessageUI::show(MESSAGE_LEAVE_CLAN, {}, localText("msg_clan_leave"), 0, PENDING_NONE);
}

// The page does not know which window holds it, so it tells each of the two that exists.
void menuBackCallback(ClanInfoUI*) {
  const GameWorld& world = *GameWorld::current();
  if (world.clanUI) world.clanUI->menuBackCallback();
  if (world.rankingUI) world.rankingUI->menuBackCallback();
}

}  // namespace

bool ClanInfoUI::init(const Clan& clan) {
  if (!addLayout("clan_info.ccbi")) return false;
  // The callbacks read members_ each time the table asks, so a new list needs only a reload. The
  // table must exist before showClan below, which ends by reloading it.
  table_ = RowTable::addTo(
      *view_,
      {.size = kClanRowSize,
       .count = [this] { return static_cast<int>(members_.size()); },
       .make = [this](RowTable& table, int position) { return ClanMemberItem::create(&table, members_[position]); },
       .touched = [this](CUINode&, int position) { openMenu(position); }});
  menu_ = ItemMenuUI::addTo(*view_);
  if (!menu_) return false;

  // Emptied before the request, so that rows left from an earlier look at a clan are not taken for
  // the answer.
  ClanMgr::getSingleton()->members.clear();
  HttpClient::getSingleton()->requestMyAllianceData(clan.id);
  showClan(clan);
  setTouchEnabled(true);
  return true;
}

void ClanInfoUI::showClan(const Clan& clan) {
  clan_ = clan;
  refreshInfo();
}

void ClanInfoUI::refreshInfo() {
  refreshButtons();
  clanName_->setString(clan_.name);
  clanCup_->setString(intToString(clan_.trophies));
  clanMembers_->setString(formatString("%d/%d", clan_.memberCount, clan_.memberCapacity));
  joinType_->setString(clanJoinTypeText(clan_.joinType));
  requiredTrophies_->setString(intToString(clan_.minTrophies));
  clanDesc_->setString(clan_.description);
  showClanEmblem(clanIcon_, clan_.flag);
  refreshMembers();
}

void ClanInfoUI::refreshButtons() {
  const ClanMgr& clans = *ClanMgr::getSingleton();
  const UserInfo& player = LogicInfo::getSingleton()->myInfo;
  // What a login tells of the own clan names no leader.
  const bool described = clan_.leaderUid != 0;
  // A myClanId of 0 means no clan. While the leader is unknown no button shows at all, even if
  // myClanId and the id of this clan are both 7.
  const bool belongs = described && clans.myClanId != 0 && clans.myClanId == clan_.id;
  const bool leads = clans.myClan.leaderUid == player.uid;

  btnJoin_->setVisible(described && clans.myClanId == 0);
  // A visible button can still be disabled. If the clan asks for 400 trophies, a player with 399
  // cannot press it and one with 400 can, unless the clan is closed.
  btnJoin_->setEnabled(clan_.joinType != CLAN_CLOSED && clan_.minTrophies <= player.cup);
  btnEdit_->setVisible(belongs && leads);
  btnLeave_->setVisible(belongs && !leads);
}

void ClanInfoUI::refreshMembers() {
  std::vector<ClanMember> listed;
  for (const ClanMember& member : ClanMgr::getSingleton()->members) {
    // The manager's list may hold members of another clan. The rank counts only those that pass:
    // the third entry becomes number 2 if one before it was skipped.
    if (member.clanId != clan_.id) continue;
    listed.push_back(member);
    listed.back().rank = static_cast<int>(listed.size());
  }
  // With nothing listed for this clan the old rows stay, so an emptied manager list does not blank
  // a page that is already filled.
  if (!listed.empty()) members_ = std::move(listed);
  table_->reloadData();
}

void ClanInfoUI::openMenu(int position) {
  // The row number fits members_ because refreshMembers reloads the table whenever it replaces the
  // list.
  const ClanMember& member = members_[position];
  menu_->resetMenu(member.uid, member.name, member.clanId, true);
  menu_->pointAtRow(kClanRowSize.width, table_->rowCenterY(position));
}

void ClanInfoUI::showClanEditUI() {
  if (ClanUI* window = GameWorld::current()->clanUI) window->showClanEditUI();
}

void ClanInfoUI::hideClanEditUI() {
  if (ClanUI* window = GameWorld::current()->clanUI) window->hideClanEditUI();
}

void ClanInfoUI::menuJoinCallback() {
  // The box picks its request by the clan manager's viewed clan, which is another one until the server has answered.
  if (ClanMgr::getSingleton()->viewedClan.id != clan_.id) return;
  MessageUI::show(MESSAGE_JOIN_CLAN, {}, localText("msg_clan_join"), clan_.id, PENDING_NONE);
}

bool ClanInfoUI::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  return MemberBinder(name, node)
      .bind("ClanIcon", clanIcon_)
      .bind("ClanName", clanName_)
      .bind("ClanDesc", clanDesc_)
      .bind("ClanCup", clanCup_)
      .bind("ClanMembers", clanMembers_)
      .bind("JoinType", joinType_)
      .bind("RequiredTrophies", requiredTrophies_)
      .bind("BtnJoin", btnJoin_)
      .bind("BtnEdit", btnEdit_)
      .bind("BtnLeave", btnLeave_)
      .bind("BtnBack", btnBack)
      .bind("View", view_)
      .bound();
}

engine::ControlCallback ClanInfoUI::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  return CallbackResolver(this, name)
      .on("menuJoinCallback", &ClanInfoUI::menuJoinCallback)
      .on("menuLeaveCallback", menuLeaveCallback)
      .on("menuEditCallback", &ClanInfoUI::showClanEditUI)
      .on("menuBackCallback", menuBackCallback)
      .resolved();
}
