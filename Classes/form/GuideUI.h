#pragma once

#include "Utils/ui/CUINode.h"
#include "engine/scene/Label.h"

namespace kesh {
struct GuideItemInfo;
}

/// The tutorial's speech bubble. Its OK button moves the tutorial on; without one, a touch anywhere does.
class GuideUI : public CUINode, public engine::AnimationDelegate {
 public:
  static GuideUI* create() { return engine::create<GuideUI>(); }
  ~GuideUI() override;
  bool init() override;

  bool ccTouchBegan(engine::Touch* touch) override;
  void completedAnimationSequenceNamed(std::string_view name) override;
  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

  /// Null when the bubble has none.
  engine::ControlButton* btnOK = nullptr;

 private:
  /// Shows the bubble of the tutorial's position, if it has one. False when its layout cannot be loaded.
  bool setChat();
  void menuOKCallback();

  engine::BitmapLabel* tip_ = nullptr;
  Animations animations_;
  const kesh::GuideItemInfo* bubble_ = nullptr;
};
