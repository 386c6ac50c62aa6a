#pragma once

#include <vector>

#include "Utils/ui/CUINode.h"
#include "engine/scene/Label.h"
#include "kesh/net/ClanRecords.h"

class ItemMenuUI;
class RowTable;

/// The information page of one clan, with its members. It asks the server for both as it is made, and relies on the
/// form that holds it to pass the answer on.
class ClanInfoUI : public CUINode {
 public:
  static ClanInfoUI* create(const kesh::Clan& clan) { return engine::create<ClanInfoUI>(clan); }
  using CUINode::init;
  bool init(const kesh::Clan& clan);

  /// Takes a newer record, and refreshes.
  void showClan(const kesh::Clan& clan);
  /// Draws the page again, with the members that the clan manager lists for this clan, if it lists any.
  void refreshInfo();

  // Both do nothing while the clan window is closed.
  void showClanEditUI();
  void hideClanEditUI();

  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

  engine::ControlButton* btnBack = nullptr;

 private:
  void refreshButtons();
  void refreshMembers();
  void openMenu(int position);
  void menuJoinCallback();

  engine::Sprite* clanIcon_ = nullptr;
  engine::TrueTypeLabel* clanName_ = nullptr;
  engine::TrueTypeLabel* clanDesc_ = nullptr;
  engine::BitmapLabel* clanCup_ = nullptr;
  engine::BitmapLabel* clanMembers_ = nullptr;
  engine::BitmapLabel* joinType_ = nullptr;
  engine::BitmapLabel* requiredTrophies_ = nullptr;
  engine::ControlButton* btnJoin_ = nullptr;
  engine::ControlButton* btnEdit_ = nullptr;
  engine::ControlButton* btnLeave_ = nullptr;
  engine::Layer* view_ = nullptr;

  kesh::Clan clan_;
  /// A copy, as the clan manager's list is emptied for each clan that is looked at.
  std::vector<kesh::ClanMember> members_;
  RowTable* table_ = nullptr;
  ItemMenuUI* menu_ = nullptr;
};
