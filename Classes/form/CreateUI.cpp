/*
 * Offers the player a name that can be kept or overwritten, and marks one of two hero buttons as
 * picked. The edit box holds the proposal as its placeholder beside the typed text, so OK reads
 * both from there, or takes the proposal from the player's state if there is no box. OK stores the
 * name, then changes to the main screen and moves the guide on.
 */
#include "form/CreateUI.h"

#include "GameWorld.h"
#include "engine/core/Log.h"
#include "form/FormHelpers.h"
#include "kesh/state/LogicInfo.h"

namespace {

constexpr int kLongestName = 12;

/// The picked button is the one that cannot be pressed again.
void pick(engine::ControlButton* picked, engine::ControlButton* other) {
  // Either button is null if the layout did not bind it, so each is tested on its own.
  if (picked) {
    picked->setEnabled(false);
    picked->setColor(engine::kWhite);
  }
  if (other) {
    other->setEnabled(true);
    other->setColor(engine::kGray);
  }
}

}  // namespace

bool CreateUI::init() {
  if (!addModalLayout("named.ccbi")) return false;
  // Without the field there is nothing to type in, and OK takes the proposed name.
  ENGINE_ASSERT(inputBg_);
  ENGINE_ASSERT(btnHeroBoy_);
  ENGINE_ASSERT(btnHeroGirl_);
  ENGINE_ASSERT(hero_);
  if (!inputBg_) return true;

  const std::string& proposal = kesh::LogicInfo::getSingleton()->platformUserName;
  nameBox_ = addEditBox(*inputBg_, kLongestName);
  nameBox_->setName("NameBox");
  nameBox_->setReturnType(engine::ReturnKey::Done);
  nameBox_->setText(proposal);
  // The proposal is also the placeholder, so a player who clears the field still sees the name
  // that OK will take.
  nameBox_->setPlaceHolder(proposal);
  return true;
}

void CreateUI::menuBoyCallback() { pick(btnHeroBoy_, btnHeroGirl_); }

void CreateUI::menuGirlCallback() { pick(btnHeroGirl_, btnHeroBoy_); }

void CreateUI::menuOKCallback() {
  const std::string proposal =
      nameBox_ ? nameBox_->getPlaceHolder() : kesh::LogicInfo::getSingleton()->platformUserName;
  const std::string typed = nameBox_ ? nameBox_->getText() : std::string();
  const std::string name = typed.empty() ? proposal : typed;
  // Reached with an empty name only if nothing was typed and nothing was proposed; the form then
  // stays open.
  if (name.empty()) return;
  // Stored before the main screen is shown, so that the screen can already use the new name.
  kesh::LogicInfo::getSingleton()->updateUserName(name);
  GameWorld::current()->showMainUI();
  GameWorld::current()->hideCreateUI();
  advanceGuide();
}

bool CreateUI::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  return MemberBinder(name, node)
      .bind("InputBg", inputBg_)
      .bind("BtnHeroBoy", btnHeroBoy_)
      .bind("BtnHeroGirl", btnHeroGirl_)
      .bind("Hero", hero_)
      .bound();
}

engine::ControlCallback CreateUI::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  return CallbackResolver(this, name)
      .on("menuBoyCallback", &CreateUI::menuBoyCallback)
      .on("menuGirlCallback", &CreateUI::menuGirlCallback)
      .on("menuOKCallback", &CreateUI::menuOKCallback)
      .resolved();
}
