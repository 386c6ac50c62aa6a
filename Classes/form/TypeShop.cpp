/*
 * Shows a button for each page of the shop and gives way to the page that is chosen. Each page's
 * selector leads to its own instance of one template callback, and all of these end in `openPage`.
 */
#include "form/TypeShop.h"

#include "GameWorld.h"
#include "form/FormHelpers.h"
#include "form/ShopTips.h"

using namespace kesh;

bool TypeShop::init() {
  menu = addOverBackdrop("shop_menu.ccbi");
  if (!menu) return false;

  // The buttons' tags count up from 1 in the order of `kMarkedShopPages`. Another order there
  // would put the badges on the wrong buttons.
  int buttonTag = 1;
  for (const ShopPage page : kMarkedShopPages)
    showShopBadge(*menu->getChildByTag(buttonTag++), countNewBuildings(page));
  return true;
}

void TypeShop::openPage(ShopPage page) {
  // In this order the two forms' sheet stays loaded.
  GameWorld::current()->showShop(page);
  GameWorld::current()->hideTypeShop();

  // When this gives false, the badge is not recounted and the guide does not advance.
  if (!clearShopTip(page)) return;
  recountShopBadge();
  advanceGuide();
}

void TypeShop::menuCloseCallback() {
  GameWorld::current()->hideTypeShop();
  recountShopBadge();
}

// Unlike closing, going back does not recount the badge.
void TypeShop::menuBackCallback() { GameWorld::current()->hideTypeShop(); }

engine::ControlCallback TypeShop::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  return CallbackResolver(this, name)
      .on("menuShopCallback1", &TypeShop::menuShopCallback<SHOP_TREASURE>)
      .on("menuShopCallback2", &TypeShop::menuShopCallback<SHOP_ARMY>)
      .on("menuShopCallback3", &TypeShop::menuShopCallback<SHOP_RESOURCES>)
      .on("menuShopCallback4", &TypeShop::menuShopCallback<SHOP_DEFENCES>)
      .on("menuShopCallback5", &TypeShop::menuShopCallback<SHOP_DECORATIONS>)
      .on("menuShopCallback6", &TypeShop::menuShopCallback<SHOP_SHIELDS>)
      .on("menuCloseCallback", &TypeShop::menuCloseCallback)
      .on("menuBackCallback", &TypeShop::menuBackCallback)
      .resolved();
}
