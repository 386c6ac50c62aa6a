/*
 * Shows the figures and facts of the troop whose id the barracks form left in infoSoldierId. The
 * id is mapped to the player's current level, whose table row fills the labels, while the row of
 * the highest level sets the scale of the bars. Both ways out reset that id and hide this form;
 * going back also shows the barracks form again, and closing hides it for good.
 */
#include "form/SoldierUI.h"

#include <cstdlib>

#include "GameWorld.h"
#include "form/AttributeRow.h"
#include "form/BarrackUI.h"
#include "form/FormHelpers.h"
#include "helpers/TextHelpers.h"
#include "kesh/Game.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/state/Rows.h"

using namespace kesh;

namespace {

// A value outside the three named ones, 0 included, counts as no preference.
const char* favouriteTargetKey(const SoldierInfo& troop) {
  enum Preference { kDefences = 1, kResources = 2, kWalls = 5 };
  switch (troop.PreferedTargetBuilding) {
    case kDefences:
      return "playeruplevel_defenses";
    case kResources:
      return "playeruplevel_resources";
    case kWalls:
      return "playeruplevel_walls";
    default:
      return "playeruplevel_any";
  }
}

void leave() {
  state().infoSoldierId = 0;
  GameWorld::current()->hideSoldierUI();
}

void menuBackCallback(SoldierUI*) {
  if (BarrackUI* barracks = GameWorld::current()->barrackUI) barracks->setVisible(true);
  leave();
}

void menuCloseCallback(SoldierUI*) {
  leave();
  GameWorld::current()->hideBarrackUI();
}

}  // namespace

bool SoldierUI::init() {
  // The layout assigns the nodes that refreshInfo writes to, so it has to load first.
  if (!addModalLayout("info_item_3.ccbi")) return false;
  refreshInfo();
  return true;
}

int SoldierUI::troopId() { return state().getMySoldierLevel(state().infoSoldierId); }

void SoldierUI::refreshInfo() {
  desc_->setVisible(false);
  const SoldierInfo* troop = soldierRow(troopId());
  const SoldierInfo* best = PersonMgr::getSingleton()->getSoldierMaxInfo(troopId());
  // Without either row the form still opens, with the layout's own texts and no description.
  if (!troop || !best) return;

  icon_->setFrame(frameNamed(formatString("soldier_%d", kindOf(troopId()))));
  title_->setString(troop->Name);
  for (std::size_t i = 0; i < kFigures.size(); ++i) {
    // A Damage of -35 reads as 35 in the text, while the bar receives both values with their
    // signs.
    const Figure& figure = kFigures[i];
    // A healer's damage is negative.
    AttributeRow(figureRows_[i])
        .icon(figure.icon)
        .text(localText(figure.text, std::abs(troop->*figure.column)))
        .bar(troop->*figure.column, best->*figure.column)
        .nextBar(0, 0);
  }
  showFacts(*troop);
}

void SoldierUI::showFacts(const SoldierInfo& troop) {
  constexpr int kValueTag = 2;
  // The order must match the AppendAtt rows of the layout, as facts are paired with rows by index.
  // A seventh fact would also need a larger factRows_, because the loop runs to the size of this
  // array.
  const std::array facts{
      localText(favouriteTargetKey(troop)),
      localText(troop.DamageRadius != 0 ? "hero_area" : "hero_single"),
      localText(troop.AirTargets == 1 && troop.GroundTargets == 1 ? "hero_all" : "hero_ground"),
      intToString(troop.HousingSpace),
      formatDuration(troop.TrainingTime, true),
      intToString(troop.Speed),
  };
  for (std::size_t i = 0; i < facts.size(); ++i) {
    factRows_[i]->getChildByTag<engine::BitmapLabel>(kValueTag)->setString(facts[i]);
  }
}

bool SoldierUI::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  return MemberBinder(name, node)
      .bind("Title", title_)
      .bind("Icon", icon_)
      .bindNumbered("BuildingAtt", figureRows_)
      .bindNumbered("AppendAtt", factRows_)
      .bind("Desc", desc_)
      .bound();
}

engine::ControlCallback SoldierUI::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  return CallbackResolver(this, name)
      .on("menuBackCallback", menuBackCallback)
      .on("menuCloseCallback", menuCloseCallback)
      .resolved();
}
