/*
 * Opens and runs the game's message boxes, from plain notices to gem offers, typed confirmations
 * and the login countdown. A box is made by show, which loads the layout for its kind, writes its
 * texts and adds it to the running scene. From there onEnter and onExit keep openBoxes_, where the
 * last one in is the top box, and each change gives the touches to that box and hides or shows the
 * tutorial. The kind picks the layout and the layout decides which members are bound, so layoutOf,
 * fillIn and the member binder must agree.
 */
#include "form/MessageUI.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "GameLayer.h"
#include "GameWorld.h"
#include "engine/app/Director.h"
#include "engine/core/Log.h"
#include "form/GuideUI.h"
#include "helpers/TextHelpers.h"
#include "kesh/net/HttpClient.h"
#include "kesh/shell/GuideMgr.h"
#include "kesh/shell/ImgMgr.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"

using kesh::GuideMgr;
using kesh::LogicInfo;

namespace {

constexpr int kBoxZ = 20;
/// Far beyond any id that a form takes, so the box and its buttons come before every form, even one that opens while
/// the box is up, and before the tutorial's touch filter.
constexpr int kBoxTouchPriorityId = 999;
constexpr const char* kRaiderSheet = "ui_attacked_npc";

// Their layout must have both buttons, as message_box_0.ccbi does: reload hides Cancel and centres
// OK.
constexpr MessageKind kOneButtonKinds[] = {
    MESSAGE_SYNC_ERROR,     MESSAGE_DISCONNECTED,    MESSAGE_ALERT_3,    MESSAGE_ALERT_4,
    MESSAGE_BUY_GEM_FAILED, MESSAGE_BUY_OK,          MESSAGE_NO_SOLDIER, MESSAGE_RATE_REWARD,
    MESSAGE_LEAVE_REPLAY,   MESSAGE_CLAN_NAME_ERROR, MESSAGE_TIMES_OUT,  MESSAGE_NO_PVE_LIFE,
};

/// Kinds that have a text of their own, whatever the opener passed.
constexpr std::pair<MessageKind, const char*> kOwnMessages[] = {
    {MESSAGE_NO_GEM, "msg_nogem"},       {MESSAGE_NO_WORKER, "msg_noworker"}, {MESSAGE_QUIT, "msg_quit"},
    {MESSAGE_CANCEL_BUILD, "msg_break"}, {MESSAGE_FINISH_NOW, "msg_speed"},   {MESSAGE_END_BATTLE, "msg_end_battle"},
};

// Takes an int because the kind may be the id of a server message; whatever is not listed falls to
// message_box_0.ccbi.
const char* layoutOf(int kind) {
  switch (kind) {
    case MESSAGE_NO_WORKER:
    case MESSAGE_NO_GOLD:
    case MESSAGE_NO_OIL:
    case MESSAGE_FINISH_NOW:
    case MESSAGE_REFILL_HERO:
    case MESSAGE_CHANGE_GLYPH:
    case MESSAGE_REFILL_PVE_LIFE:
      return "message_box_1.ccbi";
    case MESSAGE_ACCOUNT_CONFIRM:
      return "message_box_2.ccbi";
    case MESSAGE_REQUEST_TROOPS:
      return "message_box_3.ccbi";
    case MESSAGE_GET_GEM:
      return "message_box_4.ccbi";
    case MESSAGE_ORDER_CONFIRM:
      return "message_box_5.ccbi";
    case MESSAGE_UNDER_ATTACK:
      return "message_beattack.ccbi";
    default:
      return "message_box_0.ccbi";
  }
}

// Which members a layout has depends on the kind, so a missing one is reported where the kind needs it, at the
// caller's place, and the box goes on without it.

template <class Member>
Member* needed(Member* member, const char* file = __builtin_FILE(), const char* function = __builtin_FUNCTION(),
               int line = __builtin_LINE()) {
  if (!member) engine::logAssertion(file, function, line);
  return member;
}

void write(engine::TextNode* label, std::string_view text, const char* file = __builtin_FILE(),
           const char* function = __builtin_FUNCTION(), int line = __builtin_LINE()) {
  // Hands on the place that write was called from; otherwise the log would name this line for each
  // missing label.
  if (needed(label, file, function, line)) label->setString(text);
}

void setTutorialVisible(bool visible) {
  if (const GameWorld* world = GameWorld::current(); world && world->guideUI) world->guideUI->setVisible(visible);
  if (engine::Node* arrow = GuideMgr::getSingleton()->arrow) arrow->setVisible(visible);
}

}  // namespace

MessageUI* MessageUI::show(int kind, std::string_view title, std::string_view message, int value, int action) {
  MessageUI* box = create();
  box->kind_ = kind;
  box->value_ = value;
  box->action_ = action;
  box->reload();
  // A box that never shows must not leave a mark that no exit clears, or the back key would stay dead.
  if (!box->root_) return nullptr;

  LogicInfo& state = *LogicInfo::getSingleton();
  state.msgKind = kind;
  state.msgAction = action;
  if (kind == MESSAGE_SYNC_ERROR) state.restartBoxOpen = true;
  if (kind == MESSAGE_QUIT) state.quitBoxOpen = true;

  box->fillIn(title, message);
  // Runs after fillIn so that a kind's own message replaces the one the opener passed.
  box->refreshMsg();
  box->startListening();
  if (engine::Scene* scene = engine::director().getRunningScene()) scene->addChild(box, kBoxZ);
  return box;
}

bool MessageUI::init() {
  setContentSize(engine::director().getWinSize());
  setTargetTouch(true);
  return true;
}

/// Replaces the layout by a fresh one of the box's kind.
void MessageUI::reload() {
  removeChild(root_);
  // These point into the layout just removed, and the new one binds only those it has. The rest
  // stay null, which onOpenBoxesChanged relies on.
  btnOK_ = btnCancel_ = btnGem_ = btnClose_ = nullptr;
  if (kind_ == MESSAGE_UNDER_ATTACK) raiderSheet_ = kesh::SheetHold({kRaiderSheet});
  root_ = loadLayout(layoutOf(kind_), &animations_);
  addChild(root_);

  if (root_ && std::ranges::find(kOneButtonKinds, kind_) != std::end(kOneButtonKinds)) {
    if (needed(btnCancel_)) btnCancel_->setVisible(false);
    // In a layout 400 wide, OK moves to 200, the middle.
    if (needed(btnOK_)) btnOK_->setPositionX(root_->getContentSize().width / 2);
  }
}

void MessageUI::fillIn(std::string_view title, std::string_view message) {
  const LogicInfo& state = *LogicInfo::getSingleton();
  write(title_, title);
  // An empty message leaves the text that the layout came with, while the title is always
  // overwritten.
  if (!message.empty()) write(message_, message);

  switch (kind_) {
    case MESSAGE_NO_GOLD:
      return offerMissingResource("msg_nogold_title", "msg_nogold_message");
    case MESSAGE_NO_OIL:
      return offerMissingResource("msg_nooil_title", "msg_nooil_message");
    case MESSAGE_NO_WORKER: {
      int gems = 0;
      job_ = Job(state.countFastBuildingGem(gems));
      return showGemPrice(gems);
    }
    case MESSAGE_FINISH_NOW:
      job_ = Job(kesh::PlayerScene::getSingleton()->curBuilding);
      return write(gem_, intToString(state.countCurBuildingGem()));
    case MESSAGE_REFILL_HERO:
    case MESSAGE_CHANGE_GLYPH:
    case MESSAGE_REFILL_PVE_LIFE:
    case MESSAGE_GET_GEM:
      return write(gem_, intToString(value_));
    case MESSAGE_ORDER_CONFIRM:
      return animations_->runTimeline("message_waiting");
    case MESSAGE_REQUEST_TROOPS:
      return addInputField(localText("request_troops_message"));
    case MESSAGE_ACCOUNT_CONFIRM:
      addInputField({});
      // Stays off until textInputFieldTextChanged sees the exact confirmation text.
      if (needed(btnOK_)) btnOK_->setEnabled(false);
      write(playerLevel_, intToString(state.accountLevel));
      return write(playerName_, state.accountName);
    case MESSAGE_UNDER_ATTACK:
      write(time_, formatDuration(value_, true));
      // One tick a second, because scheduleUpdate takes off one second per call whatever time has
      // gone by.
      return schedule(&MessageUI::scheduleUpdate, 1.0f);
    default:
      return;
  }
}

void MessageUI::refreshMsg() {
  for (const auto& [kind, key] : kOwnMessages) {
    if (kind == kind_) write(message_, localText(key));
  }
}

void MessageUI::offerMissingResource(std::string_view titleKey, std::string_view messageKey) {
  write(title_, localText(titleKey));
  // With 200 missing, the message names 200 and the price is what countOther2Gem asks for 200.
  write(message_, localText(messageKey, value_));
  showGemPrice(LogicInfo::countOther2Gem(value_));
}

void MessageUI::showGemPrice(int gems) {
  gemPrice_ = gems;
  LogicInfo::getSingleton()->msgGems = gems;
  write(gem_, intToString(gems));
}

void MessageUI::addInputField(std::string_view text) {
  if (!needed(inputBg_)) return;
  inputField_ = CTextInputField::create(inputBg_->getContentSize(), engine::NineSliceSprite::create());
  inputField_->setName("InputField");
  inputField_->setFontColor(engine::kBlack);
  inputField_->setAnchorPoint({0, 0});
  inputField_->setPosition(2, 2);
  inputField_->setReturnType(static_cast<int>(engine::ReturnKey::Done));
  inputField_->setDelegate(this);
  inputField_->setText(text);
  inputBg_->addChild(inputField_);
}

void MessageUI::onEnter() {
  CUINode::onEnter();
  // The priority is set before the children are registered, so that they register with it. By now
  // show has filled the box, so the input field is among them.
  setTouchPriorityId(kBoxTouchPriorityId);
  registerAllChildTouchDispatcher(this);
  openBoxes_.push_back(this);
  onOpenBoxesChanged();
}

void MessageUI::onExit() {
  CUINode::onExit();
  stopListening();
  // Taken off the list before the update, so that the box beneath gets its touches back and the
  // tutorial returns after the last one.
  std::erase(openBoxes_, this);
  onOpenBoxesChanged();

  // Here rather than in the buttons, because a restart takes a box away without any.
  LogicInfo& state = *LogicInfo::getSingleton();
  if (kind_ == MESSAGE_SYNC_ERROR) state.restartBoxOpen = false;
  if (kind_ == MESSAGE_QUIT) state.quitBoxOpen = false;
  // A box opened since then has put its own kind there, which must not be wiped.
  if (kind_ == MESSAGE_TIMES_OUT && state.msgKind == kind_) state.msgKind = -1;
}

bool MessageUI::ccTouchBegan(engine::Touch* touch) {
  if (!CUINode::ccTouchBegan(touch)) return false;
  // Taken ahead of the hook that watches for a player gone idle, which would not see the touch otherwise.
  restartIdleTimeOut();
  return true;
}

void MessageUI::stepAside() {
  for (MessageUI* box : openBoxes_) {
    // A box already hidden gets no mark, so comeBack does not reveal it. The boxes stay in
    // openBoxes_, and the top one stays the top.
    if (!box->isVisible()) continue;
    box->setVisible(false);
    box->steppedAside_ = true;
  }
}

void MessageUI::comeBack() {
  for (MessageUI* box : openBoxes_) {
    // The mark is cleared as it is read, so a second call changes nothing.
    if (std::exchange(box->steppedAside_, false)) box->setVisible(true);
  }
}

// Must run after each change of openBoxes_. With A open and B opened over it, only B's controls
// take touches; when B leaves, A is last and its controls come back.
void MessageUI::onOpenBoxesChanged() {
  MessageUI* top = openBoxes_.empty() ? nullptr : openBoxes_.back();
  GuideMgr::getSingleton()->openMessageBox = top;
  setTutorialVisible(!top);
  // The buttons of all boxes have the same priorities, so a covered one would take taps that are meant for the top box.
  for (const MessageUI* box : openBoxes_) {
    for (Layer* control :
         std::initializer_list<Layer*>{box->btnOK_, box->btnCancel_, box->btnClose_, box->btnGem_, box->inputField_}) {
      if (control) control->setTouchEnabled(box == top);
    }
  }
}

bool MessageUI::onNotify(int id, const void* data) {
  // A kind can share its number with another notification, so the data must carry the close code
  // as well.
  if (id == kind_ && kesh::fromNotifyData(data) == MessageCloseCode) {
    close();
  } else if (kind_ == MESSAGE_ORDER_CONFIRM && id == kesh::NOTIFY_PURCHASE_OK) {
    // The box opened in its waiting timeline; the data of this notification brings the gems to
    // show in the success state.
    value_ = kesh::fromNotifyData(data);
    animations_->runTimeline("message_success");
    write(gem_, intToString(value_));
    write(message_, localText("order_confirm_successed"));
  } else if (kind_ == MESSAGE_ORDER_CONFIRM && id == kesh::NOTIFY_PURCHASE_FAIL) {
    animations_->runTimeline("message_failed");
    write(message_, localText("order_confirm_failed"));
  }
  return true;
}

/// Counts down to the next attempt to log in to a base that is under attack.
void MessageUI::scheduleUpdate(float) {
  // Never falls below zero: 5 becomes 4, 1 becomes 0, and 0 stays 0. A box opened with 0 therefore
  // logs in on the first tick.
  value_ = std::max(value_, 1) - 1;
  write(time_, formatDuration(value_, true));
  if (value_ > 0) return;
  kesh::HttpClient::getSingleton()->login();
  close();
}

void MessageUI::textInputFieldTextChanged(CTextInputField*, const std::string& text) {
  // Compared at each change, so deleting a character turns OK off again.
  if (kind_ == MESSAGE_ACCOUNT_CONFIRM && needed(btnOK_)) btnOK_->setEnabled(text == kConfirmation);
}

bool MessageUI::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  // Each in() names the layouts that carry the members bound after it, up to the next in(); Title
  // and Message stand before the first and are tied to no layout. A member that fillIn writes for
  // a kind must be listed for the layout that layoutOf gives that kind, or the write is logged and
  // dropped.
  return MemberBinder(name, node)
      .bind("Title", title_)
      .bind("Message", message_)
      .in({"message_box_1.ccbi", "message_box_4.ccbi", "message_box_5.ccbi"})
      .bind("Gem", gem_)
      .in({"message_box_0.ccbi", "message_box_2.ccbi", "message_box_3.ccbi"})
      .bind("BtnCancel", btnCancel_)
      .in({"message_box_0.ccbi", "message_box_2.ccbi", "message_box_3.ccbi", "message_box_4.ccbi",
           "message_box_5.ccbi"})
      .bind("BtnOK", btnOK_)
      .in({"message_box_1.ccbi"})
      .bind("BtnClose", btnClose_)
      .bind("BtnGem", btnGem_)
      .in({"message_box_2.ccbi", "message_box_3.ccbi"})
      .bind("InputBg", inputBg_)
      .in({"message_box_2.ccbi"})
      .bind("PlayerLevel", playerLevel_)
      .bind("PlayerName", playerName_)
      .in({"message_beattack.ccbi"})
      .bind("Time", time_)
      .bound();
}

engine::ControlCallback MessageUI::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  return CallbackResolver(this, name)
      .on("menuOKCallback", &MessageUI::menuOKCallback)
      .on("menuGemCallback", &MessageUI::menuGemCallback)
      .on("menuCloseCallback", &MessageUI::menuCloseCallback)
      .resolved();
}
