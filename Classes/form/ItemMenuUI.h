#pragma once

#include <array>
#include <string_view>

#include "Utils/ui/CUINode.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSliceSprite.h"

/// The menu that pops up beside a player's row in a list. Its position is the tip of its arrow, half way up its side.
class ItemMenuUI : public CUINode {
 public:
  static constexpr int kNoClan = -1;

  static ItemMenuUI* create() { return engine::create<ItemMenuUI>(); }
  /// Adds a closed menu to the host of a list, which must hold the list already. Null when the layout is missing.
  static ItemMenuUI* addTo(engine::Node& host);
  bool init() override;

  /// Opens the menu for a player. For the one it was opened for last, and for oneself, it closes instead.
  void resetMenu(int userId, std::string_view name, int clanId, bool clanActions);
  /// Puts the menu on the row of that width whose middle is at `y` in the host.
  void pointAtRow(float rowWidth, float y);
  /// Moves the menu into the screen, and leaves its arrow where it was.
  void adjuestPosition();

  /// Only an enabled menu opens. Every touch that begins enables it.
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }

  bool ccTouchBegan(engine::Touch*) override;
  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

 private:
  static constexpr int kNobody = -1;
  static constexpr std::size_t kButtons = 5;

  /// Stacks those buttons from the top, and cuts the menu off below them.
  void offer(const std::array<bool, kButtons>& offered);
  /// While the tutorial runs, Visit is shown out of use, and does nothing.
  static bool visitIsBarred();
  void menuVisitCallback();

  int userId_ = kNobody;
  bool enabled_ = false;
  engine::Size fullSize_;
  std::array<float, kButtons> slotY_{};

  engine::Node* root_ = nullptr;
  engine::TrueTypeLabel* playerName_ = nullptr;
  std::array<engine::ControlButton*, kButtons> btnMenu_{};
  engine::NineSliceSprite* menuView_ = nullptr;
  engine::Sprite* menuArrow_ = nullptr;
};
