#include "form/FormHelpers.h"

#include "engine/scene/Label.h"
#include "helpers/TextHelpers.h"
#include "kesh/shell/GuideMgr.h"
#include "kesh/state/LogicInfo.h"

engine::Color3 priceColor(int price, int moneyType) {
  return price > kesh::LogicInfo::getSingleton()->getMoney(moneyType) ? engine::kRed : engine::kWhite;
}

void showPrice(engine::BitmapLabel* label, int price, int moneyType) {
  label->setString(intToString(price));
  label->setColor(priceColor(price, moneyType));
}

void advanceGuide() {
  if (kesh::GuideMgr* guide = kesh::GuideMgr::getSingleton(); guide->isGuiding()) guide->next();
}
