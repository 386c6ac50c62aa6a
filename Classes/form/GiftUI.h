#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "Utils/ui/CUINode.h"
#include "engine/scene/Label.h"

/// The offer of gem packages that pay out day by day: the packages while it is open, the days once one is bought.
class GiftUI : public CUINode {
 public:
  /// Null when the offer is over.
  static GiftUI* create() { return engine::create<GiftUI>(); }
  bool init() override;

  /// What the offer's first package pays in all, in percent of its gem pack. Nothing without a package or a pack.
  static std::optional<int> firstPackagePercent();
  /// Makes the form follow the offer, if it is open.
  static void onOfferChanged();

  /// Shows the offer as it stands, or closes the form when it is over.
  void refreshInfo();

  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

 private:
  void showPackages();
  void showDays();
  /// Shows the time left of the offer, which runs on the server's clock, and ends the offer when there is none.
  void click(float);

  void menuBuyCallback(engine::ControlButton* sender);
  void menuClaimCallback();
  void menuCloseCallback();
  void menuGetGemCallback() {}

  std::vector<int> slotProducts_;  ///< The product number in each filled slot.
  engine::BitmapLabel* timeLabel_ = nullptr;
  engine::BitmapLabel* titleLabel_ = nullptr;
  engine::BitmapLabel* infoLabel_ = nullptr;
  engine::Node* tipNode_ = nullptr;
  engine::Node* claimNode_ = nullptr;
  engine::ControlButton* closeBtn_ = nullptr;
};
