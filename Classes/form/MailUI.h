#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "Utils/ui/CUINode.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/ui/ScrollView.h"
#include "kesh/shell/StateListener.h"
#include "kesh/state/FightScoreInfo.h"

class ItemMenuUI;
class RowTable;

/// The mailbox: a page each for raids suffered, raids made and letters.
class MailUI : public CUINode, public kesh::StateListener {
 public:
  /// The tags of the tabs.
  enum Page { kDefenses, kAttacks, kMails, kPages };

  static MailUI* create() { return engine::create<MailUI>(); }
  bool init() override;

  void refreshPage();
  /// Whether a button of a row was touched where the list shows it, and not where it is clipped.
  bool wasTouchedInList(const engine::ControlButton& button) const;
  /// Puts the list back where it stood when the last touch began.
  void pinList();

  bool onNotify(int id, const void* data) override;
  bool ccTouchBegan(engine::Touch*) override;
  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

  /// The form opens on the page that was chosen last.
  static inline int m_pageIndex = kDefenses;
  /// The parent size of the rows' layouts.
  static inline engine::Size mailViewSize;

 private:
  int countRows() const;
  CUINode* makeRow(int position) const;
  void onRowTouched(CUINode& row, int position);
  /// Asks for the shown log when it is empty or out of date, and waits for it. `opening` is for the form's first page.
  void fetchPageIfDue(bool opening);
  void menuPageCallback(engine::ControlButton* sender);

  std::vector<kesh::FightMsg> entries_;
  engine::Point offsetAtTouch_;

  std::array<engine::ControlButton*, kPages> btnPage_{};
  engine::Layer* mailView_ = nullptr;
  RowTable* table_ = nullptr;
  engine::Node* spinner_ = nullptr;
  ItemMenuUI* menu_ = nullptr;
};

/// One battle of the log that the mailbox shows.
class BattleLogItem : public CUINode, private engine::ScrollViewDelegate {
 public:
  static BattleLogItem* create(const kesh::FightMsg& entry) { return engine::create<BattleLogItem>(entry); }
  ~BattleLogItem() override;
  using CUINode::init;
  bool init(const kesh::FightMsg& entry);

  const kesh::FightUserInfo& rival() const { return defended_ ? entry_.score.attacker : entry_.score.defender; }
  /// Whether the last touch dragged the troops sideways.
  bool wasSwiped() const { return swiped_; }

  bool ccTouchBegan(engine::Touch*) override;
  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

 private:
  void refresh();
  void showTroops();
  void showResult(bool won);
  void scrollViewDidScroll(engine::ScrollView* strip) override;
  void menuReplayCallback(engine::ControlButton* sender);
  void menuRevengeCallback(engine::ControlButton* sender);

  kesh::FightMsg entry_;
  bool defended_ = false;
  bool swiped_ = false;
  float stripXAtTouch_ = 0;

  engine::BitmapLabel* battleTime_ = nullptr;
  engine::TrueTypeLabel* playerName_ = nullptr;
  engine::BitmapLabel* playerCup_ = nullptr;
  engine::BitmapLabel* gainGold_ = nullptr;
  engine::BitmapLabel* gainElixir_ = nullptr;
  engine::BitmapLabel* gainCup_ = nullptr;
  engine::BitmapLabel* battleProgress_ = nullptr;
  engine::BitmapLabel* battleResult_ = nullptr;
  engine::BitmapLabel* notReplay_ = nullptr;
  engine::BitmapLabel* notRevenge_ = nullptr;
  engine::Node* stars_ = nullptr;
  engine::RefPtr<engine::ScrollView> troopsView_;
  engine::NineSliceSprite* battleResultBg_ = nullptr;
  engine::NineSliceSprite* logBg_ = nullptr;
  engine::ControlButton* btnReplay_ = nullptr;
  engine::ControlButton* btnRevenge_ = nullptr;
  engine::ControlButton* btnLookup_ = nullptr;
};

/// One mail, with the rewards that have not been collected.
class MailItem : public CUINode {
 public:
  /// `index` is the mail's place in LogicInfo::mails.
  static MailItem* create(int index) { return engine::create<MailItem>(index); }
  using CUINode::init;
  bool init(int index);

  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

 private:
  void refresh();
  void menuGetAwardsCallback(engine::ControlButton* sender);

  std::size_t index_ = 0;

  engine::TrueTypeLabel* fromName_ = nullptr;
  engine::BitmapLabel* title_ = nullptr;
  engine::BitmapLabel* message_ = nullptr;
  engine::BitmapLabel* time_ = nullptr;
  std::array<engine::Sprite*, 3> earnAwads_{};
  engine::ControlButton* btnGetAwards_ = nullptr;
};
