#pragma once

#include "Utils/ui/CUINode.h"
#include "kesh/shell/StateListener.h"

namespace engine {
class BitmapLabel;
}

/// What the shop's menu and its pages share: the backdrop, and the player's money shown on it.
class ShopForm : public CUINode, public kesh::StateListener {
 public:
  void refreshMoney();

  bool onNotify(int id, const void* data) override;
  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;

 protected:
  /// Adds the backdrop and then this layout, whose root it returns; null when either is missing.
  engine::Node* addOverBackdrop(const std::string& file);
  /// Has the main display recount the badge on its shop button.
  static void recountShopBadge();

 private:
  engine::BitmapLabel* goldNums_ = nullptr;
  engine::BitmapLabel* elixirNums_ = nullptr;
  engine::BitmapLabel* gemNums_ = nullptr;
};
