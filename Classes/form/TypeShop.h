#pragma once

#include "form/ShopForm.h"
#include "kesh/state/Enums.h"

/// The shop's first screen: one button for each page, marked where a new town hall allows more buildings.
class TypeShop : public ShopForm {
 public:
  static TypeShop* create() { return engine::create<TypeShop>(); }
  bool init() override;

  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

  /// Its children with the tags 1, 2 and 3 are the buttons of the army, resources and defences.
  engine::Node* menu = nullptr;

 private:
  template <kesh::ShopPage page>
  void menuShopCallback() {
    openPage(page);
  }
  void openPage(kesh::ShopPage page);
  void menuCloseCallback();
  void menuBackCallback();
};
