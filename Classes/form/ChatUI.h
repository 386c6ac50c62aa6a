#pragma once

#include <map>
#include <optional>

#include "Utils/ui/CUINode.h"
#include "engine/scene/Label.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ScrollView.h"
#include "kesh/net/ClanRecords.h"
#include "kesh/shell/StateListener.h"

class ChatItem;
class DonateItem;

/// The panel that slides out from the left edge of the base, with a page each for world and clan talk and a list of
/// troops to donate. The chat manager neither sends nor delivers, so in play both pages stay empty.
class ChatUI : public CUINode, public kesh::StateListener, private engine::ScrollViewDelegate {
 public:
  static ChatUI* create() { return engine::create<ChatUI>(); }
  /// Null while the main display is closed.
  static ChatUI* current();
  bool init() override;

  /// Fills and shows the clan header.
  void joinClanChat();
  /// Has no effect: the rows and the header outlast the membership.
  void clearClanChat() {}

  // A new row goes on top. Updating or deleting a message that has no row does nothing.

  void addWorldChat(const kesh::ChatData& message);
  /// Does nothing without a clan.
  void addClanChat(const kesh::ChatData& message);
  void updateWorldChat(const kesh::ChatData& message) { world_.refreshRow(message.msgId); }
  void updateClanChat(const kesh::ChatData& message) { clan_.refreshRow(message.msgId); }
  void deleteClanChat(const kesh::ChatData& message);
  /// Stacks the clan's rows again, the highest message id on top.
  void refreshChatList();
  /// Renews the ages on the page that shows, while the panel is open.
  void updateTime(float elapsedSeconds);

  /// Opens the donation list beside a troop request.
  void showDonate(const engine::Node& row, int requesterUid, const kesh::ClanTroopsData& castle);
  /// Counts, for each kind, the troops that the player has and has given to this castle.
  void refreshDonate(const kesh::ClanTroopsData& castle);

  engine::Size viewSize() const { return chatView_->getContentSize(); }

  bool onNotify(int id, const void* data) override;
  bool ccTouchBegan(engine::Touch* touch) override;
  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

  /// Whose request the donation list shows; -1 before the first.
  static inline int requestHelpUserId = -1;

 private:
  struct Page {
    void refreshRow(int msgId) const;
    /// Sets the height of all rows together, and scrolls to the top.
    void resize(float height) const;
    /// The player's message, unless the box is empty. The box is left empty.
    std::optional<kesh::ChatData> takeMessage() const;

    engine::ControlButton* tab = nullptr;
    engine::Node* node = nullptr;
    engine::ScrollView* view = nullptr;
    engine::NineSliceSprite* editBg = nullptr;
    engine::EditBox* box = nullptr;
    std::map<int, ChatItem*> rows;  ///< By message id; the view owns them.
  };

  bool addDonateItems();
  void addRow(Page& page, std::map<int, kesh::ChatData>& known, const kesh::ChatData& message);
  void showPage(const Page& page);
  void showClanHeader();
  void onClanLost();
  void slide(bool open);
  void hideDonate() { donatePopup_->setVisible(false); }
  void scrollViewDidScroll(engine::ScrollView*) override { hideDonate(); }

  void menuOpenCallback(engine::ControlButton* tab, engine::ControlEvent event);
  void menuPageCallback(engine::ControlButton* tab);
  void menuSendWorldChat();
  void menuSendClanChat();

  Page world_;
  Page clan_;
  engine::Node* body_ = nullptr;  ///< What slides.
  engine::Layer* chatView_ = nullptr;
  engine::Node* chatTip_ = nullptr;
  engine::Sprite* clanTip_ = nullptr;
  engine::Sprite* clanIcon_ = nullptr;
  engine::TrueTypeLabel* clanName_ = nullptr;
  engine::ControlButton* btnInfo_ = nullptr;
  engine::ControlButton* btnOpen_ = nullptr;
  engine::Node* donatePopup_ = nullptr;
  engine::Layer* donateView_ = nullptr;

  const Page* currentPage_ = &world_;
  bool open_ = false;
  engine::Point touchDownPos_;
  bool isDragView_ = false;
};

/// One message of the chat. Its kind picks the layout.
class ChatItem : public CUINode {
 public:
  static ChatItem* create(ChatUI* panel, const kesh::ChatData& message) {
    return engine::create<ChatItem>(panel, message);
  }
  using CUINode::init;
  bool init(ChatUI* panel, const kesh::ChatData& message);

  /// Renews the age, and for a troop request the state of the sender's castle.
  void refresh();
  void refreshAge();

  bool ccTouchBegan(engine::Touch*) override { return false; }
  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

 private:
  void fitToText(engine::Node& root, int lineHeight);
  void hideAnswers();

  engine::TrueTypeLabel* playerName_ = nullptr;
  engine::TrueTypeLabel* text_ = nullptr;
  engine::BitmapLabel* chatTime_ = nullptr;
  engine::Sprite* splitLine_ = nullptr;
  engine::BitmapLabel* houseSpace_ = nullptr;
  engine::Sprite* spaceProg_ = nullptr;
  engine::Sprite* spaceProgBg_ = nullptr;
  engine::ControlButton* btnDonate_ = nullptr;
  engine::ControlButton* btnReject_ = nullptr;
  engine::ControlButton* btnAccept_ = nullptr;

  // A layout may have these, but a message holds nothing to fill them with.
  engine::TrueTypeLabel* rivalName_ = nullptr;
  engine::TrueTypeLabel* clanName_ = nullptr;
  engine::Sprite* clanIcon_ = nullptr;
  engine::Node* battleStars_ = nullptr;
  engine::BitmapLabel* battleProgress_ = nullptr;
  engine::BitmapLabel* gainCup_ = nullptr;
  engine::BitmapLabel* memberType_ = nullptr;
  engine::ControlButton* btnReplay_ = nullptr;

  ChatUI* panel_ = nullptr;
  kesh::ChatData message_;
  kesh::ClanTroopsData castle_;
};

/// One troop kind in the donation list.
class DonateItem : public CUINode {
 public:
  static DonateItem* create(int troopKind) { return engine::create<DonateItem>(troopKind); }
  using CUINode::init;
  bool init(int troopKind);

  void refresh();

  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

  int troop = 0;  ///< The kind at first; the player's troop id of that kind once the list was filled.
  int left = 0;
  int given = 0;  ///< To the request on show.

 private:
  void menuDonateCallback();

  engine::BitmapLabel* donateNums_ = nullptr;
  engine::BitmapLabel* donateLeft_ = nullptr;
  engine::ControlButton* btnDonate_ = nullptr;
};
