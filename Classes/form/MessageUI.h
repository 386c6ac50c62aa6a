#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Utils/ui/CTextInputField.h"
#include "Utils/ui/CUINode.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSliceSprite.h"
#include "form/MessageKind.h"
#include "kesh/shell/ImgMgr.h"
#include "kesh/shell/StateListener.h"
#include "kesh/state/FightScoreInfo.h"

namespace kesh {
class Building;
}

/// The modal message box. It lies on the running scene above every form, and several may be open at once. Its kind
/// decides what it looks like (MessageUI.cpp) and what its buttons do (MessageUIActions.cpp).
class MessageUI : public CUINode, public kesh::StateListener, public CTextInputFieldDelegate {
 public:
  /// Opens a box of a MessageKind. An empty message leaves the text that the kind or its layout has. `action` is a
  /// MessagePendingAction. The result is null when the layout is missing.
  static MessageUI* show(int kind, std::string_view title, std::string_view message, int value, int action);
  static MessageUI* show(int kind, std::string_view title, std::string_view message, int action = 0) {
    return show(kind, title, message, 0, action);
  }

  static MessageUI* create() { return engine::create<MessageUI>(); }
  bool init() override;

  int kind() const { return kind_; }
  /// The defence that a MESSAGE_LOSE_SHIELD box would avenge.
  void setObject(const kesh::FightMsg& entry) { revengeEntry_ = entry; }

  /// Hides the open boxes, so that they take no touches in the shop that a box sends the player to for gems, and
  /// `comeBack` shows them again once it has closed: a payment that fell short can then be made again.
  static void stepAside();
  static void comeBack();

  void menuOKCallback();
  void menuGemCallback();
  void menuCloseCallback(engine::ControlButton* sender);

  void onEnter() override;
  void onExit() override;
  bool ccTouchBegan(engine::Touch* touch) override;
  bool onNotify(int id, const void* data) override;
  void textInputFieldTextChanged(CTextInputField* field, const std::string& text) override;
  void textInputFieldReturn(CTextInputField*) override {}
  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

 private:
  /// What has to be typed to change the account.
  static constexpr std::string_view kConfirmation = "CONFIRM";

  /// A builder's job, which may end while the box is open and take its building along.
  class Job {
   public:
    Job() = default;
    explicit Job(const kesh::Building* building);

    /// Null unless the building is still in the scene and at the same work.
    kesh::Building* runningAt() const;

   private:
    const kesh::Building* building_ = nullptr;
    int buildingId_ = 0;
  };

  static void onOpenBoxesChanged();

  void reload();
  void fillIn(std::string_view title, std::string_view message);
  void refreshMsg();
  void offerMissingResource(std::string_view titleKey, std::string_view messageKey);
  void showGemPrice(int gems);
  void addInputField(std::string_view text);
  /// Empty for a box whose layout has no field.
  std::string typedText() const { return inputField_ ? inputField_->getText() : std::string(); }
  void scheduleUpdate(float seconds);
  void close() { removeFromParent(); }

  void confirm();
  void confirmShieldLoss();
  void confirmAccountChange();
  void payForGold();
  void payForOil();
  void payForWorker();
  void payForFinish();
  void payForHero();
  void payForLives();
  void redoOn(kesh::Building& building) const;

  /// From the bottom one up.
  static inline std::vector<MessageUI*> openBoxes_;

  int kind_ = MESSAGE_NOTICE;
  int value_ = 0;
  // The game state records these of the latest box only, and another may have opened above this one.
  int action_ = PENDING_NONE;
  int gemPrice_ = 0;
  bool steppedAside_ = false;
  Job job_;
  std::optional<kesh::FightMsg> revengeEntry_;

  engine::Node* root_ = nullptr;
  Animations animations_;
  kesh::SheetHold raiderSheet_;
  engine::BitmapLabel* title_ = nullptr;
  engine::TrueTypeLabel* message_ = nullptr;
  engine::ControlButton* btnOK_ = nullptr;
  engine::ControlButton* btnCancel_ = nullptr;
  engine::ControlButton* btnClose_ = nullptr;
  engine::ControlButton* btnGem_ = nullptr;
  engine::BitmapLabel* gem_ = nullptr;
  engine::NineSliceSprite* inputBg_ = nullptr;
  CTextInputField* inputField_ = nullptr;
  engine::BitmapLabel* playerLevel_ = nullptr;
  engine::TrueTypeLabel* playerName_ = nullptr;
  engine::BitmapLabel* time_ = nullptr;
};
