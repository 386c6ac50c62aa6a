// What the buttons of a message box do. The server can open a box of any kind at any time, even in the boot scene, so
// a step whose form manager, form or building is missing is left out.

#include "GameWorld.h"
#include "HelloWorld.h"
#include "NativeEntry.h"
#include "Utils/platform/CAppPlatform.h"
#include "engine/app/Director.h"
#include "form/ClanEditUI.h"
#include "form/ClanUI.h"
#include "form/LabUI.h"
#include "form/MainUI.h"
#include "form/MessageUI.h"
#include "form/NotifyUI.h"
#include "form/Shop.h"
#include "form/SkillGlyphUI.h"
#include "helpers/TextHelpers.h"
#include "kesh/Game.h"
#include "kesh/net/ClanMgr.h"
#include "kesh/net/HttpClient.h"
#include "kesh/shell/GuideMgr.h"
#include "kesh/state/HeroMgr.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/buildings/Building.h"

using kesh::scene;
using kesh::server;
using kesh::state;

namespace {

void showNoGems() { MessageUI::show(MESSAGE_NO_GEM, {}, {}, PENDING_NONE); }

/// The shop shows one page at a time: a box opened over another page, the shields', takes the player away from it.
void openGemShop() {
  GameWorld* world = GameWorld::current();
  if (!world) return;
  if (world->shop && world->shop->page() != kesh::SHOP_TREASURE) world->hideShop();
  world->showShop(kesh::SHOP_TREASURE);
  // A box above every form would leave the shop dead under the one whose payment fell short.
  if (world->shop) MessageUI::stepAside();
}

void quit() {
  engine::director().end();
  native::applicationWillTerminate();
}

// Acts on the building selected when OK is pressed. If its work has ended while the box was open,
// occupiesWorker() is false and nothing is cancelled.
void cancelSelectedJob() {
  kesh::Building* building = scene().curBuilding;
  if (!building || !building->record || !building->record->occupiesWorker()) return;
  state().cancelBuild(*building);
  scene().onBuildingSelect(false, nullptr);
}

void endBattle() {
  GameWorld* world = GameWorld::current();
  if (!world) return;
  state().onStopAttack(false);
  world->hideFightUI();
  world->showScoreUI();
}

// The plain cover goes up once the replay has stopped and its form is hidden, so it is in place
// when goHome() starts.
void leaveReplay() {
  GameWorld* world = GameWorld::current();
  if (!world) return;
  state().stopReplay();
  world->hideReplayUI();
  world->showChgScene(COVER_PLAIN);
  state().goHome(false, false);
}

void claimRatingReward() {
  state().requestGradeGem();
  CAppPlatform::sharedAppPlatform()->rateAppOption(true);
}

void leaveClan() {
  kesh::ClanMgr::getSingleton()->leave();
  if (GameWorld* world = GameWorld::current()) {
    world->hideClanUI();
    if (world->mainUI) world->mainUI->onSelect(false, nullptr);
  }
  scene().updateClan(0, 0, "");
}

// The id comes from the box, but the way in from the clan being viewed. A clan that is neither
// open nor joined by request gets no call at all.
void joinClan(int clanId) {
  const int joinType = kesh::ClanMgr::getSingleton()->viewedClan.joinType;
  if (joinType == kesh::CLAN_OPEN) server().joinAlliance(clanId);
  if (joinType == kesh::CLAN_BY_REQUEST) server().joinAllianceByAsk(clanId);
}

// Checks that the gems are there without charging them. The box it opens has a field of its own,
// whose text confirm() sends once OK is pressed.
void requestTroopsAgain(int gems) {
  if (state().getMoney(kesh::MONEY_GEM) < gems) return showNoGems();
  MessageUI::show(MESSAGE_REQUEST_TROOPS, localText("request_troops_title"), {});
}

void searchAgain(GameWorld& world) {
  world.showChgScene(COVER_SEARCH);
  state().findAttackUser();
  world.hideFightUI();
  world.hideFindMatchUI();
}

// The clan form may be on another page by now; the cast then gives null and nothing is created.
void createClanAgain(GameWorld& world) {
  if (!world.clanUI) return;
  if (auto* form = dynamic_cast<ClanEditUI*>(world.clanUI->currentPage())) form->menuCreateCallback();
}

// Repeats the order that PlayerUpLevelUI::menuUpgradeCallback() could not pay for. infoSoldierId
// still names the troop, because that form keeps it when oil is short, and it may be cleared only
// after the next level has been worked out from it.
void researchAgain() {
  int missing = 0;
  state().addUpgradeSoldier(state().getMySoldierLevel(state().infoSoldierId) + 1, missing);
  GameWorld* world = GameWorld::current();
  if (world && world->labUI) world->labUI->refreshInfo();
  state().infoSoldierId = 0;
  if (world) world->hidePlayerLevelUpUI();
}

/// The picker closes the box itself.
void changeGlyph() {
  GameWorld* world = GameWorld::current();
  if (world && world->skillGlyphUI) world->skillGlyphUI->changeSkill();
}

}  // namespace

// A null building is allowed and gets the id 0, so a box without a job can be built the same way.
MessageUI::Job::Job(const kesh::Building* building)
    : building_(building), buildingId_(building ? building->buildingId : 0) {}

// The kept pointer may outlive its building, so it is only compared with those in the scene and
// never followed. What is returned comes from the scene's own list.
kesh::Building* MessageUI::Job::runningAt() const {
  for (const auto& building : scene().buildings) {
    // The id is compared too, since a new building may have been given the address of one that is
    // gone.
    if (building.get() != building_ || building->buildingId != buildingId_) continue;
    return !building->removeMark && building->record && building->record->occupiesWorker() ? building.get() : nullptr;
  }
  return nullptr;
}

// The reference keeps the box alive to the end of the call, even if a step of confirm() or close()
// drops the last other one. confirm() comes first, as it reads the box's value, action and typed
// text.
void MessageUI::menuOKCallback() {
  const engine::RefPtr<MessageUI> held = this;
  confirm();
  close();
}

// A kind without a case here, such as MESSAGE_NOTICE, needs no step: its OK button only closes the
// box.
void MessageUI::confirm() {
  switch (kind_) {
    case MESSAGE_NO_GEM:
      return openGemShop();
    case MESSAGE_DISCONNECTED:
    case MESSAGE_SYNC_ERROR:
    case MESSAGE_TIMES_OUT:
      return HelloWorld::showEx();
    case MESSAGE_QUIT:
      return quit();
    case MESSAGE_CANCEL_BUILD:
      return cancelSelectedJob();
    case MESSAGE_END_BATTLE:
      return endBattle();
    case MESSAGE_LOSE_SHIELD:
      return confirmShieldLoss();
    case MESSAGE_RATE:
      return CAppPlatform::sharedAppPlatform()->rateApp();
    case MESSAGE_RATE_REWARD:
      return claimRatingReward();
    case MESSAGE_LEAVE_REPLAY:
      return leaveReplay();
    case MESSAGE_ACCOUNT_NEW:
    case MESSAGE_ACCOUNT_CHANGE:
    case MESSAGE_ACCOUNT_CONFIRM:
      return confirmAccountChange();
    case MESSAGE_LEAVE_CLAN:
      return leaveClan();
    case MESSAGE_JOIN_CLAN:
      return joinClan(value_);
    case MESSAGE_NO_PVE_LIFE:
      return state().goHome(false, false);
    case MESSAGE_REQUEST_TROOPS:
      kesh::ClanMgr::getSingleton()->sendHelp(typedText());
      return;
    case MESSAGE_REQUEST_TROOPS_AGAIN:
      return requestTroopsAgain(value_);
    case MESSAGE_ORDER_CONFIRM:
    case MESSAGE_GET_GEM:
      return state().addGem(value_);
    default:
      return;
  }
}

// The same kind serves two purposes. With PENDING_SHIELDED_SEARCH the player goes on to look for
// an opponent; with another action the revenge is requested for the entry given to setObject(),
// and without an entry nothing is sent.
void MessageUI::confirmShieldLoss() {
  if (action_ != PENDING_SHIELDED_SEARCH) {
    if (revengeEntry_) server().requestRevenge(revengeEntry_->score.attacker.uid, revengeEntry_->logId);
  } else if (GameWorld* world = GameWorld::current()) {
    state().findAttackUser();
    world->showChgScene(COVER_SEARCH);
    world->hideFindMatchUI();
  }
}

/// A player who has a base to lose is asked once more, in writing.
void MessageUI::confirmAccountChange() {
  if (kind_ == MESSAGE_ACCOUNT_CHANGE && kesh::GuideMgr::getSingleton()->isGuideEnd()) {
    show(MESSAGE_ACCOUNT_CONFIRM, localText("userid_confirm_title"), localText("userid_confirm_message"));
  } else if (kind_ != MESSAGE_ACCOUNT_CONFIRM || typedText() == kConfirmation) {
    state().rebindGameCenter(true);
  }
}

void MessageUI::menuCloseCallback(engine::ControlButton* sender) {
  const engine::RefPtr<MessageUI> held = this;
  close();
  kesh::GuideMgr& guide = *kesh::GuideMgr::getSingleton();
  // The guide may have been pointing at this very button. Its current step is then refreshed,
  // after close(), so that it no longer sees the box on the scene.
  if (sender && sender == guide.targetControl.get()) guide.refresh(guide.step, guide.subStep);
}

// Unlike menuOKCallback(), this leaves closing to each payment, so that one that fell short can
// keep its box open. The reference matters to those that go on using members after close().
void MessageUI::menuGemCallback() {
  const engine::RefPtr<MessageUI> held = this;
  switch (kind_) {
    case MESSAGE_NO_GOLD:
      return payForGold();
    case MESSAGE_NO_OIL:
      return payForOil();
    case MESSAGE_NO_WORKER:
      return payForWorker();
    case MESSAGE_FINISH_NOW:
      return payForFinish();
    case MESSAGE_REFILL_HERO:
      return payForHero();
    case MESSAGE_CHANGE_GLYPH:
      return changeGlyph();
    case MESSAGE_REFILL_PVE_LIFE:
      return payForLives();
    default:
      return;
  }
}

// When the gems are short the game state opens a box that says so. The boxes for gold and for a builder mostly stay
// under it, ready for another try once gems have been bought.

void MessageUI::payForGold() {
  GameWorld* world = GameWorld::current();
  if (action_ == PENDING_SEARCH) {
    // Returning here skips the close() at the end, which leaves the box open for another try.
    if (!world || !state().getGoldEx(gemPrice_)) return;
    searchAgain(*world);
  } else if (action_ == PENDING_CREATE_CLAN) {
    // The clan form has to be hidden after the retry, which goes through its current page. On this
    // path the form and the box go away even when the gems were short.
    if (world && state().getGoldEx(gemPrice_)) createClanAgain(*world);
    if (world) world->hideClanUI();
  } else {
    kesh::Building* selected = scene().curBuilding;
    if (!selected || !state().getGoldEx(gemPrice_)) return;
    redoOn(*selected);
  }
  close();
}

// A building must be selected even for research, or the payment is not tried. On a shortage this
// box closes before the one about gems opens, so the two are never stacked.
void MessageUI::payForOil() {
  kesh::Building* selected = scene().curBuilding;
  if (!selected) return;
  if (!state().getOilEx(gemPrice_)) {
    close();
    return showNoGems();
  }
  if (action_ == PENDING_RESEARCH) researchAgain();
  // Does nothing after a research, as redoOn() has no step for PENDING_RESEARCH.
  redoOn(*selected);
  close();
}

// Pays to finish the job that holds the builder, then repeats the player's order on the selected
// building. If that job has ended by itself meanwhile, nothing is paid and the box just closes.
void MessageUI::payForWorker() {
  if (kesh::Building* busy = job_.runningAt()) {
    kesh::Building* selected = scene().curBuilding;
    if (!selected || !state().fastBuilding(*busy)) return;
    redoOn(*selected);
  }
  close();
}

void MessageUI::payForFinish() {
  close();
  // job_ is read after close(), which works only because menuGemCallback() still holds the box.
  if (kesh::Building* busy = job_.runningAt()) state().fastBuilding(*busy);
}

void MessageUI::payForHero() {
  if (kesh::HeroMgr::getSingleton()->fastHeroHP()) {
    state().onNotify(kesh::NOTIFY_HERO_REFILL);
  } else if (state().isAttackMode()) {
    // During an attack a line in the notice strip is enough; a modal box would cover the battle.
    NotifyUI::note(localText("not_enough_gems"));
  } else {
    showNoGems();
  }
  close();
  if (MainUI* display = MainUI::current()) display->onSelectHero(true);
}

void MessageUI::payForLives() {
  // Asks for every missing life at once: with 2 lives of 5 it requests 3, for value_ gems.
  server().addPVELife(state().pveMaxLife - state().pveLife, value_);
  state().chgGem(-value_);
  state().onNotify(kesh::NOTIFY_USER_INFO);
  close();
}

// The action is compared with three different values, so at most one step runs, and PENDING_NONE
// runs none.
void MessageUI::redoOn(kesh::Building& building) const {
  if (!building.record) return;
  int missing = 0;
  if (action_ == PENDING_UPGRADE) state().upLevel(building, missing);
  if (action_ == PENDING_BUILD) state().buildBuilding(building, missing);
  if (action_ == PENDING_REMOVE) state().removeBuilding(building, missing);
}
