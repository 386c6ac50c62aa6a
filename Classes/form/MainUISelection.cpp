// The main display's row of actions for the selected building or hero.

#include <algorithm>

#include "GameWorld.h"
#include "form/FormHelpers.h"
#include "form/MainUI.h"
#include "form/MessageUI.h"
#include "helpers/TextHelpers.h"
#include "kesh/Game.h"
#include "kesh/data/BuildingMgr.h"
#include "kesh/net/ClanMgr.h"
#include "kesh/shell/GuideMgr.h"
#include "kesh/shell/SoundMgr.h"
#include "kesh/state/Arithmetic.h"
#include "kesh/state/HeroMgr.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/buildings/Building.h"

using namespace kesh;

namespace {

// Tags that the layout gives to the children of a priced button. The lookups below depend on them,
// so they change only together with the layout.
constexpr int kPriceTag = 1;
constexpr int kMoneyIconTag = 3;

void menuInfoCallback(MainUI*) {
  if (scene().curBuilding) GameWorld::current()->showInfoUI();
}

void menuUpgradeCallback(MainUI*) {
  if (!scene().curBuilding) return;
  GameWorld::current()->showUpLevelUI();
  advanceGuide();
}

void menuTroopsCallback(MainUI*) {
  if (!scene().curBuilding) return;
  GameWorld::current()->showBarrackUI();
  advanceGuide();
}

// The tutorial finishes the job at once and moves on, with no box. Otherwise the box gets no
// texts, because MessageUI writes its own message for this kind and takes the building and the
// price from the current selection.
void menuFastCallback(MainUI*) {
  if (!scene().curBuilding) return;
  if (tutorial().isGuiding()) {
    state().fastBuilding(*scene().curBuilding);
    tutorial().next();
  } else {
    MessageUI::show(MESSAGE_FINISH_NOW, {}, {});
  }
}

void menuRemoveCallback(MainUI*) {
  Building* obstacle = scene().curBuilding;
  if (!obstacle || !obstacle->record) return;
  const BuildingInfo& row = obstacle->info;

  // Zero missing means the player can pay, and the removal is tried straight away. With 200 gold
  // missing, the box opens with value 200, and PENDING_REMOVE names the action to repeat once that
  // is paid for in gems.
  int missing = shortfall(row.BuildCost, state().getMoney(row.BuildResource));
  if (missing == 0) {
    const ActionResult result = state().removeBuilding(*obstacle, missing);
    if (result != RESULT_OK) MessageUI::show(result, {}, {}, missing, PENDING_REMOVE);
  } else if (row.BuildResource != MONEY_GEM) {
    const std::string key = row.BuildResource == MONEY_GOLD ? "msg_nogold" : "msg_nooil";
    MessageUI::show(shortageOf(row.BuildResource), localText(key + "_title"), localText(key + "_message", missing),
                    missing, PENDING_REMOVE);
  }
}

void menuHelpClanCallback(MainUI*) {
  const int cooldown = ClanMgr::getSingleton()->helpCooldown;
  if (cooldown <= 0) {
    MessageUI::show(MESSAGE_REQUEST_TROOPS, localText("request_troops_title"), {});
  } else {
    MessageUI::show(MESSAGE_REQUEST_TROOPS_AGAIN, localText("request_troops_again_title"),
                    localText("request_troops_again_message"), LogicInfo::countTime2Gem(cooldown), PENDING_NONE);
  }
}

void menuTrainCallback(MainUI*) {
  if (HeroMgr::getSingleton()->heroSelected) GameWorld::current()->showHeroUI();
}

void menuHealCallback(MainUI*) {
  const int price = HeroMgr::getSingleton()->getFillHeroHPGems();
  if (price < 1) return;
  MessageUI::show(MESSAGE_REFILL_HERO, localText("recover_hero_hp_title"), localText("recover_hero_hp_message", price),
                  price, PENDING_NONE);
}

}  // namespace

struct MainUI::Offer {
  // May hold null for a button that is not on offer this time; the list goes to the row as it is.
  std::vector<engine::ControlButton*> buttons;
  bool guided = false;  ///< The tutorial may be waiting for this selection.
};

// Requires building.record, which onSelect has checked. The order of the tests matters: a job
// under way decides first, then the state, then obstacles, and only what is left is told apart by
// kind.
MainUI::Offer MainUI::offerFor(const Building& building) const {
  const int id = building.record->bid;
  if (building.record->occupiesWorker()) {
    return isObstacle(id) ? Offer{{btnFinish}} : Offer{{btnInfo_, btnCancel_, btnFinish}, true};
  }
  if (building.record->state != BUILDSTATE_NORMAL) return {};
  // Obstacles are settled before the kind limit below, so they get their remove button whatever
  // their kind number is.
  if (isObstacle(id)) return {{btnRemoveByGold_}};
  if (kindOf(id) >= BUILDING_BOMB) return {};

  // The next level is the row with the next id: for id 1003 it would be 1004. Where there is no
  // such row, upgrade is null and the button is not offered.
  engine::ControlButton* upgrade = BuildingMgr::getSingleton()->getBuildingInfo(id + 1) ? btnUpgrade : nullptr;
  switch (kindOf(id)) {
    case BUILDING_BARRACK:
      // Offered while troops train, unlike the laboratory's: the queue is held, paid for, until the upgrade ends.
      return {{btnInfo_, upgrade, btnTroops}, true};
    case BUILDING_WORKER:
      return {{btnInfo_}};
    case BUILDING_LABORATORY:
      return {{btnInfo_, state().canUpgradeLaboratry() ? upgrade : nullptr, btnResearch_}};
    case BUILDING_WALL:
      return {{btnInfo_, upgrade, scene().canSelectWall_line() ? btnRow_ : nullptr}};
    default:
      return {{btnInfo_, upgrade}, true};
  }
}

// The row is emptied first, so a deselection, a clan castle or a building without a record leaves
// no old buttons behind. The prices come after the assignment because showPrices asks the row
// which buttons it holds.
void MainUI::onSelect(bool selected, Building* building) {
  row_.clear();
  if (!selected || !building || !building->record || isClanCastle(building->record->bid)) return;

  const Offer offer = offerFor(*building);
  row_.assign(offer.buttons);
  if (offer.guided && tutorial().targetBuilding == building) advanceGuide();
  playerEffect(kindOf(building->record->bid));
  onRefurbishBuildingBtn();
  showPrices(*building);
}

// One branch is enough, since no offer holds more than one of these three buttons.
void MainUI::showPrices(const Building& building) const {
  if (row_.contains(btnUpgrade)) {
    // Dereferenced without a check because offerFor puts btnUpgrade in the row only after finding
    // this same next-level entry.
    const BuildingInfo& next = *BuildingMgr::getSingleton()->getBuildingInfo(building.record->bid + 1);
    showPrice(labelOf(*btnUpgrade, kPriceTag), next.BuildCost, next.BuildResource);
    if (next.BuildResource == MONEY_GEM) return;
    btnUpgrade->getChildByTag<engine::Sprite>(kMoneyIconTag)
        ->setFrame(frameNamed(next.BuildResource == MONEY_GOLD ? "map_Coins_icon" : "map_Elixir_icon"));
  } else if (row_.contains(btnRemoveByGold_)) {
    showPrice(labelOf(*btnRemoveByGold_, kPriceTag), building.info.BuildCost, building.info.BuildResource);
  } else if (row_.contains(btnFinish)) {
    labelOf(*btnFinish, kPriceTag)->setString(intToString(LogicInfo::countTime2Gem(building.timeLeft)));
  }
}

void MainUI::onSelectHero(bool selected) {
  if (tutorial().isGuiding()) return;
  HeroMgr& heroes = *HeroMgr::getSingleton();
  row_.clear();
  if (selected) {
    // A hero at 80 of 100 points gets both buttons, one at full health only the training button.
    row_.assign({btnTrain_, heroes.myHero.hp < heroes.myHero.maxhp ? btnHeal_ : nullptr});
    labelOf(*btnHeal_, kPriceTag)->setString(intToString(heroes.getFillHeroHPGems()));
    onRefurbishBuildingBtn();
    SoundMgr::getSingleton()->playEffect(formatString("player_deploy_%d.m4a", kindOf(heroes.myHero.heroid)));
  }
  // Set on deselection too, since menuTrainCallback relies on it to know whether a hero is
  // selected.
  heroes.heroSelected = selected;
}

void MainUI::onSelectRow() {
  scene().selectWall_line();
  row_.assign({btnRotate_});
  onRefurbishBuildingBtn();
}

void MainUI::onRefurbishBuildingBtn() {
  // Selections without an offer, such as kinds from BUILDING_BOMB on, leave nothing to raise or
  // point at.
  if (row_.buttons().empty()) return;
  row_.rise();
  tutorial().refreshArrowPos();
}

void MainUI::playerEffect(int kind) {
  static constexpr struct {
    int firstKind;
    int lastKind;
    const char* file;
  } kSounds[] = {
      {BUILDING_BARRACK, BUILDING_BARRACK, "select_barrack.mp3"},
      {BUILDING_GOLDSTORAGE, BUILDING_GOLDSTORAGE, "select_gold.mp3"},
      {BUILDING_ELIXIRSTORAGE, BUILDING_ELIXIRSTORAGE, "select_oil.mp3"},
      {BUILDING_TOWNHALL, 299, "select_build.mp3"},
      {BUILDING_CANNON, 199, "select_attack.mp3"},
  };
  // The first matching row wins and both ends count, so the single kinds stand ahead of the wide
  // ranges that might hold them too. A kind outside all rows makes no sound.
  for (const auto& [firstKind, lastKind, file] : kSounds) {
    if (kind >= firstKind && kind <= lastKind) return SoundMgr::getSingleton()->playEffect(file);
  }
}

engine::ControlCallback MainUI::resolveContextCallback(std::string_view name) {
  // The names are those the layout gives to its controls, so a change here needs the same change
  // there.
  return CallbackResolver(this, name)
      .on("menuInfoCallback", menuInfoCallback)
      .on("menuUpgradeCallback", menuUpgradeCallback)
      .on("menuTroopsCallback", menuTroopsCallback)
      .on("menuResearchCallback", [](MainUI*) { GameWorld::current()->showLabUI(); })
      .on("menuCancelCallback", [](MainUI*) { MessageUI::show(MESSAGE_CANCEL_BUILD, {}, {}); })
      .on("menuFinishCallback", menuFastCallback)
      .on("menuRemoveCallback", menuRemoveCallback)
      .on("menuHelpClanCallback", menuHelpClanCallback)
      .on("menuTrainCallback", menuTrainCallback)
      .on("menuHealCallback", menuHealCallback)
      .on("menuAddHeroHPCallback", menuHealCallback)
      .on("onSelectRow", &MainUI::onSelectRow)
      .on("onSelectRotate", [](MainUI*) { scene().rotationSelectWall_line(); })
      .resolved();
}
