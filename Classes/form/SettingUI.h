#pragma once

#include <string_view>

#include "Utils/ui/CUINode.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Sprite.h"

/// The switches for music and sound, the credits, and the way to the support form.
class SettingUI : public CUINode, public engine::AnimationDelegate {
 public:
  static SettingUI* create() { return engine::create<SettingUI>(); }
  ~SettingUI() override;
  bool init() override;

  void refreshInfo();

  /// The end of any of its timelines closes the about overlay.
  void completedAnimationSequenceNamed(std::string_view) override { menuHideCallback(); }
  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

 private:
  void menuMusicCallback();
  void menuSoundCallback();
  void menuSupportCallback();
  void menuCloseCallback();
  void menuAboutCallback();
  void menuHideCallback();

  engine::ControlButton* btnMusic_ = nullptr;
  engine::ControlButton* btnSound_ = nullptr;
  engine::ControlButton* btnSupport_ = nullptr;
  engine::ControlButton* btnAbout_ = nullptr;
  engine::Sprite* iconGmail_ = nullptr;
  engine::Sprite* iconGameCenter_ = nullptr;
  engine::Node* about_ = nullptr;  ///< Null while the overlay is closed.
  Animations aboutAnimations_;
};
