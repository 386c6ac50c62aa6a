#pragma once

#include <array>
#include <string>

#include "Utils/ui/CUINode.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSliceSprite.h"
#include "form/RankChange.h"
#include "kesh/net/ClanRecords.h"
#include "kesh/shell/StateListener.h"
#include "kesh/state/LeagueMgr.h"
#include "kesh/state/Records.h"

class ItemMenuUI;
class RowTable;

/// The rankings of the player's league group, of the clans and of all players. Only the last has a tab on show.
class RankingUI : public CUINode, public kesh::StateListener {
 public:
  /// The tags of the tabs.
  enum Page { kLeague, kClans, kPlayers, kPages };

  static RankingUI* create() { return engine::create<RankingUI>(); }
  bool init() override;

  // Each overlay stands in for the page while it is open.

  void showLeagueInfoUI();
  void hideLeagueInfoUI() { closeOverlay(leagueOverlay_); }
  void showClanInfoUI(const kesh::Clan& clan);
  void hideClanInfoUI() { closeOverlay(clanOverlay_); }
  /// Has no effect: the league's page is built anew when its group arrives.
  void refreshLeagueInfo() {}
  /// Closes whatever lies over the page.
  void menuBackCallback();

  bool onNotify(int id, const void* data) override;
  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

 private:
  void addPageNode();
  void addTable();
  /// Marks the page's tab, and asks the server for a list that has not come yet.
  void refreshPage();
  void showSpinner(bool shown);

  int countRows() const;
  CUINode* makeRow(RowTable& table, int position) const;
  void onRowTouched(CUINode& row, int position);

  engine::Node* openOverlay(engine::Node* overlay);
  void closeOverlay(engine::Node*& overlay);
  void menuPageCallback(engine::ControlButton* sender);

  int pageIndex_ = kPlayers;

  std::array<engine::ControlButton*, kPages> btnPage_{};
  engine::Node* spinner_ = nullptr;
  engine::Node* leagueOverlay_ = nullptr;
  engine::Node* clanOverlay_ = nullptr;
  // These go with the page, and a page may lack any of them.
  engine::Node* pageNode_ = nullptr;
  engine::Layer* rankingView_ = nullptr;
  engine::BitmapLabel* timeCount_ = nullptr;
  RowTable* table_ = nullptr;
  ItemMenuUI* menu_ = nullptr;
};

/// What the rows of both player rankings have.
class RankingItem : public CUINode {
 public:
  int userId() const { return userId_; }
  const std::string& userName() const { return playerName_->getString(); }

 protected:
  void showPlayer(int uid, const std::string& name, int level, int rank);
  MemberBinder& bindPlayer(MemberBinder& binder);

  engine::NineSliceSprite* itemBg_ = nullptr;

 private:
  int userId_ = 0;
  engine::BitmapLabel* rankingId_ = nullptr;
  engine::TrueTypeLabel* playerName_ = nullptr;
  engine::BitmapLabel* playerLevel_ = nullptr;
};

/// A row of the trophy ranking.
class PlayerItem : public RankingItem {
 public:
  static PlayerItem* create(const kesh::RankUserInfo& player, engine::Size parentSize) {
    return engine::create<PlayerItem>(player, parentSize);
  }
  using CUINode::init;
  bool init(const kesh::RankUserInfo& player, engine::Size parentSize);

  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;

 private:
  engine::BitmapLabel* playerCup_ = nullptr;
  engine::BitmapLabel* detaiLabel_ = nullptr;
  engine::ControlButton* btnLookup_ = nullptr;
  RankChange rankChange_;
};

/// A row of the league group.
class LeaguePlayerItem : public RankingItem {
 public:
  static LeaguePlayerItem* create(const LeagueMgr::PlayerInfo& player, engine::Size parentSize) {
    return engine::create<LeaguePlayerItem>(player, parentSize);
  }
  using CUINode::init;
  bool init(const LeagueMgr::PlayerInfo& player, engine::Size parentSize);

  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;

 private:
  engine::Sprite* clanFlag_ = nullptr;
  engine::Sprite* rankFlag_ = nullptr;
  engine::TrueTypeLabel* clanName_ = nullptr;
  engine::BitmapLabel* winNum_ = nullptr;
  engine::BitmapLabel* stars_ = nullptr;
};
