/*
 * Runs the popup menu of a player's row. A touch first closes and enables the menu, then resetMenu
 * decides whether it opens again and with which buttons, and offer fits its height to them.
 * pointAtRow places the result, and must follow resetMenu because it relies on the size that offer
 * has set.
 */
#include "form/ItemMenuUI.h"

#include <algorithm>

#include "GameWorld.h"
#include "engine/app/Director.h"
#include "engine/ui/ControlButton.h"
#include "kesh/net/ClanMgr.h"
#include "kesh/shell/GuideMgr.h"
#include "kesh/state/LogicInfo.h"

ItemMenuUI* ItemMenuUI::addTo(engine::Node& host) {
  ItemMenuUI* menu = create();
  if (menu) menu->setVisible(false);
  host.addChild(menu);
  return menu;
}

bool ItemMenuUI::init() {
  root_ = addModalLayout("member_menu.ccbi");
  if (!root_) return false;
  fullSize_ = menuView_->getContentSize();
  // Keeps the layout's button heights, because offer moves the buttons and needs the original
  // slots each time.
  std::ranges::transform(btnMenu_, slotY_.begin(), &engine::Node::getPositionY);
  return true;
}

void ItemMenuUI::resetMenu(int userId, std::string_view name, int clanId, bool clanActions) {
  // Choosing player 7 twice opens and then closes the menu. Forgetting the id here lets a third
  // choice open it again.
  if (!enabled_ || userId == userId_ || userId == kesh::LogicInfo::getSingleton()->myInfo.uid) {
    userId_ = kNobody;
    enabled_ = false;
    setVisible(false);
    return;
  }
  userId_ = userId;
  playerName_->setString(name);
  const bool inOwnClan = clanId == kesh::ClanMgr::getSingleton()->myClanId;
  const bool manage = clanActions && inOwnClan;
  // Button 0 is always offered, 1 to 3 only for members of the own clan where clan actions are
  // allowed, and 4 only for another clan, so not for kNoClan.
  offer({true, manage, manage, manage, !inOwnClan && clanId > 0});
  btnMenu_[0]->setEnabled(!visitIsBarred());
  setVisible(true);
}

void ItemMenuUI::offer(const std::array<bool, kButtons>& offered) {
  std::size_t used = 0;
  for (std::size_t i = 0; i < kButtons; ++i) {
    btnMenu_[i]->setVisible(offered[i]);
    // Closes the gaps: if only buttons 0 and 4 are offered, button 4 moves up to slot 1.
    if (offered[i]) btnMenu_[i]->setPositionY(slotY_[used++]);
  }
  // With slots 60 apart and three of five buttons used, 120 is cut off. A full height of 400
  // leaves 280, whose middle is 120 + 140 = 260; moving the root down by 260 puts that middle at
  // the menu's own position.
  const float cutOff = (slotY_[0] - slotY_[1]) * static_cast<float>(kButtons - used);
  const engine::Size size{fullSize_.width, fullSize_.height - cutOff};
  menuView_->setPreferredSize(size);
  const float middle = cutOff + size.height / 2;
  root_->setPositionY(-middle);
  menuArrow_->setPositionY(middle);
  setContentSize(size);
}

void ItemMenuUI::pointAtRow(float rowWidth, float y) {
  constexpr float kShareOfRow = 0.4f;
  setPosition({rowWidth * kShareOfRow, y});
  adjuestPosition();
}

void ItemMenuUI::adjuestPosition() {
  const float half = getContentSize().height / 2;
  const float onScreen = getParent()->convertToWorldSpace(getPosition()).y;
  // On a screen 640 high with a half height of 100, a y of 30 becomes 100 and 620 becomes 540.
  const float kept = std::max(half, std::min(onScreen, engine::director().getWinSize().height - half));
  const float y = getParent()->convertToNodeSpace({0, kept}).y;
  // Shifts the arrow by the opposite of the menu's move, so it must come before the position is
  // overwritten.
  menuArrow_->setPositionY(menuArrow_->getPositionY() + getPositionY() - y);
  setPositionY(y);
}

bool ItemMenuUI::ccTouchBegan(engine::Touch*) {
  enabled_ = true;
  setVisible(false);
  // Does not claim the touch, so it can still reach the list.
  return false;
}

bool ItemMenuUI::visitIsBarred() {
  // Away from the own base the tutorial lets only its own target be touched, so a visit could not be left.
  return kesh::GuideMgr::getSingleton()->isGuiding();
}

void ItemMenuUI::menuVisitCallback() {
  if (visitIsBarred()) return;
  GameWorld& world = *GameWorld::current();
  world.showChgScene(COVER_PLAIN);
  kesh::LogicInfo::getSingleton()->viewUserEx(userId_);
  world.hideClanUI();
  world.hideRankingUI();
  world.hideMailUI();
}

bool ItemMenuUI::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  return MemberBinder(name, node)
      .bind("PlayerName", playerName_)
      .bindNumbered("BtnMenu", btnMenu_, 0)
      .bind("MenuView", menuView_)
      .bind("MenuArrow", menuArrow_)
      .bound();
}

engine::ControlCallback ItemMenuUI::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  const auto noEffect = [](ItemMenuUI*) {};
  return CallbackResolver(this, name)
      .on("menuVisitCallback", &ItemMenuUI::menuVisitCallback)
      .on("menuPromoteCallback", noEffect)
      .on("menuDemoteCallback", noEffect)
      .on("menuKickOutCallback", noEffect)
      .on("menuVisitClanCallback", noEffect)
      .resolved();
}
