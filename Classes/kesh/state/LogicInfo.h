#pragma once

#include <json/forwards.h>

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "helpers/Utilities.h"
#include "kesh/data/Ids.h"
#include "kesh/data/TownhallLevelInfo.h"
#include "kesh/shell/Listeners.h"
#include "kesh/state/Enums.h"
#include "kesh/state/FightLog.h"
#include "kesh/state/NotifyId.h"
#include "kesh/state/Records.h"

namespace kesh {

class Building;
class Person;
struct AchievementNode;
struct BuildingInfo;

/// The game state: the player, both bases, the army and the battle.
///
/// The server's replies fill it. A player's action is checked and applied here at once, and reported to the server
/// without waiting for an answer. Whatever changed is announced to the notification listeners. Main thread only.
/// A "clock second" is a reading of getServerSeconds(); cells count from 0.
class LogicInfo : public NetListener {
 public:
  static constexpr int kListedAchievementTypes = 16;  ///< The last type is counted but never shown.
  static constexpr int kShopPages = 6;

  /// Keys of `asyncViews`.
  static constexpr int kAsyncPurchaseFailed = 1;
  static constexpr int kAsyncGemsEarned = 2;

  /// Values of `pvpFight`.
  static constexpr int kNoFight = -1;
  static constexpr int kCampaignFight = 0;
  static constexpr int kPlayerFight = 1;

  static LogicInfo* getSingleton();

  LogicInfo(const LogicInfo&) = delete;
  LogicInfo& operator=(const LogicInfo&) = delete;

  // Game mode

  bool isNormalMode() const { return gameMode == GAMEMODE_NORMAL; }
  /// A live attack or a replay.
  bool isAttackMode() const { return gameMode == GAMEMODE_REALATTACK || gameMode == GAMEMODE_REPLAY; }
  /// A live attack, the only mode that writes the battle log.
  bool isRealAttackMode() const { return gameMode == GAMEMODE_REALATTACK; }
  bool isVisitMode() const { return gameMode == GAMEMODE_VISIT; }
  void chg2Wait() { gameMode = GAMEMODE_WAIT; }

  GameMode gameMode = GAMEMODE_WAIT;

  // Replies and notifications

  /// Whether an earlier run's actions wait to be sent again. Until then the server's view of the army is out of date.
  static bool savedActionsWait();
  /// Applies one reply of the server and hands it on to ClanMgr. Always true: later listeners see it too.
  bool onProc(const Json::Value& reply) override;

  /// Puts the listener last, dropping an earlier registration. Not owned. Safe during a delivery.
  void addListener(NotifyListener* listener);
  /// Safe during a delivery.
  void removeListener(NotifyListener* listener);
  /// Tells the listeners in order, until one returns false. `id` is a NotifyId or a message box's kind.
  void onNotify(int id, const void* data = nullptr);
  /// Stores the loading fraction, 0 to 1, and announces it.
  void onNotifyLoading(float progress);

  // Life cycle

  /// Uploads the changed training queues, before another base replaces the own one.
  void onChangeScene() { uploadArmy(); }
  /// Uploads the army and the play time, and schedules the local reminders.
  void onPause();
  /// Also called once at launch.
  void onResume();
  /// Ends and reports a live attack (abandonAttack).
  void onExit();
  /// Drops the login, both bases, the queued requests and every listener, before the game restarts.
  void resetAll();
  /// Sets what a pause calls to drop the pending touches; null for nothing.
  void setClearTouchFunc(std::function<void()> clearTouch);

  bool pausing = false;    ///< onPause is running: requests are queued but not sent.
  bool wasPaused = false;  ///< The app has been paused at least once.
  int pauseTime = 0;       ///< Clock second; 0 before the first pause and after a restart.
  int resumeTime = 0;      ///< Clock second of the last resume.
  int awayTime = 0;        ///< Seconds spent in the background, which the next frame catches up on.
  /// Whether `resumeTime` holds a resume. It may be 0: the clock reads 0 in its first second, before a login sets it.
  bool resumed = false;

  // Login and account

  /// Renames the player, here, on the server and in the settings store.
  void updateUserName(std::string_view name);
  /// Keeps the player's id and name in the settings store, as `savedUid` and `savedName`.
  void saveUser();
  /// Takes the platform's account and, once in the game, asks whose it is.
  void onGetDeviceUserName(std::string_view account, std::string_view userName);
  /// Asks the server which player the platform account is bound to, unless that was asked already.
  void checkUserCenterBind();
  /// With `toBound`, restarts as the account's player if it has one. Otherwise binds the account to the own player.
  void rebindGameCenter(bool toBound);

  UserInfo myInfo;
  UserInfo otherInfo;
  int savedUid = 0;  ///< 0 while this device has no player.
  std::string savedName;
  std::string deviceId;
  bool versionChecked = false;
  bool deviceLoginSent = false;
  bool loginDone = false;       ///< The own base has arrived completely.
  bool firstLoginDone = false;  ///< It has done so at least once.
  bool keepAliveOn = false;
  int lastKeepAliveTime = 0;  ///< Clock second.
  int lastLoginTime = 0;      ///< Clock second of the previous login: later mails and defences are new.
  int msgNums = 0;            ///< Counts the requests; each carries it.
  int resendTotal = -1;       ///< Saved actions being sent again.
  float loadingProgress = 0;
  std::string loadingText;
  std::string platformUserId;    ///< The platform account, an e-mail address.
  std::string platformUserName;  ///< Its part before the at sign.
  bool bindChecked = false;
  int accountUid = 0;  ///< The owner of the platform account; 0 for none.
  std::string accountName;
  int accountBaseLevel = 0;
  int accountLevel = 0;

  // Money

  /// The own balance of a MoneyType; 0 for any other value.
  int getMoney(int moneyType) const;
  /// chgGem, chgGold or chgOil.
  void chgMoney(int moneyType, int amount);
  /// Adds a signed amount. The balance stays between 0 and the capacity: what does not fit is lost.
  void chgGold(int amount);
  void chgOil(int amount);
  /// Spends gems, unless they are short. A positive amount is only offered, in a box whose button calls addGem.
  void chgGem(int amount);
  void addGem(int amount);
  /// Spends the price, or reports the shortage with its amount in `missing`.
  ActionResult pay(int moneyType, int price, int& missing);
  /// Whether the player has these gems. If not, a box says how many are missing.
  bool requireGems(int price) const;
  /// Buys gold, or elixir, for this many gems. When they are short a box says so and the result is false.
  bool getGoldEx(int gems);
  bool getOilEx(int gems);
  bool isGoldFull() const;
  bool isOilFull() const;
  /// Spreads the own totals, or the other player's, over the town hall and the storages in the scene.
  void fixStorageReserve(bool own);
  void setOtherStorageReserve(int gold, int oil);

  /// The gold or elixir that these gems buy.
  static int countGem2Other(int gems);
  /// The gems that this much gold or elixir costs.
  static int countOther2Gem(int amount);
  /// The gems that finish a construction, a training or a research with these seconds left.
  static int countTime2Gem(int64_t seconds);
  /// The gems that finish the selected building; 0 when no timer runs there.
  int countCurBuildingGem() const;
  /// The building whose builder is free first, and the gems that finish it. Null leaves `gems` alone.
  Building* countFastBuildingGem(int& gems) const;

  // Buildings

  /// Completes a record of `myBuildings` from the table, and adds its share to the totals and the army.
  void onAddBuilding(UserBuildingInfo& record);
  /// Completes a record of `otherBuildings` and works out its loot.
  void onAddOtherBuilding(UserBuildingInfo& record);
  /// Destroys an own record, to which no building of the scene may point any more. Any other pointer is ignored.
  void eraseMyBuilding(const UserBuildingInfo* record);
  /// Empties the scene and destroys the own building records.
  void clearMyScene();
  /// Empties the scene and destroys the other base's building records and camps.
  void clearOtherScene();
  /// Recounts the busy builders, the capacities and `buildingNums`.
  void refurbishBaseInfo();
  /// Recounts `buildingNums` and `labLevel`.
  void onRefurbishTownhall();

  /// The first own record at this cell, or null.
  UserBuildingInfo* findBuilding(int x, int y);
  bool isTownHallComplete() const;
  /// The clan castle's level minus 1; 0 without a castle.
  int getMyClanBuildingLevel() const;
  bool hasFreeWorker() const;
  /// Whether the town hall allows another wall.
  bool canBuildingWall() const;
  /// The price of the next builder's hut.
  int countCurWorkerBuildingPrice() const;

  /// Starts placing a building that is not paid for yet: at the cell, or at a free spot when x or y is negative.
  void addBuilding(int buildingId, int x, int y);
  /// Drops the building being placed, and its record.
  void cancelFirstBuinding(Building& building);
  /// Pays for the building being placed and starts its construction. After a shortage `missing` is the amount.
  ActionResult buildBuilding(Building& building, int& missing);
  /// Pays for the next level and starts the upgrade. On success the scene has replaced `building` by a new object.
  ActionResult upLevel(Building& building, int& missing);
  /// Pays for clearing an obstacle and starts on it. Without a removal time `building` is gone at once.
  ActionResult removeBuilding(Building& building, int& missing);
  /// Gives up a construction or an upgrade for half its price. The scene removes or replaces `building`.
  void cancelBuild(Building& building);
  /// Ends the work whose timer ran out. An obstacle leaves the scene.
  void finishBuilding(Building& building);
  /// Ends the work now for gems. When they are short a box says so and the result is false.
  bool fastBuilding(Building& building);
  /// Grants what a finished construction or upgrade brings: experience, room, a builder, the hero.
  void onBuildingComplete(Building& building);
  /// Takes a cleared obstacle off the base.
  void onRemoveOtherOK(int x, int y);
  /// Moves what the collector has produced into the storages, as far as they have room.
  void harvest(Building& collector);

  /// Whether the building counts towards a base's destruction.
  static bool isNeedDestroyBuidling(int buildingId);
  /// Whether attackers can destroy it.
  static bool isCanDestroyBuidling(int buildingId);

  /// Lists, because the scene's buildings point to the records.
  std::list<UserBuildingInfo> myBuildings;
  std::list<UserBuildingInfo> otherBuildings;
  /// The own buildings by kind, with the town-hall level in force: the old one during its upgrade.
  Townhall_BuildingNums buildingNums{};
  int myTownhallLevel = 0;
  int otherTownhallLevel = 0;
  int labLevel = 0;  ///< 0 without a laboratory.

  // Barracks

  /// Creates the queue of a barracks, or restarts its clock and uploads it. `row` gives the capacity.
  void onAddBarrack(const UserBuildingInfo& record, const BuildingInfo& row);
  /// Null for an unknown barracks.
  BarrackInfo* getBarrackInfo(int barrackId);
  /// False for an unknown barracks.
  bool isEmptyBarrack(int barrackId) const;
  /// Whether the barracks' queue is empty, so that an upgrade would hold no troops.
  bool canUpgradeBarrack(const Building& barracks) const;
  /// Whether the own barracks, or the other base's, are good enough for this troop.
  bool canRecruitSoldier(int soldierId, bool other) const;
  /// Pays for one troop and queues it. A shortage of any currency is RESULT_NOOIL.
  ActionResult addSoldier2Barrack(int barrackId, int soldierId);
  /// Cancels the training of one troop of this id, with a refund at the price of that id: the level it was paid for.
  void delSoldier2Barrack(int barrackId, int soldierId);
  /// Finishes the queue for gems. Returns 0, or the gems missing, or -1 for a queue without a barracks.
  int fastBarrack(BarrackInfo& queue, Building* barracks);
  /// The barracks form's payments are summed while it is open and reported with the queues: when it closes, and
  /// whenever the queues are uploaded before, as when the app goes to the background.
  void onOpenBarrack();
  void onCloseBarrack();
  /// A barracks' tick: trains up to the clock. `barracks` may be null. True when time was counted.
  bool onRefurbishBarrackMs(int barrackId, Building* barracks);
  /// Trains for some seconds. With a building, its timer follows and the troops walk out. False when held or idle.
  bool onRefurbishBarrack(int barrackId, int seconds, Building* barracks);
  /// Catches every queue up with the clock, after a login.
  void onRefurbishAllBarrack();
  /// Stamps every queue with the clock and uploads it.
  void onRefurbishAllBarrackTime();
  /// A queue has run empty: a sound for each camp that it filled, and the army goes up.
  void onBarrackFinish();

  std::map<int, BarrackInfo> myBarracks;
  /// By MoneyType, what the barracks form moved since the queues were last uploaded; negative is spent.
  std::array<int, 3> barrackMoneyChg{};
  /// The army goes up now if the barracks form holds payments back: the HTTP client calls it before every action,
  /// since the server earns into the room, and pays from the balance, that they leave.
  void sendHeldPayments();
  /// Sends the whole army, which the server takes as it stands, between two equal actions.
  void keepActionsApart();

  // Army camps

  /// Books a camp, unless its id is known already.
  void onAddTroophousing(int troophousingId, int capacity);
  void onAddOtherTroophousing(int troophousingId, int capacity);
  /// Houses a trained troop; given its barracks, a unit walks from there to the camp. False without room.
  bool addSoldier(int soldierId, Building* barracks);
  void delSoldierFromTroophousing(int soldierId);
  /// The housing space taken in the own camps.
  int countTroopSpace() const;
  static void countTroopSpace(const std::map<int, TroophousingInfo>& camps, int& used, int& capacity);
  /// The same as countTroopSpace().
  int countSoldierNums() const;
  /// Also true without any camp.
  bool isFullTroophousing() const;
  /// Recounts `troopSpaceMax` and `troopSpaceUsed`.
  void refurbishSoldierNums();
  /// Dismisses the troops that the barracks cannot train, and uploads the army.
  void onRefurbishAllTroophousing();
  /// Puts the camps' troops into the scene.
  void onInitTroophousingSoldier();
  void onInitOtherTroophousingSoldier();
  /// Puts the troops of the base on screen back into its camps, after a short absence. A replay keeps its units as the
  /// recorded battle has left them.
  void onInitShownTroophousingSoldier();

  std::map<int, TroophousingInfo> myTroophousings;
  std::map<int, TroophousingInfo> otherTroophousings;
  int troopSpaceMax = 0;
  int troopSpaceUsed = 0;  ///< By the troops in the camps and in the queues.

  // Laboratory

  /// Pays for the research of this troop level and starts it. After RESULT_NOOIL `missing` is the amount.
  ActionResult addUpgradeSoldier(int soldierId, int& missing);
  /// Enters a research: as a new kind, or as the next level of a finished one. Anything else is ignored.
  void addSoldierUpgradeInfo(int soldierId, int seconds);
  /// Finishes the research for gems. Returns 0, or the gems missing.
  int fastSoldierUpgrade();
  /// The laboratory's tick.
  void onRefurbishLabMS(int ms, Building& laboratory);
  /// Applies every finished research to `soldierLevels` and to the troops.
  void onMyRefurbishSoldierLevel();
  /// Raises the housed troops of this kind to this level. Queued troops keep the level that they were paid for, which
  /// is their refund, and come out at the level reached. Unless `quiet`, uploads the research.
  void onSoldierUpgrade(int soldierId, bool quiet);
  /// The troop id under research, or -1.
  int getCurUpgradeSoldier() const;
  int countSoldierUpgradeNums() const;
  /// What is left of all the running research.
  int getResearchSeconds() const;
  /// True while no research runs.
  bool canUpgradeLaboratry() const;
  void chgMySoldierLevel(int soldierId);
  /// The id of this troop's kind at the own level.
  int getMySoldierLevel(int soldierId) const;
  /// The own level of the troop kind 101 + `index`.
  int getSoldierlevel(int index) const;
  /// The highest level of the troop kind 101 + `index`; 0 for an unknown kind.
  int getSoldierMaxLevel(int index) const;

  SoldierUpgradeInfo soldierUpgrade;
  int infoSoldierId = 0;  ///< The troop whose information or research dialog is open; 0 for none.

  // Hero (HeroMgr holds its state)

  static bool isHero(int soldierId);
  /// Seconds until the own hero is healed.
  int getHeroLastTime();
  /// Sets the own hero's id and tells the server.
  void selectHero(int heroid);

  // Starting and leaving an attack

  /// The gold that a search for an opponent costs.
  int getFindGold() const;
  int getLeagueMatchGoldCost() const;
  /// Pays for a search and asks for a random opponent, unless the gold is short.
  void findAttackUser();
  /// Asks for this player's base to attack, free of charge.
  void findAttackUserEx(int uid);
  /// Asks for the base of the attacker in a defence log entry, and marks the entry as avenged.
  void revengeAttackUserEx(int uid, int logId);
  /// Like findAttackUserEx, but leaves the battle's marks and the own base as they are.
  void attackUserEx(int uid);
  /// Asks for this player's base to visit.
  void viewUserEx(int uid);
  /// Asks for a campaign stage.
  void attackEnv(int stageId);
  /// Ends the battle: settles trophies and hero experience and closes the log. `keepScene` leaves the units alone.
  void onStopAttack(bool keepScene);
  /// Leaves the attack, replay or visit, and logs in again unless `stayInScene`. `report` uploads a battle fought.
  void goHome(bool stayInScene, bool report);
  /// Ends a live attack that the game leaves without a result screen, for a restart or the app's end, and reports the
  /// battle if one was fought. Like every action the report outlives the restart, and goes up at the next start's
  /// login, also when the game has given up on the network. Nothing happens outside a live attack.
  void abandonAttack();

  int pvpFight = kCampaignFight;
  bool myBaseLoaded = false;  ///< The own base is in the scene.
  /// The own camps and queues have arrived with a login and not been cleared since: only then may they go up.
  bool myArmyLoaded = false;
  bool goingHome = false;       ///< The way home has asked for a login that has not completed yet.
  bool otherCancelled = false;  ///< The player went home: a base that still arrives is not shown.
  int revengeLogId = -1;        ///< The defence log entry whose revenge was granted; -1 for none.
  int revengeUid = 0;

  // Battle

  /// Lists the own troops for an attack, and forgets the last battle's losses.
  void refurbishFightSoldierInfo();
  void addFightSoldierInfo(int soldierId, int count);
  /// Lists the troops in the other base's camps.
  void refurbishOtherFightSoldierInfo();
  void addOtherFightSoldierInfo(int soldierId, int count);
  /// Chooses what the next tap drops.
  void setSoldier2Fight(int soldierId);
  void setClanSoldier2Fight();
  /// Drops one troop at a cell. The first drop begins the battle record.
  void dropSoldier2Fight(int soldierId, int x, int y);
  void addUsedFightSoldier(int soldierId);
  /// Begins the battle record: the score, and the defending base in the log.
  void beginFight();
  /// Scores a destroyed building of the defender.
  void onDestroyBuilding(Building& building);
  /// Takes the loot for a hit that cost the building this fraction of its hit points.
  void onDropOutRes(Building& building, float fraction);
  /// Notes a defender killed while the battle lasts, for sendDefenceSoldier to report.
  void deadDefenceSoldier(int soldierId);
  void sendDefenceSoldier();
  /// Whether nothing is left to destroy, or nothing to fight with.
  bool isFinishAttack() const;
  /// The trophies for a result; negative for a loss.
  int countWarCup(int stars) const;
  /// Hooks with no rule behind them.
  void onMySoldierDead(Person&) {}
  void attackTimeOver() {}

  std::list<FightSoldierInfo> fightSoldiers;
  int fightSoldierTotal = 0;  ///< Troops left to drop.
  std::list<FightSoldierInfo> otherFightSoldiers;
  std::list<FightSoldierInfo> usedFightSoldiers;
  std::list<int> deadDefenceSoldiers;
  FightScoreInfo fightScore{};
  WarParam warParam{};
  int64_t fightStartTime = 0;  ///< Local milliseconds at which the record began; 0 before.
  bool fightStarted = false;   ///< The player has dropped a troop, or tried to.
  bool fightStopped = false;   ///< No more drops, no more loot.
  int fightStars = 0;
  bool halfStarGiven = false;
  int clanSoldierUsed = 0;  ///< 1 once clan troops were dropped.
  int fightGemsUsed = 0;
  int winCup1 = 0;  ///< The trophies at stake for one, two and three stars.
  int winCup2 = 0;
  int winCup3 = 0;
  int loseCup = 0;  ///< Negative.

  // Battle log and replay. The writers record only a live attack; an index is an object's `battleIndex`.

  void onAddCtrl_DropSoldier(int soldierId, int x, int y);
  void onAddCtrl_KillAtkSoldier(int index);
  void onAddCtrl_KillDefSoldier(int index);
  void onAddCtrl_DestroyBuidling(int index);
  void onAddCtrl_UseSkill(int index, int skill);
  void onAddCtrl_SoldierOutBuilding(int buildingIndex, int soldierId, int talent);
  /// Neighbouring units that turn to the same target one after another share a record.
  void onAddCtrl_ChgAtkDest(int index, int targetClass, int targetIndex);
  void onAddCtrl_ChgDefDest(int index, int targetClass, int targetIndex);
  /// Writes the one of the two that suits the unit, for its present target.
  void logTargetOf(const Person& unit);
  void onAddCtrl_EndFight();
  /// Writes nothing: a replay needs only the drops that follow.
  void onAddCtrl_UseClanSoldier(int, int) {}

  /// Asks for the log of a past battle, whose arrival starts the replay.
  void chg2Replay(const FightMsg& entry);
  /// Rebuilds the defending base from `fightLog` and plays the log.
  void onBeginReplay();
  /// Ends the playback and empties the scene; goHome then brings the own base back.
  void stopReplay();
  /// Lets the next base's objects count their `battleIndex` from 1 again.
  void resetBattleIndexes() { buildingIndexCounter = attackerIndexCounter = defenderIndexCounter = 0; }

  FightLog fightLog;
  bool replaying = false;
  /// The replay is of the battle just fought, watched from its result screen: once it is over, the game is back at
  /// that battle's end.
  bool replayingLastBattle = false;
  int buildingIndexCounter = 0;  ///< The last `battleIndex` given out.
  int attackerIndexCounter = 0;
  int defenderIndexCounter = 0;

  // Campaign

  int envStageId = 0;  ///< The stage chosen or being attacked.
  bool pveInfoReceived = false;
  int pveLife = 0;
  int pveMaxLife = 0;
  int pveLifeTime = 0;      ///< Seconds that a new life takes.
  int pveLifeLastTime = 0;  ///< Seconds to the next life, as of `pveLifeClock`.
  int pveLifeClock = 0;
  int pveResTime = 0;  ///< Seconds until the stages' loot is renewed, as of `pveResClock`.
  int pveResClock = 0;

  // Logs, mail and ranking

  /// Fetches `rankUsers` afresh, unless that is on its way; NOTIFY_RANK_LIST says when it is complete.
  void requestRank();

  std::vector<FightMsg> defenseLogs;
  std::vector<FightMsg> attackLogs;
  bool attackLogRequested = false;  ///< Attack log entries are kept only from then on.
  bool attackLogOutdated = false;   ///< A battle has been reported since the attack log was asked for.
  // Asking for a log empties it and its rows are appended, so a second request on the way would double them.
  bool defenseLogAwaited = false;  ///< The defence log has been asked for, and is not complete.
  bool attackLogAwaited = false;   ///< The attack log has been asked for, and is not complete.
  std::vector<MailInfo> mails;
  bool mailBadgeOn = true;  ///< The badge counts new raids until the player opens the mail form.
  /// Until the first complete defence log, which may bring the raid notice, or until the player opens the mail form.
  bool raidNoticeDue = true;
  std::vector<RankUserInfo> rankUsers;
  bool rankAwaited = false;  ///< `rankUsers` has been asked for, and is not complete.

  // Experience and achievements

  /// Raises the level as often as the experience allows.
  void addExp(int amount);
  /// The counter, and the stars claimed; -1 for an unknown type.
  int getAchievementVal(int type) const;
  int getAchievementStar(int type) const;
  /// The row of the next star, or null.
  const AchievementNode* getCurAchievementNode(int type) const;
  /// The counter as a fraction of the next star's goal, not capped; 0 without a next star.
  float getAchievementPro(int type) const;
  bool canRequireAchievementAward(int type) const;
  /// Claims the next star, when its goal is reached.
  void requireAchievementAward(int type);
  void UpgradeAchievementStar(int type);
  /// The number on the badge: how many rewards wait.
  int countAchievementNums() const;
  /// Announces changed counters.
  void onAchievementChg();
  void onAchievement_BuildingComplete(int buildingId);
  void onAchievement_RemoveOtherOK();
  void onAchievement_WarEnd(bool won, int walls, int townhalls, int workers, int mortars, int gold, int oil, int cup);

  std::array<int, kAchievementTypeCount> achievementVals{};
  std::array<int, kAchievementTypeCount> achievementStars{};
  std::vector<int> achievementTypes;  ///< What the form lists; empty while the server is being asked.

  // Shop and store

  /// Rebuilds `shopData`.
  void initShopData();
  /// How many more buildings of a shop page, 1 to 6, the town hall allows.
  int showNums(int page) const;
  void initInPurchase();
  /// Adds a gem pack, unless its number is taken.
  void addInPurchaseProductInfo(int index, int gems, std::string_view productId, std::string_view priceText);
  void updInPurchaseProductInfo(int index, int gems, std::string_view priceText);
  /// How many gem packs the shop shows.
  int getIAPNums() const { return static_cast<int>(productIds.size()); }
  /// The pack at a shop position, from 0, or null.
  const InPurchaseProductInfo* getIAPInfo(int position) const;
  /// The pack with a product number, from 1, or null.
  const InPurchaseProductInfo* getIAPInfoFromProductID(int index) const;
  /// Starts the store payment for a product number. False for an unknown one, or while another payment runs.
  bool InPurchase(int index);
  /// Asks the store for the payments that were made but never credited.
  void resumePurchases();
  /// Takes the store's verdict on a payment, and credits the pack, or holds it until the pack can be credited.
  void onPurchaseResult(const std::string& productId, bool success);
  /// Credits the held payments as soon as the price list and the saved actions allow it.
  void creditHeldPurchases();
  /// Buys a shield of 1, 2 or 7 days. False for any other length, or when the gems are short.
  bool payProtectTime(int days);

  /// The entries of the shop pages 1 to 6, at index page - 1: building kinds, or placeholders on the first and last.
  std::array<std::vector<int>, kShopPages> shopData;
  int shopPage = 0;       ///< The page last opened.
  bool shopTip1 = false;  ///< A new town hall has unlocked something on the army, resource, defence page.
  bool shopTip2 = false;
  bool shopTip3 = false;
  std::map<int, InPurchaseProductInfo> products;  ///< By product number.
  std::vector<int> productIds;                    ///< The numbers that the last price list covered.
  int purchasingId = -1;                          ///< The number being paid for; -1 for none.
  IapGiftInfo iapGift;

  // Free gems

  /// Claims the reward for rating the app.
  void requestGradeGem();
  /// Claims the bonus for the first purchase.
  void requestFirstPayGem();
  /// Books the gems that an advertiser paid; the main loop then offers them.
  void requestAdsGem(int gems);
  /// Asks whether a click on an advertisement pays; the answer sets `freeGemResult`.
  void requestChartboostFlag();
  void requestChartboostClickGems();
  bool hasMask1_GradeGem() const;
  /// Whether the player has ever bought gems.
  bool hasMask1_Pay() const;
  bool hasMask1_FirstPayGem() const;
  /// Shows the events in `asyncViews`. Called once a frame.
  void onProcAsyncView();

  std::map<int, int> asyncViews;  ///< What platform callbacks left for the main loop: one value for each kind.
  int signinDays = -1;            ///< Days in a row, while a sign-in reward waits; otherwise -1.
  int adFlag = 0;                 ///< Show an advertisement after a restart.
  int appOffersOn = 1;
  int chartboostAdOn = 0;
  int flurryAdOn = 0;
  int tapjoyAdOn = 0;
  int chartboostClickGems = 0;
  bool freeGemResult = false;   ///< A click on an advertisement pays.
  bool adClickPending = false;  ///< One was clicked: the next resume offers its gems.

  // Tutorial and forms

  /// Stores the tutorial's step, and tells the server when it is a new one.
  void chgZYVal(int value);
  void setGuide(int step) { chgZYVal(step); }
  /// A hook with no rule behind it, called after the home base has loaded.
  void onSceneInit_Guide() {}
  /// A remaining time in at most three units: "1d 1h 1m", "2m 5s".
  static std::string countLastTimeString(int seconds);

  int guideValue = 0;
  int msgKind = 0;              ///< The kind of the open message box; -1 for none.
  int msgAction = 0;            ///< What that box redoes once the player has paid.
  int msgGems = 0;              ///< The price on its gem button.
  bool restartBoxOpen = false;  ///< The box that restarts the game is open.
  bool quitBoxOpen = false;

 private:
  struct ListenerNode {
    NotifyListener* listener = nullptr;
    bool removed = false;
  };

  LogicInfo();

  void eraseRemovedListeners();
  /// False, with nothing changed, for a spend above the balance.
  bool applyGems(int amount);
  int countMissing(int moneyType, int price) const;
  /// Pays for skipping these seconds and tells the server. Returns 0, or the gems missing.
  int payGemsToSkip(int64_t seconds);
  /// The one way in which the army goes up, whoever asks: when any camp or queue changed, every camp and then every
  /// queue, as they stand at one moment; then the barracks form's payments. The server takes the army as sent, so no
  /// troop is both in a camp and in a queue, and troops reach the server with their price: a restart at any moment
  /// leaves none unpaid and no refund lost.
  void uploadArmy();
  /// Whether the finished troop at the head of the queue still finds no room; clears the wait once it does.
  bool keepsWaitingForRoom(BarrackInfo& queue);
  /// The finished troop at the head found no room: the queue waits, and the server is told.
  void holdForRoom(BarrackInfo& queue);
  /// An empty queue: the barracks' timer is cleared, and a queue that ran empty goes up with the camps it filled.
  void settleEmptyQueue(BarrackInfo& queue, Building* barracks);
  /// Takes the troops that the barracks cannot train out of the camps, which are then marked as changed.
  void dismissUnfitTroops();
  /// Whether the own camps together have this much housing space left.
  bool hasRoomFor(int space) const;
  void reportFailedPurchase();
  /// A payment is credited once the server's price list has given its pack gems and no saved action waits.
  bool canCreditPurchases(const InPurchaseProductInfo& product) const;
  /// Notes what the answer to the request for the unfinished payments about to go out lists that the game knows of.
  void expectKnownPurchasesListed();
  /// Whether a report is one owed again for a payment that has been credited and finished since.
  bool isCopyOfFinished(const std::string& productId);
  void holdPurchase(const std::string& productId);
  void creditPurchase(const InPurchaseProductInfo& product);
  /// Lets the store forget a credited payment once the request that reports it is on disk.
  void consumeOnceSaved(const std::string& productId);
  void consumePurchase(const std::string& productId);

  /// `fightKind` is the next `pvpFight`.
  void expectOtherBase(int fightKind);
  void makeRoomForOpponent();
  void clearMyBaseAndArmy();
  /// Takes one troop from the battle's list and from the camps; false when none is left.
  bool takeFightSoldier(int soldierId);
  void scoreDestruction(int buildingId);
  void reportBattle();
  void logDefendingBase();
  void logEvent(FightCtrl event);
  void restoreDefendingBase();

  std::list<ListenerNode> listeners_;
  int deliveryDepth_ = 0;  ///< Deliveries nest; nodes are erased only when none runs.
  /// The login's catch-up is under way: the army goes up once, when every queue has caught up.
  bool catchingUp_ = false;
  std::function<void()> clearTouchFunc_;
  std::set<std::string> unconsumedPurchases_;  ///< Credited, but the store will report them again.
  std::set<std::string> heldPurchases_;        ///< Paid, but not yet creditable.
  /// A store answers a request for the unfinished payments once, late perhaps, but before it is asked again. These are
  /// the packs held when it was last asked whose report has not come since, and for each pack, how many reports that
  /// answer still owes for payments credited since.
  std::set<std::string> heldWhenAsked_;
  std::map<std::string, int> listedCopies_;
  /// Whether the last request for the unfinished payments went out while a payment was under way.
  bool askedWhilePaying_ = false;
  /// For each pack, how many payments asked for while under way have come once, by their own result or by that answer,
  /// and may come once more by the other, at any later time.
  std::map<std::string, int> echoedPurchases_;
};

}  // namespace kesh
