/*
 * Plays the logo's animation and sound, and withdraws as the animations' delegate when destroyed.
 */
#include "form/LogoUI.h"

#include "kesh/shell/SoundMgr.h"

LogoUI::~LogoUI() {
  if (animations_) animations_->setDelegate(nullptr);
}

bool LogoUI::init() {
  if (!addLayout("logo.ccbi", &animations_)) return false;
  animations_->setDelegate(this);
  SoundMgr::getSingleton()->playEffect("logo.wav");
  return true;
}
