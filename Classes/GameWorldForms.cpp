/*
 * Opens and closes the forms through two templates that work on the world's own pointer members,
 * where null means closed. Opening loads the sheets, makes the form, adds it and files the sheets
 * under its address. Closing goes the other way: it clears the member, takes the form off the
 * listener lists and the scene, and then drops the sheets. Most methods only name a form, its
 * sheets and its height; the others add what must happen around that, such as reporting to
 * `LogicInfo` or hiding one form behind another.
 */
#include <initializer_list>
#include <utility>
#include <vector>

#include "GameWorld.h"
#include "engine/app/Director.h"
#include "engine/core/Log.h"
#include "form/AchievementUI.h"
#include "form/BarrackUI.h"
#include "form/BonusUI.h"
#include "form/BuildUI.h"
#include "form/ChatUI.h"
#include "form/ClanUI.h"
#include "form/CreateUI.h"
#include "form/DailyBonusUI.h"
#include "form/FightUI.h"
#include "form/FindMatchUI.h"
#include "form/GiftUI.h"
#include "form/GuideUI.h"
#include "form/HeroUI.h"
#include "form/InfoUI.h"
#include "form/LabUI.h"
#include "form/MailUI.h"
#include "form/MainUI.h"
#include "form/MessageUI.h"
#include "form/NotifyUI.h"
#include "form/PlayerUpLevelUI.h"
#include "form/RaidNotifyUI.h"
#include "form/RankingUI.h"
#include "form/ReplayUI.h"
#include "form/SaleLogoUI.h"
#include "form/ScoreUI.h"
#include "form/SettingUI.h"
#include "form/Shop.h"
#include "form/SkillGlyphUI.h"
#include "form/SkillUI.h"
#include "form/SoldierUI.h"
#include "form/SpinUI.h"
#include "form/SupportUI.h"
#include "form/TypeShop.h"
#include "form/UpLevelUI.h"
#include "form/VisitUI.h"
#include "kesh/shell/GuideMgr.h"
#include "kesh/shell/ImgMgr.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/buildings/Building.h"

using kesh::LogicInfo;
using kesh::PlayerScene;

namespace {

/// Names of the image table.
using Sheets = std::initializer_list<const char*>;

// Forms of equal height stack in the order they were opened. Offers lie over them, and the notice
// strip over both.
constexpr int kFormZ = 1;
constexpr int kOfferZ = 2;
constexpr int kNoticeZ = 20;

/// Opens a form unless it is open, holding its sheets until it closes. The arguments go to its `create`. True when it
/// was opened now.
template <class Form, class... Args>
bool openForm(GameWorld* world, Form*& form, Sheets sheets = {}, int z = kFormZ, Args... args) {
  if (form) return false;
  // Before the form is made: it shows their frames from its `init` on.
  kesh::SheetHold hold(sheets);
  // The member is set only when `create` returns, so a form that looks itself up in the world
  // during its `init` still finds null.
  form = Form::create(args...);
  // The member stays null, so a later call tries again, and the local hold ends here with its
  // sheets.
  if (!form) return false;
  world->addChild(form, z);
  // The hold passes to the world, or it would end with this function while the form is on screen.
  world->holdSheets(form, std::move(hold));
  return true;
}

void dismiss(engine::Node* form) {
  // The casts find out which lists a form can be on. A form that takes on either interface is thus
  // struck off here without code of its own.
  if (auto* listener = dynamic_cast<kesh::SelectBuildingListener*>(form)) {
    PlayerScene::getSingleton()->removeSelectBuildingListener(listener);
  }
  if (auto* listener = dynamic_cast<kesh::NotifyListener*>(form)) LogicInfo::getSingleton()->removeListener(listener);
  // Whoever closes a form is usually inside one of its operations.
  form->retain();
  // The extra reference lasts until the frame's autorelease; without it, the removal below could
  // destroy the form while its own method is still running.
  form->autorelease();
  form->removeFromParent();
}

/// Closes a form if it is open, and lets go of its sheets. True when it was open.
template <class Form>
bool closeForm(GameWorld* world, Form*& form) {
  if (!form) return false;
  // Cleared before anything else, so that a second hide reached from within the closing finds the
  // form closed already and does nothing.
  engine::Node* closed = std::exchange(form, nullptr);
  dismiss(closed);
  // The form still exists here, thanks to the delayed release, so its address cannot yet belong to
  // another holder.
  world->letGoSheets(closed);
  return true;
}

bool isBarracksSelected() {
  const kesh::Building* selected = PlayerScene::getSingleton()->curBuilding;
  // Other buildings carry a negative index, and a selected one may have no record at all.
  return selected && selected->record && selected->record->barrackIndex >= 0;
}

}  // namespace

void GameWorld::showMainUI() {
  // The base cannot be played without its display. One that refused its layout has named what the layout lacks.
  if (!mainUI && !openForm(this, mainUI)) {
    engine::log("the main display cannot be shown: the game ends");
    engine::director().endForFault("the content cannot be used: the main display lacks members of its layouts");
    return;
  }
  // Reached with the main display open already as well, so a repeated call brings back a chat
  // panel that is missing.
  openForm(this, chatUI);
}

void GameWorld::hideMainUI() {
  closeForm(this, mainUI);
  closeForm(this, chatUI);
}

void GameWorld::showBuildUI() {
  // No method closes this form; it stays for as long as the scene does.
  if (openForm(this, buildUI)) buildUI->setAnchorPoint({0, 0});
}

void GameWorld::showInfoUI() { openForm(this, infoUI); }

void GameWorld::hideInfoUI() { closeForm(this, infoUI); }

void GameWorld::showUpLevelUI() { openForm(this, upLevelUI); }

void GameWorld::hideUpLevelUI() { closeForm(this, upLevelUI); }

void GameWorld::showBarrackUI() {
  // Checked here and not left to `openForm`, or the opening would be reported again for a form
  // that is open.
  if (barrackUI) return;
  if (isBarracksSelected()) LogicInfo::getSingleton()->onOpenBarrack();
  openForm(this, barrackUI);
}

void GameWorld::hideBarrackUI() {
  // The end of the app and a restart call this without knowing whether the form is open. When it
  // is closed, nothing may be reported.
  if (!barrackUI) return;
  // Whatever is selected by now: a pinch behind the troop's information can take the selection off the barracks, and
  // what the form trained and took must go up all the same.
  LogicInfo::getSingleton()->onCloseBarrack();
  closeForm(this, barrackUI);
  PlayerScene& scene = *PlayerScene::getSingleton();
  // The building that is selected by now is selected anew, but only once the form is gone.
  if (scene.curBuilding) scene.selectBuilding(*scene.curBuilding);
}

void GameWorld::showTypeShop() { openForm(this, typeShop, {"shop"}); }

void GameWorld::hideTypeShop() { closeForm(this, typeShop); }

void GameWorld::showShop(int page) {
  // An open shop keeps its page: asking for page 2 while page 0 shows changes neither the form nor
  // `shopPage`.
  if (shop) return;
  LogicInfo::getSingleton()->shopPage = page;
  openForm(this, shop, {"shop"}, kFormZ, page);
}

void GameWorld::hideShop() {
  closeForm(this, shop);
  // Called even if the shop was not open.
  MessageUI::comeBack();
}

void GameWorld::showSaleLogoUI() { openForm(this, saleLogoUI, {"shop_sale_item"}); }

void GameWorld::hideSaleLogoUI() { closeForm(this, saleLogoUI); }

// The cover of `showChgScene` holds the same two sheets. If it opens before this form closes, they
// stay loaded in between.
void GameWorld::showFindMatchUI() { openForm(this, findMatchUI, {"wars_bg", "wars_map"}); }

void GameWorld::hideFindMatchUI() { closeForm(this, findMatchUI); }

void GameWorld::showFightUI() { openForm(this, fightUI, {"hero_skill"}); }

void GameWorld::hideFightUI() { closeForm(this, fightUI); }

void GameWorld::showReplayUI() {
  // An open replay keeps the time it has; only a new one is given its length.
  if (!openForm(this, replayUI, {"replay"})) return;
  const auto events = LogicInfo::getSingleton()->fightLog.ctrlRecords();
  // The time of the last record stands for the whole battle, so the records must be in order of
  // time. With records at 0, 12 and 45 it is 45, and without records 0.
  replayUI->setBattleTime(events.empty() ? 0 : events.back().time);
}

void GameWorld::hideReplayUI() { closeForm(this, replayUI); }

// The mode is read once, at the opening. The height has to be spelled out because the arguments
// for `create` follow it.
void GameWorld::showScoreUI() { openForm(this, scoreUI, {"hero_head"}, kFormZ, LogicInfo::getSingleton()->gameMode); }

void GameWorld::hideScoreUI() { closeForm(this, scoreUI); }

void GameWorld::showHeroUI() {
  if (kesh::GuideMgr::getSingleton()->step < kesh::GuideMgr::kHeroStep) return;
  openForm(this, heroUI, {"hero_head", "hero_skill"});
}

void GameWorld::hideHeroUI() { closeForm(this, heroUI); }

void GameWorld::showSkillUI() { openForm(this, skillUI, {"hero_skill"}); }

void GameWorld::hideSkillUI() { closeForm(this, skillUI); }

void GameWorld::showSkillGlyphUI() { openForm(this, skillGlyphUI, {"hero_skill"}); }

void GameWorld::hideSkillGlyphUI() { closeForm(this, skillGlyphUI); }

void GameWorld::showLabUI() { openForm(this, labUI, {"soldierui"}); }

void GameWorld::hideLabUI() { closeForm(this, labUI); }

void GameWorld::showSoldierUI() { openForm(this, soldierUI, {"soldierui"}); }

void GameWorld::hideSoldierUI() { closeForm(this, soldierUI); }

void GameWorld::showPlayerLevelUpUI() { openForm(this, playerUpLevelUI); }

void GameWorld::hidePlayerLevelUpUI() {
  // Comes before the check for an open form, so the laboratory is shown again in any case.
  if (labUI) labUI->setVisible(true);
  closeForm(this, playerUpLevelUI);
}

void GameWorld::showAchievementUI() { openForm(this, achievementUI); }

void GameWorld::hideAchievementUI() { closeForm(this, achievementUI); }

void GameWorld::showBonusUI() { openForm(this, bonusUI); }

void GameWorld::hideBonusUI() { closeForm(this, bonusUI); }

void GameWorld::showDailyBonusUI() { openForm(this, dailyBonusUI, {}, kOfferZ); }

void GameWorld::hideDailyBonusUI() { closeForm(this, dailyBonusUI); }

void GameWorld::showGiftUI() {
  openForm(this, giftUI, {"ui_reward_npc", "reward"}, kOfferZ);

  // Holds for a gift form that was open before, too. `showRaidNotifyUI` covers the opposite order,
  // with the report opening second.
  if (giftUI && raidNotifyUI) raidNotifyUI->setVisible(false);
}

void GameWorld::hideGiftUI() {
  closeForm(this, giftUI);

  // The report may have been closed in the meantime, and then there is nothing to bring back.
  if (raidNotifyUI) raidNotifyUI->setVisible(true);
}

void GameWorld::showSpinUI() { openForm(this, spinUI, {"spin"}); }

void GameWorld::hideSpinUI() { closeForm(this, spinUI); }

void GameWorld::showSettingUI() { openForm(this, settingUI); }

void GameWorld::hideSettingUI() { closeForm(this, settingUI); }

void GameWorld::showSupportUI() { openForm(this, supportUI); }

void GameWorld::hideSupportUI() { closeForm(this, supportUI); }

void GameWorld::showMailUI() { openForm(this, mailUI); }

void GameWorld::hideMailUI() { closeForm(this, mailUI); }

void GameWorld::showRaidNotifyUI() {
  if (openForm(this, raidNotifyUI, {"ui_attacked_npc"}) && giftUI) raidNotifyUI->setVisible(false);
}

void GameWorld::hideRaidNotifyUI() { closeForm(this, raidNotifyUI); }

// "clan_icon" stays after it closes: the boot scene loaded it for the castle, the chat panel and the clan forms.
void GameWorld::showRankingUI() { openForm(this, rankingUI, {"game_title", "clan_icon"}); }

void GameWorld::hideRankingUI() { closeForm(this, rankingUI); }

void GameWorld::showClanUI() { openForm(this, clanUI); }

void GameWorld::hideClanUI() { closeForm(this, clanUI); }

void GameWorld::showVisitUI() { openForm(this, visitUI); }

void GameWorld::hideVisitUI() { closeForm(this, visitUI); }

void GameWorld::showGuideUI() {
  // Only for a bubble that was open before this call; `openForm` then does nothing. For a new one
  // the target is not set here.
  if (guideUI) kesh::GuideMgr::getSingleton()->targetControl = guideUI->btnOK;
  openForm(this, guideUI);
}

void GameWorld::hideGuideUI() { closeForm(this, guideUI); }

void GameWorld::showCreateUI() { openForm(this, createUI, {"hero_head"}); }

void GameWorld::hideCreateUI() { closeForm(this, createUI); }

void GameWorld::holdSheets(const engine::Node* holder, kesh::SheetHold hold) {
  // A second hold for the same holder replaces the first. The holder serves as a key and is never
  // looked into.
  heldSheets_.insert_or_assign(holder, std::move(hold));
}

// A holder without sheets on file is no error, so letting go twice does no harm.
void GameWorld::letGoSheets(const engine::Node* holder) { heldSheets_.erase(holder); }

void GameWorld::showNotifyUI() { openForm(this, notifyUI, {}, kNoticeZ); }

void GameWorld::hideNotifyUI() { closeForm(this, notifyUI); }
