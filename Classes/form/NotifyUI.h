#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"

/// The notice strip: short red notes near the top of the screen, which fade and are pushed up by newer ones.
class NotifyUI : public engine::Layer {
 public:
  static NotifyUI* create() { return engine::create<NotifyUI>(); }
  /// Adds a note to the game scene's strip; does nothing outside the game scene.
  static void note(std::string_view text);

  bool init() override;
  void addNote(std::string_view text);

 private:
  /// Used in turn.
  std::array<engine::TrueTypeLabel*, 8> labels_{};
  std::size_t next_ = 0;
};
