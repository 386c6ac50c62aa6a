/*
 * Fills the upgrade dialog by comparing the current building's row of the building table with the
 * row of the next id. `init` loads the layout, which binds the nodes, and only then may
 * `refreshInfo` write the texts, bars and price and, for a town hall or a barrack, what the next
 * level brings. A press on the upgrade button takes the scene's current building anew, asks the
 * state for the upgrade and closes the dialog whatever the result.
 */
#include "form/UpLevelUI.h"

#include "GameWorld.h"
#include "form/FormHelpers.h"
#include "form/MessageUI.h"
#include "helpers/DisplayHelpers.h"
#include "helpers/TextHelpers.h"
#include "kesh/Game.h"
#include "kesh/data/BuildingMgr.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/buildings/Building.h"

using namespace kesh;

namespace {

/// The column that the second row compares between the levels of a kind.
struct Gain {
  BuildingKind kind;
  // A pointer to member, so that one table can name different columns and `showGains` can read the
  // same one from the present, the next and the best row.
  int BuildingInfo::*column;
  // The key of a text that takes the present value and the increase.
  const char* text;
};

// Each kind stands here once, as a second entry would overwrite the row of the first. A kind
// without an entry gets no comparison in the second row.
constexpr Gain kGains[] = {
    {BUILDING_ELIXIRPUMP, &BuildingInfo::ResourcePerHour, "uplevel_production_rate"},
    {BUILDING_GOLDMINE, &BuildingInfo::ResourcePerHour, "uplevel_production_rate"},
    {BUILDING_ELIXIRSTORAGE, &BuildingInfo::MaxStoredElixir, "uplevel_storage_capacity"},
    {BUILDING_GOLDSTORAGE, &BuildingInfo::MaxStoredGold, "uplevel_storage_capacity"},
    {BUILDING_CANNON, &BuildingInfo::Damage, "uplevel_damage"},
    {BUILDING_ARCHERTOWER, &BuildingInfo::Damage, "uplevel_damage"},
    {BUILDING_MORTAR, &BuildingInfo::Damage, "uplevel_damage"},
    {BUILDING_AIRDEFENSE, &BuildingInfo::Damage, "uplevel_damage"},
    {BUILDING_WIZARDTOWER, &BuildingInfo::Damage, "uplevel_damage"},
    {BUILDING_CLANCASTLE, &BuildingInfo::HousingSpace, "playeruplevel_troop_capacity"},
    {BUILDING_TROOPHOUSING, &BuildingInfo::HousingSpace, "playeruplevel_troop_capacity"},
};

// Parts that are zero are left out: 1 day, 0 hours and 30 minutes give "1D 30M". With all three at
// zero the text is the localized "none".
std::string buildTimeOf(const BuildingInfo& row) {
  std::string text;
  if (row.BuildTimeD > 0) text = formatString("%dD", row.BuildTimeD);
  if (row.BuildTimeH > 0) text += formatString(" %dH", row.BuildTimeH);
  if (row.BuildTimeM > 0) text += formatString(" %dM", row.BuildTimeM);
  return text.empty() ? localText("none") : text;
}

/// The key of the reason why that level is out of reach; null when there is none. Too little money is no such reason.
const char* obstacleTo(const BuildingInfo& next) {
  // A price above the capacity can never be saved up: with room for 1000 gold, 1000 is no obstacle
  // but 1001 is. Capacity is tested before the town hall, so it is the reason given when both
  // apply.
  if (next.BuildResource == MONEY_GOLD && next.BuildCost > state().myInfo.maxGold) return "uplevel_error_gold";
  if (next.BuildResource == MONEY_OIL && next.BuildCost > state().myInfo.maxOil) return "uplevel_error_oil";
  return next.TownHallLevel > state().buildingNums.level ? "uplevel_error_hall" : nullptr;
}

void menuCloseCallback(UpLevelUI*) { GameWorld::current()->hideUpLevelUI(); }

void menuUpCallback(UpLevelUI* form) {
  Building* building = scene().curBuilding;
  // Without a current building or its record, the press only closes the dialog.
  if (building && building->record) {
    int missing = 0;
    const ActionResult result = state().upLevel(*building, missing);
    if (result != RESULT_OK) MessageUI::show(result, {}, {}, missing, PENDING_UPGRADE);
    advanceGuide();
  }
  menuCloseCallback(form);
}

}  // namespace

bool UpLevelUI::init() {
  if (!addModalLayout("upgrade_item_0.ccbi")) return false;
  const Building* building = scene().curBuilding;
  // Without a building `init` still succeeds, and the form opens with what the layout itself
  // contains.
  if (building && building->record) refreshInfo(*building);
  return true;
}

void UpLevelUI::refreshInfo(const Building& building) {
  // The base goes first, so that the values set below win where both write to the same node.
  InfoUI::refreshInfo(building);
  attribute(1).bar(building.info.Hitpoints, bestOfKind(building).Hitpoints);
  // Consecutive ids are consecutive levels of a building. When the table has no next row, the
  // hitpoint bar above stays and the button is hidden.
  const BuildingInfo* next = BuildingMgr::getSingleton()->getBuildingInfo(building.buildingId + 1);
  if (!next) return btnUpgrade->setVisible(false);

  const int level = levelOf(building.buildingId);
  // The clan castle's title counts one lower: at level 1 it says 1, where another kind says 2.
  title_->setString(localText("upgrade_title", isClanCastle(building.buildingId) ? level : level + 1));
  name_->setString(building.info.Name);
  upgradeTime_->setString(buildTimeOf(*next));
  // Both start hidden. `refreshTownHall` and `refreshBarrack` show what they need, so they have to
  // run after this.
  unlockTip_->setVisible(false);
  upgradeDesc_->setVisible(false);
  showGains(building, *next);
  showCost(*next);

  const char* obstacle = obstacleTo(*next);
  // An obstacle disables the button but leaves it in view with its price, and the note gives the
  // reason.
  btnUpgrade->setEnabled(!obstacle);
  unUpgradeTip_->setVisible(obstacle != nullptr);
  if (obstacle) note_->setString(localText(obstacle));

  // An obstacle also suppresses the town hall's preview, while the barrack's appears either way.
  if (isTownHall(building.buildingId) && !obstacle) refreshTownHall(level);
  if (isBarrack(building.buildingId)) refreshBarrack(level);
}

void UpLevelUI::showGains(const Building& building, const BuildingInfo& next) {
  const BuildingInfo& now = building.info;
  const BuildingInfo& best = bestOfKind(building);
  // Both bars are measured against the best level. With 400 now, 450 next and 800 at best, they
  // show 400 and 450 of 800, and the text gets 400 and the increase of 50.
  const auto compare = [&](const AttributeRow& row, int BuildingInfo::*column, const char* text) {
    row.bar(now.*column, best.*column)
        .nextBar(next.*column, best.*column)
        .text(localText(text, now.*column, next.*column - now.*column));
  };

  compare(attribute(1), &BuildingInfo::Hitpoints, "playeruplevel_hitpoint");
  for (const Gain& gain : kGains) {
    if (gain.kind == building.kind()) compare(attribute(2), gain.column, gain.text);
  }
  if (isTownHall(building.buildingId)) {
    // The town hall's rows have full bars, and their texts name the present and the best capacity,
    // not the increase.
    attribute(2).bar(1, 1).text(localText("uplevel_capacity", now.MaxStoredGold, best.MaxStoredGold));
    attribute(3).bar(1, 1).text(localText("uplevel_capacity", now.MaxStoredElixir, best.MaxStoredElixir));
  }
}

void UpLevelUI::showCost(const BuildingInfo& next) {
  // These have to match the tags of the button's children in the layout.
  enum Tag { kPrice = 1, kMoneyIcon };
  showPrice(labelOf(*btnUpgrade, kPrice), next.BuildCost, next.BuildResource);
  if (next.BuildResource == MONEY_GEM) return;  // The layout's own icon is the gem.
  // Gems have left above, so whatever is not gold gets the elixir icon.
  btnUpgrade->getChildByTag<engine::Sprite>(kMoneyIcon)
      ->setFrame(frameNamed(next.BuildResource == MONEY_GOLD ? "info_icon_coin" : "info_icon_elixir"));
}

void UpLevelUI::refreshTownHall(int level) {
  constexpr int kCardWidth = 120;
  constexpr int kGap = 10;
  constexpr int kCountTag = 1;
  const Townhall_BuildingNums* now = TownhallLevelInfo::getSingleton()->getInfo(level);
  const Townhall_BuildingNums* next = TownhallLevelInfo::getSingleton()->getInfo(level + 1);
  const engine::Node* cards = loadLayout("uplevel_item.ccbi");
  // Tested before anything is shown, so a missing row or layout leaves both texts hidden.
  if (!now || !next || !cards) return;

  unlockTip_->setString(localText("uplevel_unlocks_buildings"));
  unlockTip_->setVisible(true);
  upgradeDesc_->setString(localText("uplevel_unlocks_tip", next->level));
  upgradeDesc_->setVisible(true);

  engine::ScrollView* strip = addStrip(*itemView_);
  const float scale = getDesignScale() * 0.9f;
  int x = kGap;
  for (const int kind : TownhallLevelInfo::getLevelBuildings()) {
    // Going from 2 to 5 buildings gives "X 3". A kind that does not grow is skipped and leaves no
    // hole, since `x` moves on only after a card was added.
    const int more = next->count(kind) - now->count(kind);
    // The layout's cards have the building kind as their tag.
    engine::Node* card = cards->getChildByTag(kind);
    if (more <= 0 || !card) continue;
    card->setScale(scale);
    card->setAnchorPoint({0, 0});
    card->setPosition(x, 0);
    labelOf(*card, kCountTag)->setString(formatString("X %d", more));
    strip->addChild(card);
    // At a scale of 0.5 a step is 60 + 10, so the cards start at 10, 80 and 150.
    x += static_cast<int>(scale * kCardWidth + kGap);
  }
  // By now `x` is one gap past the last card.
  finishStrip(*strip, x);
}

void UpLevelUI::refreshBarrack(int level) {
  unlockTip_->setString(localText("uplevel_unlocks_warrior"));
  unlockTip_->setVisible(true);
  // Adding the present level gives the kind shown for the next one: at level 1 the picture is that
  // of `kFirstTroopKind` + 1.
  auto* troop = engine::Sprite::createWithFrame(frameNamed(formatString("player2_%d", kFirstTroopKind + level)));
  troop->setPosition(itemView_->getContentSize().center());
  itemView_->addChild(troop);
}

bool UpLevelUI::onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) {
  // The base gets each name first, and only one that it does not take is looked for here.
  return InfoUI::onAssignCCBMemberVariable(owner, name, node) || MemberBinder(name, node)
                                                                     .bind("UpgradeTime", upgradeTime_)
                                                                     .bind("UnlockTip", unlockTip_)
                                                                     .bind("Note", note_)
                                                                     .bind("UnUpgradeTip", unUpgradeTip_)
                                                                     .bind("UpgradeDesc", upgradeDesc_)
                                                                     .bind("BtnUpgrade", btnUpgrade)
                                                                     .bind("ItemView", itemView_)
                                                                     .bound();
}

engine::ControlCallback UpLevelUI::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  // Selectors, unlike the variables above, are not passed to the base, so those the layout uses
  // have to be listed here. The callbacks are free functions that get the form as their argument.
  return CallbackResolver(this, name)
      .on("menuBackCallback", menuCloseCallback)
      .on("menuCloseCallback", menuCloseCallback)
      .on("menuUpCallback", menuUpCallback)
      .resolved();
}
