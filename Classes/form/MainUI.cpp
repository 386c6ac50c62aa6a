/*
 * Runs the home screen: money, experience, shield and worker displays, badges, and the buttons
 * that open the other forms. init() joins two layouts, subscribes to state and selection changes
 * and starts two timers, one for the shield and one for the money counters. After that, onNotify()
 * sends each event to the part that it concerns, and the displays are read anew from the shared
 * state. Button names are looked up among the navigation callbacks first and then among those for
 * the selected building.
 */
#include "form/MainUI.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "GameWorld.h"
#include "engine/Engine.h"
#include "form/FormHelpers.h"
#include "form/ShopTips.h"
#include "helpers/TextHelpers.h"
#include "kesh/Game.h"
#include "kesh/data/ConfigValMgr.h"
#include "kesh/data/ExperienceLevels.h"
#include "kesh/shell/GuideMgr.h"
#include "kesh/shell/SoundMgr.h"
#include "kesh/state/HeroMgr.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"

using namespace kesh;

namespace {

/// A raid that was still going on at the last login is news too, and one lasts this long at most.
bool isNewRaid(const FightMsg& entry) {
  constexpr int64_t kLongestRaidSeconds = 210;
  // With the last login at 10000, a raid that began at 9800 is news and one at 9790 is not.
  // Entries with logId -1 do not count.
  return entry.logId != -1 && entry.battleTime > state().lastLoginTime - kLongestRaidSeconds;
}

/// A callback that opens a form.
template <class... Args>
auto opens(void (GameWorld::*show)(Args...), std::type_identity_t<Args>... args) {
  // The world is looked up when the button is pressed, not when the callback is made; the
  // arguments are copied into it. Their types come from the method alone, so a call may pass
  // whatever converts to them.
  return [=](MainUI*) { (GameWorld::current()->*show)(args...); };
}

/// The same for a button that the tutorial leads through.
auto opensAndGuides(void (GameWorld::*show)()) {
  return [=](MainUI*) {
    (GameWorld::current()->*show)();
    // Advances only after the form has been opened, so that the next step finds it there.
    advanceGuide();
  };
}

void menuWorkerCallback(MainUI*) {
  GameWorld::current()->showShop(SHOP_RESOURCES);
  advanceGuide();
  clearShopTip(SHOP_RESOURCES);
}

/// Whatever the badge counted is on show in the form now.
void menuMailCallback(MainUI*) {
  // Done before the form opens, because the mailbox recounts the badge while it is set up and
  // should arrive at zero for what was counted here. Clearing raidNoticeDue also keeps a log that
  // arrives later from raising the raid notice.
  state().mailBadgeOn = false;
  state().raidNoticeDue = false;
  for (MailInfo& mail : state().mails) mail.seen = true;
  GameWorld::current()->showMailUI();
}

}  // namespace

// Null without a world, and also while the world has no main screen, so callers have to check.
MainUI* MainUI::current() { return GameWorld::current() ? GameWorld::current()->mainUI : nullptr; }

// The scene would otherwise go on reporting selections to a destroyed screen.
MainUI::~MainUI() { scene().removeSelectBuildingListener(this); }

bool MainUI::init() {
  engine::Node* display = loadLayout("main_ui.ccbi");
  engine::Node* buttons = loadLayout("main_button.ccbi");
  // Both layouts are needed before anything is attached or subscribed, so a failure leaves nothing
  // half set up.
  if (!display || !buttons) return false;
  addChild(display);
  ContextRow::install(*buttons, *display);

  startListening();
  scene().addSelectBuildingListener(this);
  if (tutorial().isGuiding()) tutorial().setMainUIButton(this, true);

  SoundMgr::getSingleton()->playBackgroundMusic("back.wav");
  engine::audio().setMusicVolume(1);
  btnFreeBonus->setVisible(!ConfigValMgr::getSingleton()->filterBonusInfo("bonus").empty());
  loadShopTips();

  // The interval has to stay one second, because each call takes exactly one off the shield.
  schedule(&MainUI::setProtectTimeStr, 1);
  schedule(&MainUI::updateMoney, MoneyCounter::kTickSeconds);
  initInfo();
  return true;
}

void MainUI::initInfo() {
  const UserInfo& me = state().myInfo;
  goldCounter_.start(status_.goldCurNums, iconGold_, me.gold);
  elixirCounter_.start(status_.elixirCurNums, iconElixir_, me.oil);
  gemCounter_.start(status_.gemNums, iconGem_, me.gem);

  // The ring takes over the sprite's place in the layout. Position, parent and order are read
  // before the sprite is removed, as removal may destroy it; expProgressSprite_ is not to be used
  // after that.
  expRing_ = engine::ProgressTimer::create(expProgressSprite_);
  expRing_->setPosition(expProgressSprite_->getPosition());
  expProgressSprite_->getParent()->addChild(expRing_, expProgressSprite_->getZOrder());
  expProgressSprite_->removeFromParent();

  // refreshInfo() writes only a chosen name, so without this an unnamed player would see the
  // layout's own text.
  status_.playerName->setString("");
  showBadge(*btnMail, 0);
  showBadge(*btnAchievement, 0);
  refreshInfo();
}

void MainUI::refreshInfo() {
  const UserInfo& me = state().myInfo;
  // The name counts as not chosen while it is the default: player 42 is called uid_42 until then.
  const bool isNamed = me.name != formatString("uid_%d", me.uid);
  if (isNamed) status_.playerName->setString(me.name);
  status_.showStanding(me);
  status_.showMoney(me);

  playerExp_->setString(intToString(me.exp));
  // As a percentage: 50 of the 200 points that the level needs fill a quarter of the ring.
  expRing_->setPercentage(fractionOf(me.exp, ExperienceLevels::getSingleton()->getCurExp(me.level)) * 100);
  const int workers = me.workerNums;
  // Free workers out of all: with 5 workers and 2 busy it reads 3/5.
  workerNums_->setString(formatString("%d/%d", workers - me.busyWorkers, workers));
  btnHero->setVisible(HeroMgr::getSingleton()->myHero.heroid != 0);
  // Zero seconds repaints the shield time without counting it down, so refreshing often does not
  // shorten the shield.
  setProtectTimeStr(0);
  countShopNums();
}

void MainUI::updateMoney(float) {
  // The counters get the current amounts at each tick, so a change of money needs no call of its
  // own to reach them.
  const UserInfo& me = state().myInfo;
  goldCounter_.tick(me.gold);
  elixirCounter_.tick(me.oil);
  gemCounter_.tick(me.gem);
}

void MainUI::setProtectTimeStr(float seconds) {
  int& left = state().myInfo.protectLeft;
  // Only the sign of `seconds` matters. The countdown works on the shared state itself, which the
  // mailbox reads before a revenge.
  if (seconds > 0 && left > 0) --left;
  shieldTime_->setString(getProtectTimeStr());
}

std::string MainUI::getProtectTimeStr() {
  int& left = state().myInfo.protectLeft;
  // Corrects the state as well as the text: a value of -3 is stored as 0 and shown as None.
  left = std::max(left, 0);
  return left > 0 ? formatDuration(left, true) : "None";
}

void MainUI::countShopNums() {
  int count = 0;
  // One number for the whole shop, summed over the pages that carry marks.
  for (const ShopPage page : kMarkedShopPages) count += countNewBuildings(page);
  showShopBadge(*btnShop, count);
}

void MainUI::countAchievementNums() { showBadge(*btnAchievement, state().countAchievementNums()); }

// Counting changes nothing, so the defence log and the mail list may each be counted whenever they end, in any order.
void MainUI::countMailNums() {
  const LogicInfo& game = state();
  const auto isNewMail = [&game](const MailInfo& mail) { return !mail.seen && mail.time > game.lastLoginTime; };
  // Raids count only while mailBadgeOn is set, mails in any case: two new raids and one unseen
  // mail give 3, or 1 once the flag is off.
  const auto raids = game.mailBadgeOn ? std::ranges::count_if(game.defenseLogs, isNewRaid) : 0;
  showBadge(*btnMail, static_cast<int>(raids + std::ranges::count_if(game.mails, isNewMail)));
}

void MainUI::reportRaids() {
  // Comes before the early return, so the badge is right even when no notice is due.
  countMailNums();
  // Reads and clears the flag in one step. It is used up even if no raid is new, so a later log
  // does not raise the notice unless the flag is set again.
  if (!std::exchange(state().raidNoticeDue, false)) return;
  if (std::ranges::any_of(state().defenseLogs, isNewRaid)) GameWorld::current()->showRaidNotifyUI();
}

bool MainUI::onNotify(int id, const void*) {
  switch (id) {
    case NOTIFY_USER_INFO:
    case NOTIFY_HERO_HP:
      refreshInfo();
      break;
    case NOTIFY_GUIDE_BUILDING:
      guide();
      break;
    case NOTIFY_LEVEL_UP:
      // Each level-up adds its own animation on top of the screen.
      addChild(loadLayout("levelup_am.ccbi"));
      break;
    case NOTIFY_DEFENSE_LOG:
      reportRaids();
      break;
    case NOTIFY_ACHIEVEMENT_CHG:
      countAchievementNums();
      break;
    case NOTIFY_REVENGE:
      // The battle is prepared from the stored player and log ids before the mailbox closes and
      // the scene changes.
      state().revengeAttackUserEx(state().revengeUid, state().revengeLogId);
      GameWorld::current()->hideMailUI();
      GameWorld::current()->showChgScene(COVER_PLAIN);
      break;
    default:
      break;
  }
  return true;
}

bool MainUI::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  MemberBinder binder(name, node);
  // One binder passes through both tables, so a name from either layout is handled in a single
  // call.
  return bindContextButtons(bindDisplay(binder)).bound();
}

MemberBinder& MainUI::bindDisplay(MemberBinder& binder) {
  return status_.bindTo(binder)
      .bind("PlayerExp", playerExp_)
      .bind("WorkerNums", workerNums_)
      .bind("ShieldTime", shieldTime_)
      .bind("IconGold", iconGold_)
      .bind("IconElixir", iconElixir_)
      .bind("IconGem", iconGem_)
      .bind("ExpProgressSprite", expProgressSprite_)
      .bind("InfoNode", infoNode)
      .bind("BtnShop", btnShop)
      .bind("BtnAttack", btnAttack)
      .bind("BtnHero", btnHero)
      .bind("BtnMail", btnMail)
      .bind("BtnAchievement", btnAchievement)
      .bind("BtnFreeBonus", btnFreeBonus)
      .bind("BtnAddWorker", btnAddWorker)
      .bind("BtnRanking", btnRanking)
      .bind("BtnAddShield", btnAddShield)
      .bind("BtnAddGems", btnAddGems)
      .bind("BtnSetting", btnSetting)
      .bind("BtnSpin", btnSpin)
      .bind("BtnClanWindow", btnClanWindow)
      .bind("IconLevel", idle_.iconLevel)
      .bind("HeroLevel", idle_.heroLevel)
      .bind("HeroHPTime", idle_.heroHPTime)
      .bind("HeroExp", idle_.heroExp)
      .bind("HeroHpProgress", idle_.heroHpProgress)
      .bind("HeroExpProgress", idle_.heroExpProgress)
      .bind("BtnAddHeroHP", idle_.btnAddHeroHP);
}

MemberBinder& MainUI::bindContextButtons(MemberBinder& binder) {
  return binder.in({"main_button.ccbi"})
      .bind("BtnInfo", btnInfo_)
      .bind("BtnTroops", btnTroops)
      .bind("BtnUpgrade", btnUpgrade)
      .bind("BtnCancel", btnCancel_)
      .bind("BtnFinish", btnFinish)
      .bind("BtnResearch", btnResearch_)
      .bind("BtnRemoveByGold", btnRemoveByGold_)
      .bind("BtnRotate", btnRotate_)
      .bind("BtnRow", btnRow_)
      .bind("BtnTrain", btnTrain_)
      .bind("BtnHeal", btnHeal_)
      .bind("BtnRemoveByElixir", idle_.btnRemoveByElixir)
      .bind("BtnClan", idle_.btnClan)
      .bind("BtnHelpClan", idle_.btnHelpClan);
}

engine::ControlCallback MainUI::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  const engine::ControlCallback navigation = CallbackResolver(this, name)
                                                 .on("menuAttackCallback", opensAndGuides(&GameWorld::showFindMatchUI))
                                                 .on("menuShopCallback", opensAndGuides(&GameWorld::showTypeShop))
                                                 .on("menuTaskCallback", opensAndGuides(&GameWorld::showAchievementUI))
                                                 .on("menuHeroCallback", opensAndGuides(&GameWorld::showHeroUI))
                                                 .on("menuShieldCallback", opens(&GameWorld::showShop, SHOP_SHIELDS))
                                                 .on("menuAddGemCallBack", opens(&GameWorld::showShop, SHOP_TREASURE))
                                                 .on("menuRankingCallback", opens(&GameWorld::showRankingUI))
                                                 .on("menuBonusCallback", opens(&GameWorld::showBonusUI))
                                                 .on("menuSettingCallback", opens(&GameWorld::showSettingUI))
                                                 .on("menuSpinCallback", opens(&GameWorld::showSpinUI))
                                                 .on("menuClanCallback", opens(&GameWorld::showClanUI))
                                                 .on("menuWorkerCallback", menuWorkerCallback)
                                                 .on("menuMailCallback", menuMailCallback)
                                                 .on("menuItemCallback", [](MainUI*) {})
                                                 .resolved();
  // Names unknown to the table above belong to the buttons of the selected building.
  return navigation ? navigation : resolveContextCallback(name);
}
