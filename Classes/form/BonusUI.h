#pragma once

#include <string_view>

#include "Utils/ui/CUINode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

/// The ways to earn gems that are open to the player.
class BonusUI : public CUINode {
 public:
  static BonusUI* create() { return engine::create<BonusUI>(); }
  bool init() override;

  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

 private:
  void menuCloseCallback();
  /// Fills the list anew with the offers that are open; false when a row cannot be made.
  bool listOffers();
  /// Lists the offers again once the gift offer's time is up.
  void watchGiftOffer(float);

  engine::Layer* itemView_ = nullptr;
  bool listsGiftOffer_ = false;
};

/// One way to earn gems, with the button that leads there.
class BonusItem : public CUINode {
 public:
  /// `kind` is a BonusId.
  static BonusItem* create(int kind, engine::Size viewSize) { return engine::create<BonusItem>(kind, viewSize); }
  using CUINode::init;
  bool init(int kind, engine::Size viewSize);

  void refreshInfo();

  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

 private:
  void showRating();
  void showAdOffers();
  void showGiftOffer();
  void menuEarnCallback();

  int kind_ = 0;
  engine::Sprite* icon_ = nullptr;
  engine::Sprite* earnTypeIcon_ = nullptr;
  engine::BitmapLabel* name_ = nullptr;
  engine::BitmapLabel* desc_ = nullptr;
  engine::BitmapLabel* nums_ = nullptr;
  engine::BitmapLabel* gems_ = nullptr;
  engine::ControlButton* btnEarn_ = nullptr;
};
