#pragma once

#include "Utils/ui/CUINode.h"
#include "engine/scene/Label.h"
#include "engine/ui/EditBox.h"

class CTextInputField;

/// Founds a clan, or edits the own one when the player has one as the form is made.
class ClanEditUI : public CUINode {
 public:
  static ClanEditUI* create() { return engine::create<ClanEditUI>(); }
  bool init() override;

  // The emblems take the place of the form while one is chosen.
  void showIconListUI();
  void hideIconListUI();

  /// Pays for the clan and closes the clan window, or offers to buy the gold that is missing.
  void menuCreateCallback();

  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

 private:
  void addTextFields();
  void takeOwnClan();
  void setJoinType(int joinType);
  void setMinTrophies(int trophies);
  void setEmblem(int emblem);
  /// One step up (1) or down (-1); past either end the value starts from the other.
  void stepJoinType(int direction);
  void stepMinTrophies(int direction);
  /// Tells the player when the name is too short.
  bool checkName() const;

  void menuIconCallback(engine::ControlButton* sender);
  void menuEditCallback();
  void menuBackCallback();

  engine::Sprite* clanIcon_ = nullptr;
  engine::BitmapLabel* joinTypeLabel_ = nullptr;
  engine::BitmapLabel* requiredTrophies_ = nullptr;
  engine::NineSliceSprite* fieldNameBg_ = nullptr;
  engine::NineSliceSprite* fieldDescBg_ = nullptr;
  engine::ControlButton* btnBack_ = nullptr;
  engine::ControlButton* btnCreate_ = nullptr;
  engine::ControlButton* btnEdit_ = nullptr;

  engine::Node* body_ = nullptr;
  engine::Node* iconList_ = nullptr;
  engine::EditBox* nameBox_ = nullptr;
  CTextInputField* descriptionField_ = nullptr;
  int joinType_ = 0;
  int emblem_ = 0;
  int minTrophies_ = 0;
};
