#pragma once

#include <map>

#include "engine/scene/Layer.h"
#include "kesh/shell/ImgMgr.h"

class AchievementUI;
class BarrackUI;
class BonusUI;
class BuildUI;
class ChatUI;
class ChgScene;
class ClanUI;
class CreateUI;
class DailyBonusUI;
class FightUI;
class FindMatchUI;
class GameLayer;
class GiftUI;
class GuideUI;
class HeroUI;
class InfoUI;
class LabUI;
class MailUI;
class MainUI;
class NotifyUI;
class PlayerUpLevelUI;
class RaidNotifyUI;
class RankingUI;
class ReplayUI;
class SaleLogoUI;
class ScoreUI;
class SettingUI;
class Shop;
class SkillGlyphUI;
class SkillUI;
class SoldierUI;
class SpinUI;
class SupportUI;
class TypeShop;
class UpLevelUI;
class VisitUI;

/// Why the screen is covered while another base is fetched.
enum CoverMode : int {
  COVER_PLAIN = 0,
  COVER_SEARCH = 1,  ///< For an opponent or a stage; the only cover with a title and a way back.
  COVER_HOME = 2,    ///< After a battle.
};

/// Every form of the game scene hangs under this layer, which alone opens and closes them.
///
/// Showing a form that is open does nothing, and neither does hiding one that is closed. A form holds its sprite sheets
/// from its opening to its closing, or to the end of the scene: a sheet that several share stays until the last of
/// them closes. A closed form hears no more notifications and is destroyed at the end of the frame, so it may close
/// itself and carry on.
class GameWorld : public engine::Layer {
 public:
  /// Builds the game scene and makes it the running one.
  static void show();
  /// That of the game scene; null outside it.
  static GameWorld* current();

  static GameWorld* create() { return engine::create<GameWorld>(); }
  ~GameWorld() override;
  bool init() override;

  /// Asks whether to quit.
  void keyBackClicked() override;

  /// Covers the screen until the server has sent the base that was asked for. The cover ends by itself.
  void showChgScene(int mode);
  void hideChgScene();

  /// Keeps the sheets of an open form, or of the cover, until `letGoSheets` or the end of the scene.
  void holdSheets(const engine::Node* holder, kesh::SheetHold hold);
  void letGoSheets(const engine::Node* holder);

  // The own base

  /// The main display and the chat panel.
  void showMainUI();
  void hideMainUI();
  void showInfoUI();
  void hideInfoUI();
  void showUpLevelUI();
  void hideUpLevelUI();
  void showBarrackUI();
  void hideBarrackUI();
  void showTypeShop();
  void hideTypeShop();
  void showShop(int page);
  void hideShop();
  void showSaleLogoUI();
  void hideSaleLogoUI();

  // Attacks

  void showFindMatchUI();
  void hideFindMatchUI();
  void showFightUI();
  void hideFightUI();
  void showReplayUI();
  void hideReplayUI();
  void showScoreUI();
  void hideScoreUI();

  // The hero and the laboratory

  /// Does nothing in the early steps of the tutorial.
  void showHeroUI();
  void hideHeroUI();
  void showSkillUI();
  void hideSkillUI();
  void showSkillGlyphUI();
  void hideSkillGlyphUI();
  void showLabUI();
  void hideLabUI();
  void showSoldierUI();
  void hideSoldierUI();
  void showPlayerLevelUpUI();
  void hidePlayerLevelUpUI();

  // Rewards and settings

  void showAchievementUI();
  void hideAchievementUI();
  void showBonusUI();
  void hideBonusUI();
  void showDailyBonusUI();
  void hideDailyBonusUI();
  /// The defence report stays invisible for as long as the gift form is open.
  void showGiftUI();
  void hideGiftUI();
  void showSpinUI();
  void hideSpinUI();
  void showSettingUI();
  void hideSettingUI();
  void showSupportUI();
  void hideSupportUI();

  // Other players

  void showMailUI();
  void hideMailUI();
  void showRaidNotifyUI();
  void hideRaidNotifyUI();
  void showRankingUI();
  void hideRankingUI();
  void showClanUI();
  void hideClanUI();
  void showVisitUI();
  void hideVisitUI();

  // The tutorial and the notice strip

  /// With the bubble open already, makes its OK button the tutorial's target.
  void showGuideUI();
  void hideGuideUI();
  void showCreateUI();
  void hideCreateUI();
  void showNotifyUI();
  void hideNotifyUI();

  /// The layer below this one, which holds the base.
  GameLayer* gameLayer = nullptr;
  /// Held until the server client has let go of it, which may be a little after it was hidden.
  engine::RefPtr<ChgScene> chgScene;

  // Each form is null while it is closed.
  AchievementUI* achievementUI = nullptr;
  BarrackUI* barrackUI = nullptr;
  BonusUI* bonusUI = nullptr;
  BuildUI* buildUI = nullptr;
  ChatUI* chatUI = nullptr;
  ClanUI* clanUI = nullptr;
  CreateUI* createUI = nullptr;
  DailyBonusUI* dailyBonusUI = nullptr;
  FightUI* fightUI = nullptr;
  FindMatchUI* findMatchUI = nullptr;
  GiftUI* giftUI = nullptr;
  GuideUI* guideUI = nullptr;
  HeroUI* heroUI = nullptr;
  InfoUI* infoUI = nullptr;
  LabUI* labUI = nullptr;
  MailUI* mailUI = nullptr;
  MainUI* mainUI = nullptr;
  NotifyUI* notifyUI = nullptr;
  PlayerUpLevelUI* playerUpLevelUI = nullptr;
  RaidNotifyUI* raidNotifyUI = nullptr;
  RankingUI* rankingUI = nullptr;
  ReplayUI* replayUI = nullptr;
  SaleLogoUI* saleLogoUI = nullptr;
  ScoreUI* scoreUI = nullptr;
  SettingUI* settingUI = nullptr;
  Shop* shop = nullptr;
  SkillGlyphUI* skillGlyphUI = nullptr;
  SkillUI* skillUI = nullptr;
  SoldierUI* soldierUI = nullptr;
  SpinUI* spinUI = nullptr;
  SupportUI* supportUI = nullptr;
  TypeShop* typeShop = nullptr;
  UpLevelUI* upLevelUI = nullptr;
  VisitUI* visitUI = nullptr;

  GameWorld();

 private:
  void showBuildUI();
  void onReleaseChgScene();
  void makeOffers();

  std::map<const engine::Node*, kesh::SheetHold> heldSheets_;
};
