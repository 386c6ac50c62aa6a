/*
 * Switches music and effects on and off, and opens the support form and an about overlay. SoundMgr
 * holds the two flags; a press flips one, saves it under its key and redraws both buttons, so the
 * form keeps no copy that could differ. The overlay is a child of this form with animations of its
 * own, which call back to the form as their delegate until the overlay is hidden or the form is
 * destroyed.
 */
#include "form/SettingUI.h"

#include <utility>

#include "GameWorld.h"
#include "Utils/platform/CUserData.h"
#include "engine/scene/Label.h"
#include "form/FormHelpers.h"
#include "helpers/TextHelpers.h"
#include "kesh/shell/SoundMgr.h"

namespace {

constexpr int kAboutZ = 100;
constexpr int kCaptionTag = 1;

/// A pressed switch shows the colour that it is about to take.
void showSwitch(engine::ControlButton& button, bool on) {
  const auto frameFor = [](bool state) { return frameNamed(state ? "button_0_0" : "button_0_1"); };
  button.setBackgroundFrame(engine::ControlState::Normal, frameFor(on));
  button.setBackgroundFrame(engine::ControlState::Highlighted, frameFor(!on));
  labelOf(button, kCaptionTag)->setString(localText(on ? "sound_on" : "sound_off"));
}

// Paused music goes on from where it stopped; back.wav is started only if nothing is paused.
void startMusic(SoundMgr& sound) {
  if (sound.isBackgroundMusicPaused()) {
    sound.resumeBackgroundMusic();
  } else {
    sound.playBackgroundMusic("back.wav");
  }
}

// Pausing keeps the place for startMusic; with nothing playing, the music is stopped instead.
void silenceMusic(SoundMgr& sound) {
  if (sound.isBackgroundMusicPlaying()) {
    sound.pauseBackgroundMusic();
  } else {
    sound.stopBackgroundMusic();
  }
}

}  // namespace

SettingUI::~SettingUI() {
  // Null if the overlay was never opened. Otherwise the delegate is cleared, so that the
  // animations cannot call a form that is gone.
  if (aboutAnimations_) aboutAnimations_->setDelegate(nullptr);
}

bool SettingUI::init() {
  if (!addModalLayout("setting.ccbi")) return false;
  iconGameCenter_->setVisible(false);
  iconGmail_->setVisible(true);
  refreshInfo();
  return true;
}

void SettingUI::refreshInfo() {
  showSwitch(*btnMusic_, SoundMgr::getSingleton()->musicOn);
  showSwitch(*btnSound_, SoundMgr::getSingleton()->soundOn);
}

void SettingUI::menuMusicCallback() {
  SoundMgr& sound = *SoundMgr::getSingleton();
  sound.musicOn = !sound.musicOn;
  // The choice is stored at once, not when the form closes.
  CUserData::setUserDataForKey(SoundMgr::kMusicSetting, sound.musicOn);
  refreshInfo();
  if (sound.musicOn) {
    startMusic(sound);
  } else {
    silenceMusic(sound);
  }
}

void SettingUI::menuSoundCallback() {
  SoundMgr& sound = *SoundMgr::getSingleton();
  // Only the flag changes; unlike the music, nothing is started or stopped here.
  sound.soundOn = !sound.soundOn;
  CUserData::setUserDataForKey(SoundMgr::kSoundSetting, sound.soundOn);
  refreshInfo();
}

void SettingUI::menuSupportCallback() { GameWorld::current()->showSupportUI(); }

void SettingUI::menuCloseCallback() { GameWorld::current()->hideSettingUI(); }

void SettingUI::menuAboutCallback() {
  // A second overlay would leave the first with nothing that closes it.
  menuHideCallback();
  about_ = loadLayout("setting_about.ccbi", &aboutAnimations_);
  // If the layout fails to load, about_ stays null and the form goes on without the overlay.
  if (!about_) return;
  aboutAnimations_->setDelegate(this);
  addChild(about_, kAboutZ);
}

void SettingUI::menuHideCallback() {
  if (!about_) return;
  // The member is null before the node is removed, so a further call returns early.
  std::exchange(about_, nullptr)->removeFromParent();
  aboutAnimations_->setDelegate(nullptr);
}

bool SettingUI::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  return MemberBinder(name, node)
      .bind("BtnMusic", btnMusic_)
      .bind("BtnSound", btnSound_)
      .bind("BtnSupport", btnSupport_)
      .bind("BtnAbout", btnAbout_)
      .bind("IconGmail", iconGmail_)
      .bind("IconGameCenter", iconGameCenter_)
      .bound();
}

engine::ControlCallback SettingUI::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  return CallbackResolver(this, name)
      .on("menuMusicCallback", &SettingUI::menuMusicCallback)
      .on("menuSoundCallback", &SettingUI::menuSoundCallback)
      .on("menuSupportCallback", &SettingUI::menuSupportCallback)
      .on("menuCloseCallback", &SettingUI::menuCloseCallback)
      .on("menuAboutCallback", &SettingUI::menuAboutCallback)
      .on("menuHideCallback", &SettingUI::menuHideCallback)
      .resolved();
}
