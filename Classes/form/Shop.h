#pragma once

#include <vector>

#include "engine/ui/TableView.h"
#include "form/DragFilter.h"
#include "form/ShopForm.h"

namespace kesh {
struct BuildingInfo;
}

/// One page of the shop: a list of buttons, whose tags tell what each of them sells.
///
/// The treasure page has the gem packs and then six resource fills, whose types 0 to 2 are a tenth, a half and the rest
/// of the gold storages, and 3 to 5 the same for elixir. The page of free gems opens on top of it.
class Shop : public ShopForm, public engine::TableViewDataSource {
 public:
  /// The tags of the buttons on the free-gems page.
  enum Offer : int { kVideoOffer = 1, kOfferWall = 2, kClickOffer = 3 };

  /// `page` is a ShopPage from the treasure to the shields; null for any other.
  static Shop* create(int page) { return engine::create<Shop>(page); }
  using CUINode::init;
  bool init(int page);

  /// The ShopPage shown now.
  int page() const { return page_; }
  /// Redraws the button with this tag. One that sells nothing any more is disabled, and stays so.
  void refreshShopItem(int index);
  void showFreeGemsShop();

  /// The room that the storages would have left after a fill, or before the one that tops them up. A fill is on offer
  /// while this is at least 1.
  static int getValue(int type);
  /// The amount that a fill sells: all that its price in whole gems buys.
  static int getNums(int type);

  engine::Size cellSizeForTable(engine::TableView*) override { return cardSize_; }
  int numberOfCellsInTableView(engine::TableView* table) override;
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int column) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

  /// Holds the page's buttons, in the order of their tags.
  engine::Node* itemContainer = nullptr;

 private:
  bool addDecorationTable();
  void refreshItems();
  /// Takes the gift offer's marks off the gem packs once its time is up.
  void watchGiftOffer(float);
  void refreshTreasure(engine::ControlButton& button, int index);
  void refreshOffer(int index);
  /// Fills in the name, the price and the count. Null, with the card disabled, when it has nothing to sell.
  const kesh::BuildingInfo* refreshCard(engine::ControlButton& card, int index);
  void refreshDecoration(engine::ControlButton& card, int index);
  /// The first level of the building that a card sells, or null.
  const kesh::BuildingInfo* buildingAt(int index) const;

  void buyTreasure(int tag);
  void buyBuilding(int tag);

  void menuItemCallback(engine::ControlButton* sender, engine::ControlEvent event);
  void menuCloseCallback();
  void menuBackCallback();

  int page_ = 0;
  std::vector<int> items_;  ///< The page's entries of the game state, as they were when the form opened.
  int itemCount_ = 0;       ///< Of buttons, without the one that leads to the free gems.

  engine::Node* pageRoot_ = nullptr;
  engine::Node* freeGemsRoot_ = nullptr;
  engine::ScrollView* list_ = nullptr;  ///< What the finger drags: the layout's scroll view, or the decorations' table.
  engine::Size cardSize_;               ///< Of a decoration.
  DragFilter drag_;
};
