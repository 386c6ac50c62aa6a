/*
 * Shows one ranking page at a time, in a layout that is loaded afresh whenever the tab changes.
 * The rows come straight from lists held by the league, clan and game state singletons. If a
 * page's list is not there yet, refreshPage() requests it and shows the spinner, and onNotify()
 * fills the page when the answer comes. An overlay with league or clan details hides the page
 * while it is open. Loading a layout is what sets the member pointers, so addPageNode() clears
 * them first.
 */
#include "form/RankingUI.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "GameWorld.h"
#include "engine/ui/ControlButton.h"
#include "form/ClanInfoUI.h"
#include "form/ClanUI.h"
#include "form/FormHelpers.h"
#include "form/ItemMenuUI.h"
#include "form/RowTable.h"
#include "helpers/TextHelpers.h"
#include "kesh/Game.h"
#include "kesh/net/ClanMgr.h"
#include "kesh/net/HttpClient.h"
#include "kesh/shell/ImgMgr.h"
#include "kesh/state/LogicInfo.h"

using namespace kesh;

namespace {

constexpr engine::Size kRowSize{960, 75};
constexpr int kSpinnerZ = 10;

LeagueMgr& league() { return *LeagueMgr::getSingleton(); }

/// A blank sets off the best ten, and another the best hundred.
constexpr int kBlankAfter[] = {10, 100};

// A blank is added only when a row follows it: 10 rows take 10 positions, 11 take 12, and 101 take
// 103.
int withBlanks(int rows) {
  int positions = rows;
  for (const int best : kBlankAfter) positions += rows > best;
  return positions;
}

/// The list's element at that position of the table; none at a blank.
std::optional<std::size_t> elementAt(int position) {
  for (const int best : kBlankAfter) {
    if (position == best) return std::nullopt;
    // Each blank passed is taken off before the next limit is tried, so kBlankAfter must be in
    // rising order. Position 11 gives element 10; position 101 becomes 100 and is the second
    // blank; position 102 gives element 100.
    if (position > best) --position;
  }
  return position;
}

/// Null for a page that has nothing to show yet.
const char* layoutOf(int page) {
  if (page == RankingUI::kPlayers) return "ranking_player.ccbi";
  if (page == RankingUI::kClans) return "ranking_clan.ccbi";
  if (!league().received) return nullptr;
  return league().isInPvp() ? "ranking_league_1.ccbi" : "ranking_league_0.ccbi";
}

/// Colours the player's own row and the one below it. Above it, only the top row gets a colour.
template <class Player>
void markOwnRow(engine::NineSliceSprite& background, const std::vector<Player>& list, int place, int uid) {
  const int ownUid = state().myInfo.uid;
  const auto isOwn = [&](int at) {
    // Both ends are checked, since the top row asks about place -1 and a list of one row about
    // place 1.
    return at >= 0 && at < std::ssize(list) && list[static_cast<std::size_t>(at)].uid == ownUid;
  };
  if (uid == ownUid) {
    setPanelFrame(background, "mayClan_list_2");
  } else if (isOwn(place - 1)) {
    setPanelFrame(background, "mayClan_list_1");
  } else if (place == 0 && isOwn(1)) {
    setPanelFrame(background, "mayClan_list_0");
  }
}

}  // namespace

bool RankingUI::init() {
  if (!addModalLayout("ranking_bg.ccbi")) return false;
  // Listening starts before refreshPage() sends a request, so the answer cannot be missed.
  startListening();
  // Only the players' tab stays visible, and it moves to the place of the league's.
  btnPage_[kLeague]->setVisible(false);
  btnPage_[kClans]->setVisible(false);
  btnPage_[kPlayers]->setPosition(btnPage_[kLeague]->getPosition());
  addPageNode();
  refreshPage();
  return true;
}

void RankingUI::addPageNode() {
  // The spinner may be a child of the old page's view, so it has to go first; once the page is
  // removed, its pointer could no longer be used.
  if (spinner_) spinner_->removeFromParent();
  removeChild(std::exchange(pageNode_, nullptr));
  // Not every layout has these nodes. Without the reset, a page lacking one would keep a pointer
  // into the page just removed.
  rankingView_ = nullptr;
  timeCount_ = nullptr;
  table_ = nullptr;
  menu_ = nullptr;

  if (const char* layout = layoutOf(pageIndex_)) pageNode_ = loadLayout(layout);
  if (rankingView_) {
    // The table is added before the menu, which onRowTouched() later places beside the touched
    // row.
    if (pageIndex_ != kLeague || league().isInPvp()) addTable();
    menu_ = ItemMenuUI::addTo(*rankingView_);
  }
  addChild(pageNode_);

  spinner_ = addSpinner(rankingView_ ? *rankingView_ : *this, kSpinnerZ);
}

void RankingUI::addTable() {
  // The callbacks look the list up anew each time, so reloadData() is enough once the list has
  // arrived.
  table_ = RowTable::addTo(*rankingView_, {.size = kRowSize,
                                           .count = [this] { return withBlanks(countRows()); },
                                           .make = [this](RowTable& table, int at) { return makeRow(table, at); },
                                           .touched = [this](CUINode& row, int at) { onRowTouched(row, at); }});
}

void RankingUI::refreshPage() {
  chooseTab(btnPage_, pageIndex_);
  // A league answer counts as received even if its group is empty, while an empty clan or player
  // list is requested again on each visit.
  if (pageIndex_ == kLeague ? league().received : countRows() > 0) return;
  showSpinner(true);
  if (pageIndex_ == kLeague) {
    HttpClient::getSingleton()->requestLeagueLevelInfo();
  } else if (pageIndex_ == kClans) {
    ClanMgr::getSingleton()->askRanking();
  } else {
    state().requestRank();
  }
}

void RankingUI::showSpinner(bool shown) {
  if (spinner_) spinner_->setVisible(shown);
}

int RankingUI::countRows() const {
  if (pageIndex_ == kLeague) return static_cast<int>(league().group.players.size());
  if (pageIndex_ == kClans) return static_cast<int>(ClanMgr::getSingleton()->clanList.size());
  return static_cast<int>(state().rankUsers.size());
}

CUINode* RankingUI::makeRow(RowTable& table, int position) const {
  const std::optional<std::size_t> index = elementAt(position);
  // A blank position has no row.
  if (!index) return nullptr;
  if (pageIndex_ == kLeague) return LeaguePlayerItem::create(league().group.players[*index], table.getViewSize());
  if (pageIndex_ == kClans) return ClanItem::create(&table, ClanMgr::getSingleton()->clanList[*index]);
  // A copy, so that setting the index, which markOwnRow() needs to find the neighbours, leaves the
  // shared list as it is.
  RankUserInfo player = state().rankUsers[*index];
  player.listIndex = static_cast<int>(*index);
  return PlayerItem::create(player, table.getViewSize());
}

void RankingUI::onRowTouched(CUINode& row, int position) {
  // A clan row opens its details at once; a player's row brings up the menu beside it.
  if (const auto* clanRow = dynamic_cast<ClanItem*>(&row)) {
    showClanInfoUI(clanRow->clan);
  } else if (const auto* player = dynamic_cast<RankingItem*>(&row); player && menu_) {
    menu_->resetMenu(player->userId(), player->userName(), ItemMenuUI::kNoClan, false);
    menu_->pointAtRow(kRowSize.width, table_->rowCenterY(position));
  }
}

void RankingUI::showLeagueInfoUI() {
  if (!leagueOverlay_) leagueOverlay_ = openOverlay(loadLayout("ranking_league_info.ccbi"));
}

void RankingUI::showClanInfoUI(const Clan& clan) {
  if (!clanOverlay_) clanOverlay_ = openOverlay(ClanInfoUI::create(clan));
}

engine::Node* RankingUI::openOverlay(engine::Node* overlay) {
  // The page is hidden only if there is an overlay to take its place, so a layout that fails to
  // load does not leave the form blank.
  if (pageNode_ && overlay) pageNode_->setVisible(false);
  addChild(overlay);
  return overlay;
}

void RankingUI::closeOverlay(engine::Node*& overlay) {
  if (pageNode_) pageNode_->setVisible(true);
  // The caller's pointer is cleared along with the removal; while it is set, the overlay cannot be
  // opened again.
  removeChild(std::exchange(overlay, nullptr));
}

void RankingUI::menuBackCallback() {
  hideLeagueInfoUI();
  hideClanInfoUI();
}

void RankingUI::menuPageCallback(engine::ControlButton* sender) {
  // A tap on the current tab keeps the page and its scroll position.
  if (sender->getTag() == pageIndex_) return;
  pageIndex_ = sender->getTag();
  addPageNode();
  refreshPage();
  menuBackCallback();
}

bool RankingUI::onNotify(int id, const void*) {
  // In the order of the page indices. An answer for another page is ignored here, as refreshPage()
  // finds its list when that page is opened.
  constexpr int kListArrived[kPages] = {NOTIFY_LEAGUE_GROUP, NOTIFY_CLAN_LIST_END, NOTIFY_RANK_LIST};
  if (id != kListArrived[pageIndex_]) return true;
  showSpinner(false);
  if (pageIndex_ == kLeague) {
    addPageNode();  // Its layout depends on the season.
  } else if (table_) {
    table_->reloadData();
  }
  return true;
}

bool RankingUI::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  // Each list of layouts limits the binding after it, so the same name in another layout is not
  // taken.
  return MemberBinder(name, node)
      .bindNumbered("BtnPage", btnPage_)
      .in({"ranking_player.ccbi", "ranking_clan.ccbi", "ranking_league_1.ccbi"})
      .bind("RankingView", rankingView_)
      .in({"ranking_league_0.ccbi", "ranking_league_1.ccbi"})
      .bind("TimeCount", timeCount_)
      .bound();
}

engine::ControlCallback RankingUI::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  return CallbackResolver(this, name)
      .on("menuPageCallback", &RankingUI::menuPageCallback)
      .on("menuCloseCallback", [](RankingUI*) { GameWorld::current()->hideRankingUI(); })
      .on("menuLeagueInfoCallback", &RankingUI::showLeagueInfoUI)
      .on("menuBackCallback", &RankingUI::menuBackCallback)
      .on("menuLeagueMatchCallback", [](RankingUI*) {})
      .resolved();
}

void RankingItem::showPlayer(int uid, const std::string& name, int level, int rank) {
  userId_ = uid;
  rankingId_->setString(intToString(rank));
  playerName_->setString(name);
  playerLevel_->setString(intToString(level));
}

MemberBinder& RankingItem::bindPlayer(MemberBinder& binder) {
  return binder.bind("RankingId", rankingId_)
      .bind("PlayerName", playerName_)
      .bind("PlayerLevel", playerLevel_)
      .bind("ItemBg", itemBg_);
}

bool PlayerItem::init(const RankUserInfo& player, engine::Size parentSize) {
  // Loading the layout binds the labels, so nothing may be shown before it succeeds.
  if (!addLayout("ranking_playeritem.ccbi", parentSize)) return false;
  showPlayer(player.uid, player.uname, player.level, player.curRank);
  playerCup_->setString(intToString(player.cup));
  markOwnRow(*itemBg_, state().rankUsers, player.listIndex, player.uid);
  detaiLabel_->setVisible(player.uid != state().myInfo.uid);
  // A lower rank number is better: from 8 to 5 is a gain of 3 places, from 5 to 8 a loss of 3.
  rankChange_.show(int64_t{player.lastRank} - player.curRank);
  return true;
}

bool PlayerItem::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  MemberBinder binder(name, node);
  return rankChange_.bindTo(bindPlayer(binder))
      .bind("PlayerCup", playerCup_)
      .bind("detaiLabel", detaiLabel_)
      .bind("BtnLookup", btnLookup_)
      .bound();
}

bool LeaguePlayerItem::init(const LeagueMgr::PlayerInfo& player, engine::Size parentSize) {
  if (!addLayout("ranking_leagueitem.ccbi", parentSize)) return false;
  showPlayer(player.uid, player.uname, player.lv, player.index);
  stars_->setString(intToString(player.star));
  winNum_->setString(formatString("%d/200", player.win));
  // The server may name a medal or an emblem that has no picture; the layout's stays then.
  const ImgMgr& images = *ImgMgr::getSingleton();
  // Ranks count from 1 and the pictures from 0: rank 3 shows "player_mr_2", and rank 0 keeps the
  // layout's picture.
  if (player.rank > 0) rankFlag_->setFrame(images.findFrame(formatString("player_mr_%d", player.rank - 1)));
  if (player.clanid > 0) {
    showClanEmblem(clanFlag_, player.clanflag);
    clanName_->setString(player.clanname);
  }
  // The index counts from 1 and the list from 0. The list has to be in index order for the
  // neighbours to be right.
  markOwnRow(*itemBg_, league().group.players, player.index - 1, player.uid);
  return true;
}

bool LeaguePlayerItem::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  MemberBinder binder(name, node);
  return bindPlayer(binder)
      .bind("ClanFlag", clanFlag_)
      .bind("RankFlag", rankFlag_)
      .bind("ClanName", clanName_)
      .bind("WinNum", winNum_)
      .bind("Stars", stars_)
      .bound();
}
