/*
 * Small helpers that the forms share for frames, labels, prices, tabs and the tutorial; they keep
 * no state of their own, and take pictures from ImgMgr and the player's money from LogicInfo.
 */
#include "form/FormHelpers.h"

#include "Utils/ui/CUINodeCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/EditBox.h"
#include "helpers/TextHelpers.h"
#include "kesh/shell/GuideMgr.h"
#include "kesh/shell/ImgMgr.h"
#include "kesh/state/LogicInfo.h"

engine::SpriteFrame* frameNamed(const std::string& name) { return kesh::ImgMgr::getSingleton()->getFrame(name); }

engine::NineSliceSprite* makePortrait(const std::string& frame) {
  auto* picture = engine::NineSliceSprite::create(frameNamed(frame));
  // The stretching middle is the whole picture, which leaves no border of fixed size.
  picture->setCapInsets({{}, picture->getOriginalSize()});
  return picture;
}

engine::BitmapLabel* labelOf(const engine::Node& parent, int tag) {
  return parent.getChildByTag<engine::BitmapLabel>(tag);
}

void showBadge(const engine::Node& button, int count) {
  constexpr int kBadgeTag = 1;
  constexpr int kCountTag = 1;
  // The button must have this child, and the child its label: neither is checked. The two tags may
  // be equal because they are looked up under different parents.
  engine::Node& badge = *button.getChildByTag(kBadgeTag);
  badge.setVisible(count > 0);
  labelOf(badge, kCountTag)->setString(intToString(count));
}

engine::Color3 priceColor(int price, int moneyType) {
  // A price equal to the money stays white: with 100 in hand, 100 is white and 101 red.
  return price > kesh::LogicInfo::getSingleton()->getMoney(moneyType) ? engine::kRed : engine::kWhite;
}

void showPrice(engine::BitmapLabel* label, int price, int moneyType) {
  label->setString(intToString(price));
  label->setColor(priceColor(price, moneyType));
}

void setPanelFrame(engine::NineSliceSprite& panel, const char* frame) {
  // Read before the change, as the new frame may bring its own size.
  const engine::Size size = panel.getContentSize();
  panel.setFrame(frameNamed(frame));
  panel.setPreferredSize(size);
}

void showClanEmblem(engine::Sprite* sprite, int emblem) {
  sprite->setFrame(kesh::ImgMgr::getSingleton()->findFrame(formatString("icon_clan_%d", emblem)));
}

engine::EditBox* addEditBox(engine::Node& field, int maxLength) {
  engine::EditBox* box = engine::EditBox::create(field.getContentSize(), engine::NineSliceSprite::create());
  box->setAnchorPoint({0, 0});
  box->setFontColor(engine::kBlack);
  box->setMaxLength(maxLength);
  field.addChild(box);
  return box;
}

engine::Node* addSpinner(engine::Node& host, int z) {
  engine::Node* spinner = CUINodeCache::sharedUINodeCache()->UINodeFromFile("loading.ccbi", nullptr);
  if (!spinner) return nullptr;
  spinner->setPosition(host.getContentSize().center());
  spinner->setVisible(false);
  host.addChild(spinner, z);
  return spinner;
}

void chooseTab(std::span<engine::ControlButton* const> tabs, int page) {
  // Tabs are matched by tag, so a page that no tab carries leaves all of them enabled.
  for (engine::ControlButton* tab : tabs) tab->setEnabled(tab->getTag() != page);
}

void advanceGuide() {
  if (kesh::GuideMgr* guide = kesh::GuideMgr::getSingleton(); guide->isGuiding()) guide->next();
}
