/*
 * Drives the whole game for the benchmarks: plays scripts, swaps the scouted opponent for a
 * planned base and fights planned battles there. The constructor ends in the veteran's own base,
 * so a script has to find an opponent before replaceOpponent is called, and fight comes after
 * that. The swap and the fight write straight into the game's singletons, which the scripts share.
 */
#include "Veteran.h"

#include <algorithm>

#include "engine/app/Director.h"
#include "kesh/data/PersonMgr.h"
#include "kesh/state/HeroMgr.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"

using kesh::LogicInfo;
using kesh::PlayerScene;

// makeRun uses folder_ and renderer, so the class must declare both before player_.
Veteran::Veteran() : player_(makeRun(), {}) { play("tests/play/steps/own_base.script"); }

driver::Player::Run Veteran::makeRun() {
  driver::Player::Run run;
  run.setup.host.content = TOVRA_CONTENT_DIR;
  run.setup.host.dataDir = folder_.path();
  run.setup.host.preset = server::Preset::Veteran;
  run.setup.standIn = &renderer;
  return run;
}

void Veteran::play(const std::string& script) { player_.play(driver::readScript(TOVRA_SOURCE_DIR "/" + script)); }

void Veteran::zoomOut() { PlayerScene::getSingleton()->setScale(0, engine::director().getWinSize().center()); }

void Veteran::replaceOpponent(const support::DefendedBase& base) {
  LogicInfo& logic = *LogicInfo::getSingleton();
  // The old opponent is cleared before the new buildings are added, and onInitOther comes last,
  // when buildings and hero are both in place.
  logic.clearOtherScene();
  logic.resetBattleIndexes();
  for (const support::Site& site : base.sites) {
    logic.onAddOtherBuilding(logic.otherBuildings.emplace_back(kesh::UserBuildingInfo{
        .bid = site.buildingId, .x = site.cell.x, .y = site.cell.y, .state = kesh::BUILDSTATE_NORMAL}));
  }
  kesh::HeroInfo& defender = kesh::HeroMgr::getSingleton()->otherHero;
  defender.heroid = base.heroId;
  defender.skill3 = base.heroTalent;
  defender.hp = defender.maxhp = kesh::PersonMgr::getSingleton()->getSoldierInfo(base.heroId)->Hitpoints;
  PlayerScene::getSingleton()->onInitOther();
}

void Veteran::fight(const std::vector<support::Order>& orders, int frames, const std::function<void()>& afterFrame) {
  LogicInfo& logic = *LogicInfo::getSingleton();
  const auto camps = logic.myTroophousings;
  // Orders with troop 0 are hero skills and do not count as soldiers.
  logic.fightSoldierTotal = static_cast<int>(std::ranges::count_if(orders, &support::Order::troopId));

  auto order = orders.begin();
  for (int frame = 0; frame < frames && !logic.fightStopped; ++frame) {
    // The orders must be sorted by frame: one whose frame has already passed would hold up all
    // that follow it.
    for (; order != orders.end() && order->frame == frame; ++order) {
      if (order->troopId == 0) {
        PlayerScene::getSingleton()->useHeroSkill(order->skillId);
        continue;
      }
      // One soldier is entered just for this drop and its entry removed afterwards, so the army
      // neither runs short nor has any left over.
      logic.fightSoldiers.emplace_back(order->troopId, 1);
      logic.setSoldier2Fight(order->troopId);
      logic.dropSoldier2Fight(order->troopId, order->cell.x, order->cell.y);
      logic.fightSoldiers.pop_back();
    }
    stage().frame();
    afterFrame();
  }
  logic.myTroophousings = camps;
}
