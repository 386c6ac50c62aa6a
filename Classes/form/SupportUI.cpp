/*
 * Lays two text fields over the backgrounds of a modal layout. A submit with both filled in sends
 * the texts, shows a notice and closes the form, while back just closes it. Loading the layout
 * binds the backgrounds, so the fields can be added only once that has succeeded.
 */
#include "form/SupportUI.h"

#include "GameWorld.h"
#include "Utils/ui/CTextInputField.h"
#include "form/MessageUI.h"
#include "helpers/TextHelpers.h"
#include "kesh/Game.h"
#include "kesh/net/HttpClient.h"
#include "kesh/state/LogicInfo.h"

using kesh::server;
using kesh::state;

namespace {

constexpr int kEmailFontSize = 18;
constexpr int kDescFontSize = 16;
constexpr int kInputModeEmail = 1;

// The field becomes a child of its background, with that one's size and its lower left corner, and
// so moves along with it.
CTextInputField* addField(engine::Node& background, int fontSize) {
  CTextInputField* field = CTextInputField::create(background.boundingBox().size, engine::NineSliceSprite::create());
  field->setAnchorPoint({0, 0});
  field->setPosition(0, 0);
  field->setFontSize(fontSize);
  field->setFontColor(engine::kBlack);
  background.addChild(field);
  return field;
}

}  // namespace

bool SupportUI::init() {
  if (!addModalLayout("support.ccbi")) return false;
  emailField_ = addField(*emailInputBg_, kEmailFontSize);
  emailField_->setInputMode(kInputModeEmail);
  descField_ = addField(*descInputBg_, kDescFontSize);
  uniqueId_->setString(intToString(state().myInfo.uid));
  // Its callback is empty, so the button is kept out of sight.
  btnForum_->setVisible(false);
  return true;
}

void SupportUI::menuSubmitCallback() {
  // With either field empty the press does nothing, and the form stays open.
  if (emailField_->getText().empty() || descField_->getText().empty()) return;
  // The description goes first and the address second. Both come from the same getter, so the
  // compiler would not notice a swap.
  server().addBug(descField_->getText(), emailField_->getText());
  MessageUI::show(MESSAGE_NOTICE, localText("bug_submit_title"), localText("bug_submit_message"));
  // Stays last, so that nothing of the form is used after it was told to hide.
  GameWorld::current()->hideSupportUI();
}

void SupportUI::menuBackCallback() { GameWorld::current()->hideSupportUI(); }

bool SupportUI::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  return MemberBinder(name, node)
      .bind("UniqueId", uniqueId_)
      .bind("EmailInputBg", emailInputBg_)
      .bind("DescInputBg", descInputBg_)
      .bind("BtnForum", btnForum_)
      .bind("BtnSubmit", btnSubmit_)
      .bound();
}

engine::ControlCallback SupportUI::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  return CallbackResolver(this, name)
      .on("menuSubmitCallback", &SupportUI::menuSubmitCallback)
      .on("menuBackCallback", &SupportUI::menuBackCallback)
      .on("menuForumCallback", &SupportUI::menuForumCallback)
      .resolved();
}
