/*
 * Finds the item under a finger and activates it if the touch ends on the item where it began.
 * Nothing is remembered in between: both points are looked up when the finger lifts.
 */
#include "engine/ui/Menu.h"

namespace engine {

MenuItem* MenuItem::create(SpriteFrame* frame, MenuCallback callback) {
  auto* item = make<MenuItem>();
  item->setFrame(frame);
  item->callback_ = std::move(callback);
  return item;
}

Menu::Menu() { setTouchEnabled(true); }

void Menu::registerWithTouchDispatcher() { touchDispatcher().addTargeted(this, getTouchPriority(), true); }

bool Menu::ccTouchBegan(Touch* touch) { return itemAt(touch->location) != nullptr; }

void Menu::ccTouchEnded(Touch* touch) {
  // Held because the callback may remove the item from the menu.
  const RefPtr<MenuItem> item = itemAt(touch->location);
  if (item && item == itemAt(touch->startLocation)) item->activate();
}

MenuItem* Menu::itemAt(Point point) const {
  for (Node* child : getChildren()) {
    auto* item = dynamic_cast<MenuItem*>(child);
    // Where items overlap, the first in child order wins.
    if (item && item->isVisibleInTree() && item->containsWorldPoint(point)) return item;
  }
  return nullptr;
}

}  // namespace engine
