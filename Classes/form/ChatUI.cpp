/*
 * Runs the sliding chat panel, its message rows and the donation popup. A message becomes a
 * ChatItem on top of its page's scroll view, and the page's row map finds it again by message id
 * for a refresh or a removal. All troop requests share one popup: a row's donate button fills it
 * from the castle data that the row last fetched, and the items in it send to the uid in
 * requestHelpUserId. Loading a layout sets the bound members, so it has to come before any code
 * that uses them.
 */
#include "form/ChatUI.h"

#include <algorithm>
#include <cmath>

#include "GameWorld.h"
#include "engine/actions/Actions.h"
#include "form/FormHelpers.h"
#include "form/MainUI.h"
#include "helpers/DisplayHelpers.h"
#include "helpers/TextHelpers.h"
#include "kesh/data/Ids.h"
#include "kesh/net/ChatMgr.h"
#include "kesh/net/ClanMgr.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"

using namespace kesh;

namespace {

constexpr int kWorldPageTag = 0;
constexpr int kMaxMessageLength = 128;
constexpr float kMessageFontSize = 18;
constexpr float kSlideSeconds = 0.12f;
constexpr float kDragDistance = 10;
constexpr int kDonateColumns = 5;
constexpr float kDonatePopupX = 0.6f;  ///< Of the panel's width.
constexpr int kMessageKindCount = 4;
constexpr int kLinesInLayout = 3;
constexpr int kMaxCastleTroops = 5;

void menuInfoCallback(ChatUI*) {
  if (LogicInfo::getSingleton()->getMyClanBuildingLevel() > 0) GameWorld::current()->showClanUI();
}

}  // namespace

ChatUI* ChatUI::current() {
  const GameWorld* world = GameWorld::current();
  return world ? world->chatUI : nullptr;
}

bool ChatUI::init() {
  // The order matters: addDonateItems measures donateView_, which is bound only once the layout is
  // loaded.
  if (!addModalLayout("chat.ccbi") || !addDonateItems()) return false;
  // Closed is one panel width to the left and open is x = 0. The drag and slide use the same two
  // ends.
  body_->setPositionX(-viewSize().width);
  for (Page* page : {&world_, &clan_}) {
    page->box = addEditBox(*page->editBg, kMaxMessageLength);
    page->box->setFontSize(kMessageFontSize);
    page->box->setPlaceHolder(localText("chat_placeholder"));
    page->resize(0);
    page->view->setDelegate(this);
  }
  showPage(world_);
  startListening();
  return true;
}

bool ChatUI::addDonateItems() {
  const engine::Size area = donateView_->getContentSize();
  // The height is divided by the number of lines, kTroopKindCount / kDonateColumns. Ten kinds, for
  // example, would make two lines, each half as high as the area.
  const engine::Size slot{area.width / kDonateColumns, area.height * kDonateColumns / kTroopKindCount};
  for (int i = 0; i < kTroopKindCount; ++i) {
    DonateItem* item = DonateItem::create(kFirstTroopKind + i);
    if (!item) return false;
    const int column = i % kDonateColumns;
    const int line = i / kDonateColumns;
    item->setPosition(static_cast<float>(column) * slot.width,
                      area.height - static_cast<float>(line + 1) * slot.height);
    // The kind serves as the tag, by which refreshDonate finds the item again.
    donateView_->addChild(item, 0, kFirstTroopKind + i);
  }
  return true;
}

bool ChatUI::onNotify(int id, const void* data) {
  if (id == NOTIFY_CLAN_ID) {
    // An id of zero counts as a loss only while the manager still holds a clan id, so a player
    // without a clan sets nothing off.
    if (fromNotifyData(data) != 0) {
      showClanHeader();
    } else if (ClanMgr::getSingleton()->myClanId != 0) {
      onClanLost();
    }
  } else if (id == NOTIFY_DONATE_EXP) {
    LogicInfo::getSingleton()->addExp(fromNotifyData(data));
  }
  return true;
}

void ChatUI::joinClanChat() {
  showClanHeader();
  btnInfo_->setVisible(true);
}

void ChatUI::showClanHeader() {
  const Clan& clan = ClanMgr::getSingleton()->myClan;
  showClanEmblem(clanIcon_, clan.flag);
  clanIcon_->setVisible(true);
  clanName_->setString(clan.name);
  clanName_->setVisible(true);
}

// Clears the clan from the manager, the open windows and the base. The main display may be closed,
// hence the check on mainUI.
void ChatUI::onClanLost() {
  ClanMgr::getSingleton()->forgetMyClan();
  GameWorld& world = *GameWorld::current();
  world.hideClanUI();
  if (world.mainUI) world.mainUI->onSelect(false, nullptr);
  PlayerScene::getSingleton()->updateClan(0, 0, "");
}

// Tells a tap from a drag on the tab. A tap toggles the panel. A drag moves it with the finger,
// and on release it settles at the nearer end: with a width of 400, letting go at x = 250 opens it
// and at x = 150 closes it.
void ChatUI::menuOpenCallback(engine::ControlButton* tab, engine::ControlEvent event) {
  const engine::Point finger = tab->getLastTouchPoint();
  const float width = viewSize().width;
  switch (event) {
    case engine::TouchDown:
      touchDownPos_ = finger;
      isDragView_ = false;
      // The tab swallows this touch, which lies outside the list like any other.
      hideDonate();
      break;
    case engine::DragInside:
    case engine::DragOutside:
      // Once set, the flag holds until the release, so a finger that returns to its starting point
      // still ends a drag and doesn't toggle the panel.
      if (std::abs(finger.x - touchDownPos_.x) >= kDragDistance) isDragView_ = true;
      // The clamp keeps the body between -width and 0, however far the finger strays. At x = 250
      // of 400 the body stands at -150.
      if (isDragView_) body_->setPosition(std::clamp(finger.x, 0.0f, width) - width, 0);
      break;
    case engine::TouchUpInside:
    case engine::TouchUpOutside:
      // A release during a slide is ignored. The drag flag may then stay set, but the next
      // TouchDown clears it.
      if (body_->numberOfRunningActions() > 0) break;
      slide(isDragView_ ? finger.x >= width / 2 : !open_);
      isDragView_ = false;
      break;
  }
}

void ChatUI::slide(bool open) {
  // Set before the movement ends, so updateTime and the next tap already go by the new state.
  open_ = open;
  body_->runAction(engine::actions::moveTo(kSlideSeconds, {open ? 0 : -viewSize().width, 0}));
  setButtonFrame(btnOpen_, frameNamed(open ? "map_Clanbt_0_1" : "map_Clanbt_0_0"));
}

bool ChatUI::ccTouchBegan(engine::Touch* touch) {
  // Any touch beside the popup closes it, even one that also misses the chat view.
  if (!isTouchInside(touch, donatePopup_)) hideDonate();
  return isTouchInside(touch, chatView_);
}

void ChatUI::menuPageCallback(engine::ControlButton* tab) { showPage(tab->getTag() == kWorldPageTag ? world_ : clan_); }

// `page` must be world_ or clan_ itself and not a copy, because the pages are told apart by
// address and the pointer is kept. The tab of the page on show is disabled, so it can't be pressed
// again.
void ChatUI::showPage(const Page& page) {
  currentPage_ = &page;
  for (const Page* each : {&world_, &clan_}) {
    each->tab->setEnabled(each != &page);
    each->node->setVisible(each == &page);
  }
  // The popup belongs to a request on the clan page and must not stay over the world page.
  if (&page == &world_) hideDonate();
}

void ChatUI::menuSendWorldChat() {
  if (const auto message = world_.takeMessage()) {
    ChatMgr::getSingleton()->sendWorldChat(*message);
    chatTip_->setVisible(false);
  }
}

void ChatUI::menuSendClanChat() {
  if (const auto message = clan_.takeMessage()) ChatMgr::getSingleton()->sendClanChat(*message);
}

std::optional<ChatData> ChatUI::Page::takeMessage() const {
  if (box->getText().empty()) return std::nullopt;
  const UserInfo& player = LogicInfo::getSingleton()->myInfo;
  // The message is filled before the box is cleared below. The clan id goes into world messages
  // too.
  ChatData message{
      .uid = player.uid, .name = player.name, .clanId = ClanMgr::getSingleton()->myClanId, .text = box->getText()};
  box->setText("");
  return message;
}

void ChatUI::Page::refreshRow(int msgId) const {
  if (const auto row = rows.find(msgId); row != rows.end()) row->second->refresh();
}

void ChatUI::Page::resize(float height) const {
  const engine::Size window = view->getViewSize();
  view->setContentSize({window.width, height});
  // Lines up the top of the content with the top of the window. In a window of 300, a height of
  // 500 gives an offset of -200, and a height of 120 gives 180, so that a few rows hang from the
  // top instead of lying at the foot.
  view->setContentOffset({0, std::trunc(window.height - height)});
}

void ChatUI::addWorldChat(const ChatData& message) { addRow(world_, ChatMgr::getSingleton()->worldChat, message); }

void ChatUI::addClanChat(const ChatData& message) {
  if (ClanMgr::getSingleton()->myClanId != 0) addRow(clan_, ChatMgr::getSingleton()->clanChat, message);
}

void ChatUI::addRow(Page& page, std::map<int, ChatData>& known, const ChatData& message) {
  // Marks the manager's own record, as `message` may be a copy. This happens before the row is
  // made, so a message whose row fails still counts as shown. An unknown id is not added.
  if (const auto entry = known.find(message.msgId); entry != known.end()) entry->second.shown = true;
  ChatItem* row = ChatItem::create(this, message);
  if (!row) return;
  // The present content height is where the new row starts, since y grows upwards and the oldest
  // row lies at 0. With a height of 120 and a row of 75.5, the row goes to y = 120 and the content
  // becomes 195 high.
  const float top = page.view->getContentSize().height;
  row->setPosition(0, top);
  row->setTouchControlView(page.view);
  page.view->addChild(row);
  page.resize(std::trunc(top + row->getContentSize().height));
  page.rows[message.msgId] = row;
}

void ChatUI::deleteClanChat(const ChatData& message) {
  // Taking the entry out of the map first means that no pointer to the row is left there once the
  // view lets go of it. The handle keeps the pointer for the removal, and the restacking then
  // closes the gap.
  const auto row = clan_.rows.extract(message.msgId);
  if (!row) return;
  clan_.view->removeChild(row.mapped());
  refreshChatList();
}

void ChatUI::refreshChatList() {
  float top = 0;
  // The map runs by ascending id, so the lowest id gets y = 0. Rows of 80, 60 and 100 go to 0, 80
  // and 140, and the content is 240 high. The resize also scrolls back to the top.
  for (const auto& [id, row] : clan_.rows) {
    row->setPositionY(top);
    top += row->getContentSize().height;
  }
  clan_.resize(top);
}

void ChatUI::updateTime(float) {
  // Rows that can't be seen are skipped. Their ages catch up at the first call after they come
  // into view.
  if (!open_) return;
  for (const auto& [id, row] : currentPage_->rows) row->refreshAge();
}

void ChatUI::showDonate(const engine::Node& row, int requesterUid, const ClanTroopsData& castle) {
  // The row's y is relative to the content, so the scroll offset turns it into a place in the
  // window. A row of height 80 at y = 300 with an offset of -200 gives 60. A negative result
  // becomes 0, which keeps the popup from sinking below the panel.
  const float y = row.getPosition().y + clan_.view->getContentOffset().y - row.getContentSize().height / 2;
  donatePopup_->setPosition(kDonatePopupX * getContentSize().width, std::max(y, 0.0f));
  donatePopup_->setVisible(true);
  // The donate buttons read this when pressed, so it must change together with the castle on show.
  requestHelpUserId = requesterUid;
  refreshDonate(castle);
}

void ChatUI::refreshDonate(const ClanTroopsData& castle) {
  LogicInfo& state = *LogicInfo::getSingleton();
  state.refurbishFightSoldierInfo();
  for (int kind = kFirstTroopKind; kind < kFirstTroopKind + kTroopKindCount; ++kind) {
    DonateItem& item = *donateView_->getChildByTag<DonateItem>(kind);
    // The items are reused for each request, so the count starts from zero. A kind that the player
    // lacks keeps its former troop id, but its button is disabled.
    item.left = 0;
    for (const FightSoldierInfo& troops : state.fightSoldiers) {
      // The player's list holds troop ids, not kinds. Should two entries share a kind, the later
      // one would count.
      if (kindOf(troops.soldierId) != kind) continue;
      item.troop = troops.soldierId;
      item.left = troops.nums;
    }
    // Counts only what this player gave. If a castle holds three troops of this kind and two came
    // from the player, the result is 2.
    item.given = static_cast<int>(std::ranges::count_if(castle.soldiers, [&](const ClanSoldierInfo& soldier) {
      return soldier.giverUid == state.myInfo.uid && kindOf(soldier.soldierId) == kind;
    }));
    item.refresh();
  }
}

bool ChatUI::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  return MemberBinder(name, node)
      .bind("BtnPageWorld", world_.tab)
      .bind("WorldPage", world_.node)
      .bind("WorldChatView", world_.view)
      .bind("WorldEditBg", world_.editBg)
      .bind("BtnPageClan", clan_.tab)
      .bind("ClanPage", clan_.node)
      .bind("ClanChatView", clan_.view)
      .bind("ClanEditBg", clan_.editBg)
      .bind("Body", body_)
      .bind("ChatView", chatView_)
      .bind("ChatTip", chatTip_)
      .bind("ClanTip", clanTip_)
      .bind("ClanIcon", clanIcon_)
      .bind("ClanName", clanName_)
      .bind("BtnInfo", btnInfo_)
      .bind("BtnOpen", btnOpen_)
      .bind("DonatePopup", donatePopup_)
      .bind("DonateView", donateView_)
      .bound();
}

engine::ControlCallback ChatUI::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  return CallbackResolver(this, name)
      .on("menuOpenCallback", &ChatUI::menuOpenCallback)
      .on("menuPageCallback", &ChatUI::menuPageCallback)
      .on("menuSendWorldChat", &ChatUI::menuSendWorldChat)
      .on("menuSendClanChat", &ChatUI::menuSendClanChat)
      .on("menuCloseCallback", &ChatUI::hideDonate)
      .on("menuInfoCallback", menuInfoCallback)
      .resolved();
}

bool ChatItem::init(ChatUI* panel, const ChatData& message) {
  panel_ = panel;
  message_ = message;
  // The kind becomes part of the layout's file name, so a number outside 0 to 3 is treated as
  // plain text rather than asking for a layout such as clan_chat_item7.ccbi.
  if (message_.kind < 0 || message_.kind >= kMessageKindCount) message_.kind = CHAT_TEXT;
  engine::Node* root = addLayout(formatString("clan_chat_item%d.ccbi", message_.kind), panel->viewSize());
  if (!root) return false;

  // The empty label is measured to get the height of one line, so this must happen before the real
  // text goes in. A height of 0 skips the fitting, which divides by it.
  text_->setString("");
  const int lineHeight = static_cast<int>(text_->getContentSize().height);
  text_->setString(message_.text);
  if (message_.kind == CHAT_TEXT && lineHeight > 0) fitToText(*root, lineHeight);
  playerName_->setString(message_.name);
  refresh();
  return true;
}

/// The name and the text keep to the top of the row, the age and the separator to its foot.
void ChatItem::fitToText(engine::Node& root, int lineHeight) {
  // Take a line height of 20, with room for three lines in the layout. A text of 20 leaves 40
  // spare, and the row shrinks by 40. A text of 100 makes five lines and a spare of -40, so the
  // row grows by 40. A text of 60 changes nothing.
  const float textHeight = text_->getContentSize().height;
  const int lines = std::max(kLinesInLayout, static_cast<int>(textHeight / static_cast<float>(lineHeight)));
  const auto room = static_cast<float>(lines * lineHeight);
  // A row shrinks by what the text leaves empty, but grows by whole lines only.
  const float spare =
      textHeight < room ? std::trunc(room - textHeight) : static_cast<float>(lineHeight * (kLinesInLayout - lines));
  // The root sinks by `spare` below, so raising these two by the same amount leaves them where
  // they were in the row, while the name and the text move down with the root.
  chatTime_->setPositionY(chatTime_->getPosition().y + spare);
  splitLine_->setPositionY(splitLine_->getPosition().y + spare);
  root.setPositionY(root.getPosition().y - spare);
  setContentSize({root.getContentSize().width, root.getContentSize().height - spare});
}

void ChatItem::refreshAge() { chatTime_->setString(formatTimeAgo(message_.sendTime, false)); }

void ChatItem::refresh() {
  refreshAge();
  // Kept in the row because the donate button passes it to showDonate; the popup therefore opens
  // with the state of the last refresh.
  castle_ = ChatMgr::getSingleton()->getClanTroopsData(message_.uid);
  // The widgets used below are bound only in the layout of a troop request and are null in other
  // rows.
  if (message_.kind != CHAT_TROOP_REQUEST) return;
  houseSpace_->setString(formatString("%d/%d", castle_.usedSpace, castle_.capacity));
  // Measured against the background bar, so a full castle makes both bars equally wide. With 15 of
  // 20 places used, the bar has three quarters of the background's scale.
  spaceProg_->setScaleX(spaceProgBg_->getScaleX() * fractionOf(castle_.usedSpace, castle_.capacity));
  // Players can't answer their own request, and a castle takes no more than five troops.
  if (message_.uid == LogicInfo::getSingleton()->myInfo.uid || castle_.count >= kMaxCastleTroops) {
    btnDonate_->setVisible(false);
  }
}

void ChatItem::hideAnswers() {
  btnReject_->setVisible(false);
  btnAccept_->setVisible(false);
}

bool ChatItem::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  // The names after each in() belong to the layouts it lists, so those members stay null in rows
  // of another kind. Code that uses them has to check the kind first.
  return MemberBinder(name, node)
      .bind("PlayerName", playerName_)
      .bind("Message", text_)
      .bind("ChatTime", chatTime_)
      .bind("SplitLine", splitLine_)
      .in({"clan_chat_item2.ccbi"})
      .bind("HouseSpace", houseSpace_)
      .bind("SpaceProg", spaceProg_)
      .bind("SpaceProgBg", spaceProgBg_)
      .bind("BtnDonate", btnDonate_)
      .in({"clan_chat_item1.ccbi"})
      .bind("BtnReject", btnReject_)
      .bind("BtnAccept", btnAccept_)
      .in({"clan_chat_item3.ccbi"})
      .bind("BtnReplay", btnReplay_)
      // No layout of ours has these, and nothing reads them.
      .in({})
      .bind("RivalName", rivalName_)
      .bind("ClanName", clanName_)
      .bind("ClanIcon", clanIcon_)
      .bind("BattleStars", battleStars_)
      .bind("BattleProgress", battleProgress_)
      .bind("GainCup", gainCup_)
      .bind("MemberType", memberType_)
      .bound();
}

engine::ControlCallback ChatItem::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  return CallbackResolver(this, name)
      .on("menuDonateCallback", [](ChatItem* row) { row->panel_->showDonate(*row, row->message_.uid, row->castle_); })
      .on("menuRejectCallback", &ChatItem::hideAnswers)
      .on("menuAcceptCallback", &ChatItem::hideAnswers)
      .on("menuReplayCallback", [](ChatItem*) {})
      .resolved();
}

bool DonateItem::init(int troopKind) {
  if (!addLayout("donate_item.ccbi")) return false;
  troop = troopKind;
  setButtonFrame(btnDonate_, frameNamed(formatString("player1_%d", troopKind)));
  btnDonate_->setBackgroundFrame(engine::ControlState::Disabled, frameNamed(formatString("player1_%d_0", troopKind)));
  // Shows zero counts and disables the button until refreshDonate fills in real ones.
  refresh();
  return true;
}

void DonateItem::refresh() {
  donateLeft_->setString(intToString(left));
  donateNums_->setString(intToString(given));
  donateNums_->setVisible(given > 0);
  btnDonate_->setEnabled(left > 0);
}

void DonateItem::menuDonateCallback() {
  // More than a repeat of the disabled button: `troop` is a bare kind until refreshDonate has
  // found a troop of it, and only then is `left` above zero. The counts don't change here but at
  // the next refreshDonate.
  if (left > 0) ChatMgr::getSingleton()->sendHelpSoldier(ChatUI::requestHelpUserId, troop);
}

bool DonateItem::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  return MemberBinder(name, node)
      .bind("DonateNums", donateNums_)
      .bind("DonateLeft", donateLeft_)
      .bind("BtnDonate", btnDonate_)
      .bound();
}

engine::ControlCallback DonateItem::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  return CallbackResolver(this, name).on("menuDonateCallback", &DonateItem::menuDonateCallback).resolved();
}
