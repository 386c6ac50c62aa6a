#pragma once

#include <vector>

#include "engine/ui/ControlButton.h"

/// The buttons that rise at the foot of the screen for whatever is selected. A button is shown while it is in the row.
class ContextRow {
 public:
  /// Puts the layout of all context buttons, hidden, into a display's layout.
  static void install(engine::Node& buttonsLayout, engine::Node& displayLayout);

  void clear();
  /// Replaces the row. A null stands for a button that is left out.
  void assign(std::vector<engine::ControlButton*> buttons);
  /// Lays the row out, centred, and lets it rise.
  void rise() const;
  /// Until the next `rise`.
  void hide() const;

  bool contains(const engine::ControlButton* button) const;
  const std::vector<engine::ControlButton*>& buttons() const { return buttons_; }

 private:
  std::vector<engine::ControlButton*> buttons_;
};
