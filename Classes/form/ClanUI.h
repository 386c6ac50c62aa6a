#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "Utils/ui/CUINode.h"
#include "engine/scene/Label.h"
#include "engine/ui/EditBox.h"
#include "form/RankChange.h"
#include "kesh/net/ClanRecords.h"
#include "kesh/shell/StateListener.h"

class ClanEditUI;
class ClanInfoUI;
class RowTable;

namespace engine {
class TableView;
}

/// Of a row in a list of clans or members.
inline constexpr engine::Size kClanRowSize{960, 84};

/// The words for a kesh::ClanJoinType; empty for any other number.
std::string_view clanJoinTypeText(int joinType);

/// The clan window. A member gets the pages of the own clan and the search, anyone else the ranking, the founding and
/// the search; that is settled as it opens.
class ClanUI : public CUINode, public kesh::StateListener {
 public:
  /// The tags of the tabs.
  enum Page : int { kOwnClan, kRanking, kFounding, kSearch, kPageCount };

  static ClanUI* create() { return engine::create<ClanUI>(); }
  bool init() override;

  void refreshPage();
  engine::Node* currentPage() const { return pages_[page_]; }
  /// Makes it the viewed clan and shows it on the own clan's page, if the window has that.
  void showOwnClan(const kesh::Clan& clan);

  // Each overlay stands in for the current page while it is open.

  /// For the viewed clan.
  void showClanInfoUI();
  void hideClanInfoUI();
  void showClanEditUI();
  void hideClanEditUI();
  /// Closes the overlays.
  void menuBackCallback();

  bool onNotify(int id, const void* data) override;
  bool ccTouchBegan(engine::Touch*) override { return true; }
  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

  /// The clan that the window shows, or heard of last.
  kesh::Clan viewedClan;

 private:
  bool addPage(Page page, engine::Node* node);
  bool addOutsiderPages();
  bool addMemberPage();
  RowTable* addClanTable(engine::Node& host, const std::vector<kesh::Clan>& clans);
  void openClan(const kesh::Clan& clan);
  /// Search and the spinner show whether the clan manager waits for a list.
  void showWaiting();

  void menuPageCallback(engine::ControlButton* tab);
  void menuSearchCallback();

  std::array<engine::ControlButton*, kPageCount> tabs_{};
  engine::Layer* view_ = nullptr;
  engine::Layer* listView_ = nullptr;
  engine::Layer* searchListView_ = nullptr;
  engine::Layer* membersView_ = nullptr;
  engine::NineSliceSprite* fieldSearchNameBg_ = nullptr;
  engine::ControlButton* btnSearch_ = nullptr;
  engine::ControlButton* btnCreate_ = nullptr;
  engine::ControlButton* btnEdit_ = nullptr;
  engine::ControlButton* btnBack_ = nullptr;

  std::array<engine::Node*, kPageCount> pages_{};  ///< Null where the player does not get the page.
  int page_ = kOwnClan;
  RowTable* rankingTable_ = nullptr;
  RowTable* searchTable_ = nullptr;
  engine::EditBox* searchBox_ = nullptr;
  engine::Node* spinner_ = nullptr;
  ClanInfoUI* infoOverlay_ = nullptr;
  ClanEditUI* editOverlay_ = nullptr;
};

/// A clan's row in the ranking or among the results of a search.
class ClanItem : public CUINode {
 public:
  static ClanItem* create(const engine::TableView* table, const kesh::Clan& clan);
  using CUINode::init;
  bool init(engine::Size viewSize, const kesh::Clan& shown);

  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;

  kesh::Clan clan;

 private:
  engine::TrueTypeLabel* name_ = nullptr;
  engine::BitmapLabel* joinType_ = nullptr;
  engine::BitmapLabel* cup_ = nullptr;
  engine::BitmapLabel* members_ = nullptr;
  engine::Sprite* flag_ = nullptr;
};

/// A member's row on a clan's information page.
class ClanMemberItem : public CUINode {
 public:
  static ClanMemberItem* create(const engine::TableView* table, const kesh::ClanMember& member);
  using CUINode::init;
  bool init(engine::Size viewSize, const kesh::ClanMember& member);

  bool ccTouchBegan(engine::Touch* touch) override;
  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;

 private:
  engine::BitmapLabel* rankingId_ = nullptr;
  engine::BitmapLabel* level_ = nullptr;
  engine::TrueTypeLabel* name_ = nullptr;
  engine::BitmapLabel* cup_ = nullptr;
  engine::BitmapLabel* clanPower_ = nullptr;
  engine::BitmapLabel* troopsDonated_ = nullptr;
  engine::BitmapLabel* troopsReceived_ = nullptr;
  RankChange rankChange_;
};
