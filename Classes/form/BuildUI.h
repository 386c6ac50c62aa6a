#pragma once

#include "Utils/ui/CUINode.h"

/// OK and Cancel over a building that is being placed. The base scene shows, moves and enables the two buttons.
class BuildUI : public CUINode {
 public:
  static BuildUI* create() { return engine::create<BuildUI>(); }
  bool init() override;

 private:
  engine::ControlButton* addButton(const char* name, const std::string& frame, void (*onPress)());
};
