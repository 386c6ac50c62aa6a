/*
 * Puts a display over a visited base. init loads two layouts, sets up the button row, registers
 * for selection changes and writes the figures once; from then on only the row changes, through
 * onSelect. The callbacks and name lookups connect the layouts' buttons to GameWorld.
 */
#include "form/VisitUI.h"

#include "GameWorld.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/buildings/Building.h"

using namespace kesh;

namespace {

void menuInfoCallback(VisitUI*) {
  if (PlayerScene::getSingleton()->curBuilding) GameWorld::current()->showInfoUI();
}

void menuBackCallback(VisitUI*) {
  GameWorld::current()->hideVisitUI();
  GameWorld::current()->showChgScene(COVER_PLAIN);
  LogicInfo::getSingleton()->goHome(false, false);
}

}  // namespace

// Also runs when init gave up before registering, so the removal has to cope with a listener that
// was never added.
VisitUI::~VisitUI() { PlayerScene::getSingleton()->removeSelectBuildingListener(this); }

bool VisitUI::init() {
  engine::Node* display = loadLayout("visit_ui.ccbi");
  engine::Node* buttons = loadLayout("main_button.ccbi");
  // Comes before addChild and the registration, so a failed load leaves nothing half set up.
  if (!display || !buttons) return false;
  addChild(display);
  ContextRow::install(*buttons, *display);
  PlayerScene::getSingleton()->addSelectBuildingListener(this);

  const LogicInfo& state = *LogicInfo::getSingleton();
  status_.playerName->setString(state.otherInfo.name);
  status_.showStanding(state.otherInfo);
  // The name and standing are the visited player's, but the money is the visitor's own.
  status_.showMoney(state.myInfo);
  return true;
}

void VisitUI::onSelect(bool selected, Building* building) {
  // The order matters: the record is read only once both the building and its record are known to
  // exist.
  const bool hasInfo = selected && building && building->record && kindOf(building->record->bid) < BUILDING_BOMB;
  row_.assign({hasInfo ? btnInfo_ : nullptr});
  onRefurbishBuildingBtn();
}

bool VisitUI::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  MemberBinder binder(name, node);
  return status_.bindTo(binder).in({"main_button.ccbi"}).bind("BtnInfo", btnInfo_).bound();
}

engine::ControlCallback VisitUI::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  return CallbackResolver(this, name)
      .on("menuInfoCallback", menuInfoCallback)
      .on("menuRankingCallback", [](VisitUI*) { GameWorld::current()->showRankingUI(); })
      .on("menuBackCallback", menuBackCallback)
      .resolved();
}
