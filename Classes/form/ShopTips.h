#pragma once

#include <array>

#include "engine/scene/Node.h"
#include "kesh/state/Enums.h"

// A new town hall marks the shop's pages of buildings, and each stays marked, also over restarts, until it is opened.

/// In the order of their buttons' tags in the shop's menu.
inline constexpr std::array kMarkedShopPages{kesh::SHOP_ARMY, kesh::SHOP_RESOURCES, kesh::SHOP_DEFENCES};

/// Reads the stored marks. A town hall that was finished while the game was closed sets them all.
void loadShopTips();
/// How many more buildings a marked page allows; 0 for any other page.
int countNewBuildings(kesh::ShopPage page);
/// False for a page that never has a mark.
bool clearShopTip(kesh::ShopPage page);

/// Shows such a count on a button, cut to two digits.
void showShopBadge(const engine::Node& button, int count);
