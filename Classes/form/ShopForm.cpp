/*
 * Puts a shop form on its backdrop and keeps the three money labels current, first when the form
 * opens and then at each NOTIFY_USER_INFO.
 */
#include "form/ShopForm.h"

#include "GameWorld.h"
#include "engine/scene/Label.h"
#include "form/MainUI.h"
#include "helpers/TextHelpers.h"
#include "kesh/Game.h"
#include "kesh/state/LogicInfo.h"

using kesh::state;

engine::Node* ShopForm::addOverBackdrop(const std::string& file) {
  if (!addLayout("shop_bg.ccbi")) return nullptr;
  // The labels must have been bound while the backdrop loaded, since refreshMoney writes to them
  // before the form's own layout is added.
  startListening();
  refreshMoney();
  return addModalLayout(file);
}

void ShopForm::refreshMoney() {
  const kesh::UserInfo& player = state().myInfo;
  goldNums_->setString(intToString(player.gold));
  elixirNums_->setString(intToString(player.oil));
  gemNums_->setString(intToString(player.gem));
}

void ShopForm::recountShopBadge() {
  // Without a main display there is no badge to recount.
  if (MainUI* mainUI = GameWorld::current()->mainUI) mainUI->countShopNums();
}

bool ShopForm::onNotify(int id, const void*) {
  if (id == kesh::NOTIFY_USER_INFO) refreshMoney();
  return true;
}

bool ShopForm::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  return MemberBinder(name, node)
      .bind("GoldNums", goldNums_)
      .bind("ElixirNums", elixirNums_)
      .bind("GemNums", gemNums_)
      .bound();
}
