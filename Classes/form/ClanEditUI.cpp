/*
 * Runs one form for both founding a clan and editing the player's own; the manager's clan id
 * decides which when the form opens. Join type, trophies and emblem are kept in members whose
 * setters also renew the display, while the name and description stay in their text fields until
 * Create or Edit reads them. Both buttons check the name first.
 */
#include "form/ClanEditUI.h"

#include <cstddef>
#include <cstdint>
#include <utility>

#include "GameWorld.h"
#include "Utils/ui/CTextInputField.h"
#include "form/ChatUI.h"
#include "form/ClanUI.h"
#include "form/FormHelpers.h"
#include "form/MainUI.h"
#include "form/MessageUI.h"
#include "helpers/TextHelpers.h"
#include "kesh/net/ClanMgr.h"
#include "kesh/net/HttpClient.h"
#include "kesh/state/Enums.h"
#include "kesh/world/PlayerScene.h"

using namespace kesh;

namespace {

// Counted in bytes, not letters: in UTF-8, two letters of two bytes each are enough.
constexpr std::size_t kMinNameBytes = 4;
constexpr int kMaxNameLength = 12;
constexpr int kMaxDescriptionLength = 128;
constexpr int kDescriptionFontSize = 16;
constexpr int kTrophyStep = 100;
constexpr int kMaxRequiredTrophies = 3600;

/// The value is the server's at first, and may be too large to step from in 32 bits.
int stepAround(int64_t value, int step, int last) {
  // Wraps round at both ends. With a step of 100 and a last value of 3600, 3600 goes up to 0 and 0
  // goes down to 3600. A value between the steps keeps its remainder, so 250 becomes 350.
  value += step;
  if (value < 0) return last;
  return value > last ? 0 : static_cast<int>(value);
}

}  // namespace

bool ClanEditUI::init() {
  body_ = addLayout("clan_create.ccbi");
  if (!body_) return false;
  // Needs the backgrounds that the layout binds, and must come before takeOwnClan, which writes
  // into the fields.
  addTextFields();
  const bool editing = ClanMgr::getSingleton()->myClanId != 0;
  btnCreate_->setVisible(!editing);
  btnEdit_->setVisible(editing);
  if (editing) takeOwnClan();
  return true;
}

void ClanEditUI::addTextFields() {
  nameBox_ = addEditBox(*fieldNameBg_, kMaxNameLength);
  nameBox_->setReturnType(engine::ReturnKey::Done);
  nameBox_->setPlaceHolder("name...");

  descriptionField_ = CTextInputField::create(fieldDescBg_->getContentSize(), engine::NineSliceSprite::create());
  descriptionField_->setAnchorPoint({0, 0});
  descriptionField_->setFontSize(kDescriptionFontSize);
  descriptionField_->setFontColor(engine::kBlack);
  descriptionField_->setMaxLength(kMaxDescriptionLength);
  descriptionField_->setPlaceHolder("description...");
  fieldDescBg_->addChild(descriptionField_);
}

void ClanEditUI::takeOwnClan() {
  const Clan& clan = ClanMgr::getSingleton()->myClan;
  nameBox_->setText(clan.name);
  descriptionField_->setText(clan.description);
  setEmblem(clan.flag);
  setJoinType(clan.joinType);
  setMinTrophies(clan.minTrophies);
}

void ClanEditUI::setJoinType(int joinType) {
  joinType_ = joinType;
  joinTypeLabel_->setString(clanJoinTypeText(joinType));
}

void ClanEditUI::setMinTrophies(int trophies) {
  minTrophies_ = trophies;
  requiredTrophies_->setString(intToString(trophies));
}

void ClanEditUI::setEmblem(int emblem) {
  emblem_ = emblem;
  showClanEmblem(clanIcon_, emblem);
}

// The join types run from 0 to CLAN_CLOSED, so a step beyond either end comes out at the other.
void ClanEditUI::stepJoinType(int direction) { setJoinType(stepAround(joinType_, direction, CLAN_CLOSED)); }

void ClanEditUI::stepMinTrophies(int direction) {
  setMinTrophies(stepAround(minTrophies_, direction * kTrophyStep, kMaxRequiredTrophies));
}

// The list takes the place of the form, which stays loaded with its values. A second call while
// the list is open adds no other.
void ClanEditUI::showIconListUI() {
  body_->setVisible(false);
  if (iconList_) return;
  iconList_ = loadLayout("clan_icon_list.ccbi");
  addChild(iconList_);
}

void ClanEditUI::hideIconListUI() {
  body_->setVisible(true);
  // The member becomes null as the list goes, so the next showIconListUI loads a new one.
  removeChild(std::exchange(iconList_, nullptr));
}

void ClanEditUI::menuIconCallback(engine::ControlButton* sender) {
  // Tags in the list start at 1 and emblems at 0, so tag 1 picks emblem 0. The tag is read before
  // the list goes, as the sender is one of its buttons.
  setEmblem(sender->getTag() - 1);
  hideIconListUI();
}

bool ClanEditUI::checkName() const {
  if (nameBox_->getText().size() >= kMinNameBytes) return true;
  MessageUI::show(MESSAGE_CLAN_NAME_ERROR, "", localText("msg_clanname_error"), 0, PENDING_NONE);
  return false;
}

void ClanEditUI::menuCreateCallback() {
  if (!checkName()) return;
  int missing = 0;
  // Any result but RESULT_OK is reported as a lack of gold, with the amount that createClan left
  // in `missing`. The form then stays open with its entries.
  if (ClanMgr::getSingleton()->createClan(missing, nameBox_->getText(), "", descriptionField_->getText(), joinType_,
                                          minTrophies_, emblem_) != RESULT_OK) {
    MessageUI::show(MESSAGE_NO_GOLD, localText("msg_nogold_title"), localText("msg_nogold_message", missing), missing,
                    PENDING_CREATE_CLAN);
    return;
  }
  // The form may go together with the clan window, so nothing after hideClanUI touches a member.
  GameWorld& world = *GameWorld::current();
  world.hideClanUI();
  if (world.mainUI) world.mainUI->onSelect(false, nullptr);
  if (world.chatUI) world.chatUI->joinClanChat();
}

void ClanEditUI::menuEditCallback() {
  if (!checkName()) return;
  // A reference to the manager's own record: the changes hold locally at once, before the request
  // is sent, and no reply is awaited. The base and the open clan window are then brought up to
  // date from the same record.
  Clan& clan = ClanMgr::getSingleton()->myClan;
  clan.name = nameBox_->getText();
  clan.description = descriptionField_->getText();
  clan.flag = emblem_;
  clan.joinType = joinType_;
  clan.minTrophies = minTrophies_;
  HttpClient::getSingleton()->editClan(clan.id, clan.name, "", clan.description, joinType_, minTrophies_, emblem_);
  PlayerScene::getSingleton()->updateClan(clan.id, clan.flag, clan.name.c_str());

  if (ClanUI* window = GameWorld::current()->clanUI) {
    window->showOwnClan(clan);
    window->menuBackCallback();
  }
}

void ClanEditUI::menuBackCallback() {
  // Brings the form's body back too, so that it isn't left hidden if the player leaves from the
  // emblem list.
  hideIconListUI();
  if (ClanUI* window = GameWorld::current()->clanUI) window->menuBackCallback();
}

bool ClanEditUI::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  return MemberBinder(name, node)
      .bind("ClanIcon", clanIcon_)
      .bind("JoinType", joinTypeLabel_)
      .bind("RequiredTrophies", requiredTrophies_)
      .bind("FieldNameBg", fieldNameBg_)
      .bind("FieldDescBg", fieldDescBg_)
      .bind("BtnBack", btnBack_)
      .bind("BtnCreate", btnCreate_)
      .bind("BtnEdit", btnEdit_)
      .bound();
}

engine::ControlCallback ClanEditUI::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  return CallbackResolver(this, name)
      .on("menuBrowseCallback", &ClanEditUI::showIconListUI)
      .on("menuFrontTypeCallback", [](ClanEditUI* form) { form->stepJoinType(-1); })
      .on("menuNextTypeCallback", [](ClanEditUI* form) { form->stepJoinType(1); })
      .on("menuFrontTrophiesCallback", [](ClanEditUI* form) { form->stepMinTrophies(-1); })
      .on("menuNextTrophiesCallback", [](ClanEditUI* form) { form->stepMinTrophies(1); })
      .on("menuIconCallback", &ClanEditUI::menuIconCallback)
      .on("menuBackCallback", &ClanEditUI::menuBackCallback)
      .on("menuEditCallback", &ClanEditUI::menuEditCallback)
      .on("menuCreateCallback", &ClanEditUI::menuCreateCallback)
      .resolved();
}
