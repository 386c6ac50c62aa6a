#pragma once

#include <string_view>

#include "Utils/ui/CUINode.h"
#include "engine/scene/ProgressTimer.h"
#include "form/ContextRow.h"
#include "form/MoneyCounter.h"
#include "form/StatusPanel.h"
#include "kesh/shell/Listeners.h"
#include "kesh/shell/StateListener.h"

/// The display of the own base: the player's standing and money, the buttons that open the other forms, and the row of
/// actions for the selected building or hero. It takes no touches of its own.
class MainUI : public CUINode, public kesh::SelectBuildingListener, public kesh::StateListener {
 public:
  /// The one that is open; null under a cover, in a battle, on a visit and outside the game scene.
  static MainUI* current();
  static MainUI* create() { return engine::create<MainUI>(); }
  ~MainUI() override;
  bool init() override;

  void refreshInfo();
  std::string getProtectTimeStr();

  // Each recounts the badge of one button.
  void countShopNums();
  void countAchievementNums();
  /// Shows on the Mail button the new raids, until the mail form is opened, and the mails that have come since the last
  /// login and have not been on show in the mail form.
  void countMailNums();

  void onSelect(bool selected, kesh::Building* building) override;
  /// Does nothing during the tutorial.
  void onSelectHero(bool selected);
  const ContextRow& contextRow() const { return row_; }

  bool onNotify(int id, const void* data) override;
  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

  // What the tutorial hides, guards or points at.
  engine::Node* infoNode = nullptr;
  engine::ControlButton* btnAchievement = nullptr;
  engine::ControlButton* btnAddGems = nullptr;
  engine::ControlButton* btnAddShield = nullptr;
  engine::ControlButton* btnAddWorker = nullptr;
  engine::ControlButton* btnAttack = nullptr;
  engine::ControlButton* btnClanWindow = nullptr;
  engine::ControlButton* btnFinish = nullptr;
  engine::ControlButton* btnFreeBonus = nullptr;
  engine::ControlButton* btnHero = nullptr;
  engine::ControlButton* btnMail = nullptr;
  engine::ControlButton* btnRanking = nullptr;
  engine::ControlButton* btnSetting = nullptr;
  engine::ControlButton* btnShop = nullptr;
  engine::ControlButton* btnSpin = nullptr;
  engine::ControlButton* btnTroops = nullptr;
  engine::ControlButton* btnUpgrade = nullptr;

 private:
  // Each layout of the display binds its own members. The display takes a layout only with all of them: it reads them
  // without a check, and a button that is not bound is neither hidden nor guarded by the tutorial.
  MemberBinder& bindDisplay(MemberBinder& binder);
  MemberBinder& bindContextButtons(MemberBinder& binder);
  void initInfo();
  void updateMoney(float seconds);
  /// Called with time gone by, it is the shield's clock.
  void setProtectTimeStr(float seconds);
  void reportRaids();
  /// The tutorial follows the buildings by itself.
  void guide() {}

  // MainUISelection.cpp
  struct Offer;
  Offer offerFor(const kesh::Building& building) const;
  void showPrices(const kesh::Building& building) const;
  void onRefurbishBuildingBtn();
  static void playerEffect(int kind);
  engine::ControlCallback resolveContextCallback(std::string_view name);
  void onSelectRow();

  StatusPanel status_;
  MoneyCounter goldCounter_;
  MoneyCounter elixirCounter_;
  MoneyCounter gemCounter_;
  ContextRow row_;

  engine::BitmapLabel* playerExp_ = nullptr;
  engine::BitmapLabel* workerNums_ = nullptr;
  engine::BitmapLabel* shieldTime_ = nullptr;
  engine::Sprite* iconGold_ = nullptr;
  engine::Sprite* iconElixir_ = nullptr;
  engine::Sprite* iconGem_ = nullptr;
  engine::Sprite* expProgressSprite_ = nullptr;
  engine::ProgressTimer* expRing_ = nullptr;

  engine::ControlButton* btnInfo_ = nullptr;
  engine::ControlButton* btnCancel_ = nullptr;
  engine::ControlButton* btnResearch_ = nullptr;
  engine::ControlButton* btnRemoveByGold_ = nullptr;
  engine::ControlButton* btnRow_ = nullptr;
  engine::ControlButton* btnRotate_ = nullptr;
  engine::ControlButton* btnTrain_ = nullptr;
  engine::ControlButton* btnHeal_ = nullptr;

  /// Members that a layout may name, and that the display leaves as they are.
  struct {
    engine::Sprite* iconLevel;
    engine::BitmapLabel *heroLevel, *heroHPTime, *heroExp;
    engine::NineSliceSprite *heroHpProgress, *heroExpProgress;
    engine::ControlButton *btnAddHeroHP, *btnRemoveByElixir, *btnClan, *btnHelpClan;
  } idle_{};
};
