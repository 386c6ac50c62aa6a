/*
 * Makes the OK and Cancel buttons for a building that is being placed and hands both to the base
 * scene, which controls them from then on. Neither callback keeps a building: each takes the
 * scene's current one at the moment of the press, and does nothing if there is none.
 */
#include "form/BuildUI.h"

#include "form/FormHelpers.h"
#include "form/MessageUI.h"
#include "kesh/Game.h"
#include "kesh/shell/GuideMgr.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"

using namespace kesh;

namespace {

void menuOKCallback() {
  Building* building = scene().curBuilding;
  if (!building) return;
  int missing = 0;
  const ActionResult result = state().buildBuilding(*building, missing);
  if (result == RESULT_OK) {
    advanceGuide();
  } else {
    // The missing amount and PENDING_BUILD go along so that the message knows which action was
    // held up.
    MessageUI::show(result, {}, {}, missing, PENDING_BUILD);
  }
}

// Has no effect before the guide has ended, so a guided building can't be called off.
void menuCancelCallback() {
  Building* building = scene().curBuilding;
  if (building && tutorial().isGuideEnd()) state().cancelFirstBuinding(*building);
}

}  // namespace

bool BuildUI::init() {
  engine::ControlButton* ok = addButton("OK", "ui_btn_okbuilding", menuOKCallback);
  ok->setBackgroundFrame(engine::ControlState::Disabled, frameNamed("ui_btn_okbuilding_1"));
  engine::ControlButton* cancel = addButton("Cancel", "ui_btn_cancelbuilding", menuCancelCallback);
  scene().setBuildUI(this, ok, cancel);
  return true;
}

engine::ControlButton* BuildUI::addButton(const char* name, const std::string& frame, void (*onPress)()) {
  constexpr engine::Size kButtonSize{144, 144};
  auto* button = engine::ControlButton::create(engine::NineSliceSprite::create(frameNamed(frame)));
  button->setName(name);
  button->setPreferredSize(kButtonSize);
  button->addCallback(engine::TouchUpInside, [onPress](engine::Ref*, engine::ControlEvent) { onPress(); });
  button->setVisible(false);
  addChild(button);
  return button;
}
