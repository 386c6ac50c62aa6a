/*
 * Declares a launch screen that listens to its own animation and raises a public flag once a
 * sequence ends.
 */
#pragma once

#include "Utils/ui/CUINode.h"

/// The logo at launch, which plays once.
class LogoUI : public CUINode, public engine::AnimationDelegate {
 public:
  static LogoUI* create() { return engine::create<LogoUI>(); }
  ~LogoUI() override;
  bool init() override;

  void completedAnimationSequenceNamed(std::string_view) override { done = true; }

  bool done = false;

 private:
  Animations animations_;
};
