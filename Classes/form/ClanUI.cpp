/*
 * Runs the clan window: it settles at opening which pages the player gets, switches between them
 * by tabs, and puts an information page or an edit form in place of the current page. A tab's tag,
 * the index into pages_ and page_ are one and the same number. The clan lists stay in the clan
 * manager and the tables read them there, so a change shows only after a reload. Notifications
 * trigger those reloads and carry newer clan records to the pages. Layouts must be loaded before
 * tables are added, as loading sets the views that hold them.
 */
#include "form/ClanUI.h"

#include <span>
#include <utility>

#include "GameWorld.h"
#include "form/ClanEditUI.h"
#include "form/ClanInfoUI.h"
#include "form/FormHelpers.h"
#include "form/RowTable.h"
#include "helpers/TextHelpers.h"
#include "kesh/net/ClanMgr.h"
#include "kesh/net/HttpClient.h"
#include "kesh/state/NotifyId.h"

using namespace kesh;

namespace {

constexpr std::string_view kJoinTypeTexts[] = {"Anyone Can Join", "Invite only", "Closed"};
constexpr std::string_view kRoleTexts[] = {"Clan Member", "Clan Elder", "Chairman"};

constexpr int kMaxSearchLength = 128;
constexpr float kSearchFontSize = 16;

/// The code comes from the server, and may be anything.
std::string_view textFor(int code, std::span<const std::string_view> texts) {
  // The sign is tested before the code is used as an index, and cmp_less compares it with the
  // unsigned size without a conversion. With three texts, 2 gives the last one, while -1 and 3
  // give an empty text.
  return code >= 0 && std::cmp_less(code, texts.size()) ? texts[code] : std::string_view();
}

}  // namespace

std::string_view clanJoinTypeText(int joinType) { return textFor(joinType, kJoinTypeTexts); }

bool ClanUI::init() {
  if (!addModalLayout("clan_bg.ccbi")) return false;
  // Comes before the pages are built, since building them sends requests whose answers arrive as
  // notifications.
  startListening();

  spinner_ = addSpinner(*view_);
  if (!spinner_) return false;

  const ClanMgr& clans = *ClanMgr::getSingleton();
  // Whichever branch runs leaves page_ on a page that exists: the ranking for an outsider, and the
  // initial kOwnClan for a member.
  if (!(clans.myClanId == 0 ? addOutsiderPages() : addMemberPage())) return false;
  if (!addPage(kSearch, loadLayout("clan_search.ccbi"))) return false;
  // Has to wait for the search layout, which brings the search button. The outsider pages may have
  // asked for the ranking by now, and then the spinner starts at once.
  showWaiting();
  searchTable_ = addClanTable(*searchListView_, clans.searchResults);
  searchBox_ = addEditBox(*fieldSearchNameBg_, kMaxSearchLength);
  searchBox_->setFontSize(kSearchFontSize);

  refreshPage();
  return true;
}

bool ClanUI::addPage(Page page, engine::Node* node) {
  pages_[page] = node;
  addChild(node);
  return node != nullptr;
}

bool ClanUI::addOutsiderPages() {
  if (!addPage(kRanking, loadLayout("clan_list.ccbi")) || !addPage(kFounding, ClanEditUI::create())) return false;
  tabs_[kOwnClan]->setVisible(false);
  page_ = kRanking;

  ClanMgr& clans = *ClanMgr::getSingleton();
  // A ranking that the manager still holds is shown as it is, and only an empty one is asked for.
  if (clans.clanList.empty()) clans.askRanking();
  rankingTable_ = addClanTable(*listView_, clans.clanList);
  return true;
}

bool ClanUI::addMemberPage() {
  viewedClan = ClanMgr::getSingleton()->myClan;
  ClanInfoUI* ownClan = ClanInfoUI::create(viewedClan);
  if (!addPage(kOwnClan, ownClan)) return false;
  // Here the page is not an overlay, so there is nothing to go back to.
  ownClan->btnBack->setVisible(false);
  tabs_[kRanking]->setVisible(false);
  tabs_[kFounding]->setVisible(false);
  tabs_[kSearch]->setPosition(tabs_[kFounding]->getPosition());
  return true;
}

// The table keeps a reference to the list, not a copy, so the vector must outlive the table; both
// callers pass one that belongs to the clan manager. Each row does copy its clan, so a touch opens
// the clan that the row shows even if the list has changed since it was drawn.
RowTable* ClanUI::addClanTable(engine::Node& host, const std::vector<Clan>& clans) {
  return RowTable::addTo(
      host, {.size = kClanRowSize,
             .count = [&clans] { return static_cast<int>(clans.size()); },
             .make = [&clans](RowTable& table, int position) { return ClanItem::create(&table, clans[position]); },
             .touched = [this](CUINode& row, int) { openClan(static_cast<ClanItem&>(row).clan); }});
}

void ClanUI::refreshPage() {
  chooseTab(tabs_, page_);
  for (int page = 0; page < kPageCount; ++page) {
    if (pages_[page]) pages_[page]->setVisible(page == page_);
  }
  // Only addOutsiderPages makes the ranking table, and a member's ranking tab is hidden, so the
  // table exists whenever this page is current.
  if (page_ == kRanking) rankingTable_->reloadData();
  if (page_ == kSearch) searchTable_->reloadData();
}

void ClanUI::showOwnClan(const Clan& clan) {
  viewedClan = clan;
  // The cast holds because addMemberPage puts a ClanInfoUI in this place and nothing else is
  // stored there. For an outsider the place is null and only viewedClan changes.
  if (auto* page = static_cast<ClanInfoUI*>(pages_[kOwnClan])) page->showClan(clan);
}

void ClanUI::openClan(const Clan& clan) {
  // Set before showClanInfoUI, which builds the overlay from it. The row's record is thus on
  // screen at once, and NOTIFY_OTHER_CLAN_INFO later brings the full one.
  viewedClan = clan;
  ClanMgr::getSingleton()->members.clear();
  HttpClient::getSingleton()->requestAllianceData(clan.id);
  showClanInfoUI();
}

void ClanUI::showClanInfoUI() {
  currentPage()->setVisible(false);
  if (infoOverlay_) return;
  infoOverlay_ = ClanInfoUI::create(viewedClan);
  addChild(infoOverlay_);
}

void ClanUI::hideClanInfoUI() {
  currentPage()->setVisible(true);
  // The pointer is cleared together with the removal, so later notifications and tab presses find
  // no overlay.
  removeChild(std::exchange(infoOverlay_, nullptr));
}

void ClanUI::showClanEditUI() {
  currentPage()->setVisible(false);
  // A leader who found the own clan by a search comes from this overlay, whose buttons must not work through the form.
  if (infoOverlay_) infoOverlay_->setVisible(false);
  if (editOverlay_) return;
  // Made anew for each opening, so the form starts from the clan's present values and not from an
  // abandoned edit.
  editOverlay_ = ClanEditUI::create();
  addChild(editOverlay_);
}

// Goes back one step: if the form was opened over an information overlay, that overlay returns and
// the page beneath stays hidden.
void ClanUI::hideClanEditUI() {
  (infoOverlay_ ? infoOverlay_ : currentPage())->setVisible(true);
  removeChild(std::exchange(editOverlay_, nullptr));
}

void ClanUI::menuBackCallback() {
  // If both are open, this clears infoOverlay_ first, so closing the form then brings back the
  // current page.
  if (infoOverlay_) hideClanInfoUI();
  if (editOverlay_) hideClanEditUI();
}

void ClanUI::menuPageCallback(engine::ControlButton* tab) {
  // Only the spinner goes. Search stays disabled while a list is awaited, until showWaiting runs
  // again.
  spinner_->setVisible(false);
  // Must come before page_ changes, because closing an overlay shows the page that it covered;
  // refreshPage then hides that page again.
  menuBackCallback();
  page_ = tab->getTag();
  refreshPage();
}

void ClanUI::showWaiting() {
  const bool awaited = ClanMgr::getSingleton()->listAwaited();
  btnSearch_->setEnabled(!awaited);
  spinner_->setVisible(awaited);
}

void ClanUI::menuSearchCallback() {
  // An empty text or a search that the manager refuses leaves the results and the button as they
  // were.
  if (searchBox_->getText().empty() || !ClanMgr::getSingleton()->search(searchBox_->getText())) return;
  searchTable_->reloadData();
  showWaiting();
}

bool ClanUI::onNotify(int id, const void*) {
  const ClanMgr& clans = *ClanMgr::getSingleton();
  if (id == NOTIFY_CLAN_LIST_END) {
    showWaiting();
    // The list that ended may not be the one that the manager waits for now.
    if (rankingTable_) rankingTable_->reloadData();
    searchTable_->reloadData();
  } else if (id == NOTIFY_NET_DISCONNECT) {
    // The wait may have ended without a list, so the button and the spinner follow the manager
    // again.
    showWaiting();
  } else if (id == NOTIFY_CLAN_INFO) {
    showOwnClan(clans.myClan);
  } else if (id == NOTIFY_OTHER_CLAN_INFO) {
    viewedClan = clans.viewedClan;
    if (infoOverlay_) infoOverlay_->showClan(viewedClan);
  }
  return true;
}

bool ClanUI::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  return MemberBinder(name, node)
      .bindNumbered("BtnPage", tabs_, 0)
      .bind("View", view_)
      .in({"clan_list.ccbi"})
      .bind("ListView", listView_)
      .in({"clan_search.ccbi"})
      .bind("SearchListView", searchListView_)
      .bind("FieldSearchNameBg", fieldSearchNameBg_)
      .bind("BtnSearch", btnSearch_)
      // No layout of ours has these, and nothing reads them.
      .in({})
      .bind("MembersView", membersView_)
      .bind("BtnCreate", btnCreate_)
      .bind("BtnEdit", btnEdit_)
      .bind("BtnBack", btnBack_)
      .bound();
}

engine::ControlCallback ClanUI::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  return CallbackResolver(this, name)
      .on("menuPageCallback", &ClanUI::menuPageCallback)
      .on("menuBackCallback", &ClanUI::menuBackCallback)
      .on("menuSearchCallback", &ClanUI::menuSearchCallback)
      .on("menuCloseCallback", [](ClanUI*) { GameWorld::current()->hideClanUI(); })
      .resolved();
}

ClanItem* ClanItem::create(const engine::TableView* table, const Clan& clan) {
  return engine::create<ClanItem>(table->getViewSize(), clan);
}

bool ClanItem::init(engine::Size viewSize, const Clan& shown) {
  // Loading binds the labels that the lines below fill, so it comes first.
  if (!addLayout("clan_list_item.ccbi", viewSize)) return false;
  clan = shown;
  name_->setString(clan.name);
  joinType_->setString(clanJoinTypeText(clan.joinType));
  members_->setString(formatString("%d/%d", clan.memberCount, clan.memberCapacity));
  cup_->setString(intToString(clan.trophies));
  showClanEmblem(flag_, clan.flag);
  setTouchEnabled(true);
  return true;
}

bool ClanItem::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  return MemberBinder(name, node)
      .bind("m_pLableName", name_)
      .bind("m_pLabelType", joinType_)
      .bind("m_pLabelCup", cup_)
      .bind("m_pLabelMember", members_)
      .bind("m_pImgFlag", flag_)
      .bound();
}

ClanMemberItem* ClanMemberItem::create(const engine::TableView* table, const ClanMember& member) {
  return engine::create<ClanMemberItem>(table->getViewSize(), member);
}

bool ClanMemberItem::init(engine::Size viewSize, const ClanMember& member) {
  if (!addLayout("clan_members_item.ccbi", viewSize)) return false;
  rankingId_->setString(intToString(member.rank));
  name_->setString(member.name);
  level_->setString(intToString(member.level));
  cup_->setString(intToString(member.trophies));
  troopsDonated_->setString(intToString(member.troopsSent));
  troopsReceived_->setString(intToString(member.troopsReceived));
  clanPower_->setString(textFor(member.rightCode, kRoleTexts));
  // A previous rank of 0 means that there is none, and shows as no change. Otherwise a climb is
  // positive: from 5 to 3 gives 2, and from 3 to 5 gives -2.
  rankChange_.show(member.previousRank == 0 ? 0 : member.previousRank - member.rank);
  setTouchEnabled(true);
  return true;
}

bool ClanMemberItem::ccTouchBegan(engine::Touch* touch) {
  // Hiding a page does not change the visible flag of its rows, so a row must look at all its
  // ancestors. Without this, a row on a hidden page would take touches meant for what is shown in
  // its place.
  for (const Node* ancestor = getParent(); ancestor; ancestor = ancestor->getParent()) {
    if (!ancestor->isVisible()) return false;
  }
  return isTouchInside(touch, nullptr);
}

bool ClanMemberItem::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  MemberBinder binder(name, node);
  return rankChange_.bindTo(binder)
      .bind("RankingId", rankingId_)
      .bind("Level", level_)
      .bind("Name", name_)
      .bind("Cup", cup_)
      .bind("ClanPower", clanPower_)
      .bind("TroopsDonated", troopsDonated_)
      .bind("TroopsReceived", troopsReceived_)
      .bound();
}
