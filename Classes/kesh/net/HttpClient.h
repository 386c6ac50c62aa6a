#pragma once

#include <json/forwards.h>

#include <cstddef>
#include <list>
#include <optional>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/net/Http.h"
#include "kesh/net/SavedActions.h"
#include "nimbo/Lock.h"

namespace kesh {

class FightLog;
class NetListener;
class Params;
struct BarrackInfo;
struct FightScoreInfo;
struct SoldierUpgradeInfo;
struct TroophousingInfo;
struct WarParam;

/// The client of the game server. Requests go out one at a time, in order, and are tried up to three times; those that
/// change the player's state stay on disk until they are answered. Replies are applied one a frame. Main thread only.
///
/// Cells are given from 0, as everywhere in the game.
class HttpClient : public engine::Ref {
 public:
  /// Where the actions that an earlier run left unsent stand.
  enum LoadState {
    LOAD_NONE,       ///< Not looked for.
    LOAD_PENDING,    ///< They wait for the first "initok"; meanwhile most actions send nothing.
    LOAD_EMPTY,      ///< There were none.
    LOAD_REPLAYING,  ///< They are being queued again.
    LOAD_DONE,
  };

  static HttpClient* getSingleton();

  // The request queue

  /// `common` puts the player's uid, session id and handle in front of the parameters.
  void doHttpRequestPost(const std::string& name, const std::string& params, bool dropOnFail, bool persist,
                         bool common);
  /// The same as a GET.
  void doHttpRequest(const std::string& name, const std::string& params, bool dropOnFail, bool persist, bool common);
  /// Drops every request, the one in flight included. The persisted ones stay on disk for the next login.
  void clearRequestList();
  /// Drops every request and every listener, the latter without their release callbacks.
  void reset();
  bool hasRequests() const { return !requests_.empty(); }
  bool hasReplies() const { return !replies_.empty(); }

  // Replies

  /// Applies the oldest reply that waits, if there is one.
  void onIdle();
  /// Offers a reply to the listeners in order, until one of them withholds it.
  void procCtrl(const Json::Value& reply);
  /// Adding a listener again moves it to the end.
  void addListener(NetListener* listener);
  /// The listener must stay alive until its release callback, which during a dispatch comes after its turn.
  void removeListener(NetListener* listener);
  /// The boot scene's release callback.
  void onHelloWorldRelease();

  /// Keeps the boot scene alive while it is a listener.
  engine::RefPtr<engine::Ref> heldBootScene;

  // Unsent actions

  /// Returns whether an earlier run left unsent actions, in which case the login has been started.
  bool load();
  /// Queues the unsent actions under the new session, and a fresh login behind them.
  void onProcLoad();
  /// Writes every persisted action that is not answered yet. Returns whether they are on disk.
  bool save();

  LoadState loadState = LOAD_NONE;

  // Logging in

  /// The login of a device without a player. Unsent actions were someone else's, and are discarded.
  void reg();
  /// Checks the version if that has not passed yet, and logs in with the device id otherwise.
  void login();
  void checkVer();
  /// The version check that also reports the versions of the data tables.
  void checkVer3();
  void loginWithDeviceID();
  void loginWithUserPlatform(int upid, std::string_view upuid, std::optional<std::string_view> upuname);
  void checkUserCenterBind(std::string_view uname);
  void rebindGameCenter(std::string_view uname, int uid);
  void updUserInfo();
  void updRegistrationID(std::string_view id);
  void updPushDeviceID(std::string_view id);
  void updDeviceToken(std::string_view token);
  void keeplive(bool dropOnFail);

  // The base

  void build(int bid, int x, int y, int state);
  void move(int bx, int by, int ex, int ey);
  /// Tells the server that a worker's job is done: building, upgrading or clearing.
  void updateBuilding(int x, int y, int lasttime);
  void levelupBuilding(int bid, int x, int y);
  void cancelLevelupBuilding(int bid, int x, int y);
  /// `lasttime` is the seconds that gems skipped. The request carries the moment of the tap, from which the works count
  /// as ended however late it arrives.
  void fastBuilding(int x, int y, int lasttime);
  void removeBuilding(int bid, int x, int y);
  /// `restime` is the seconds of production collected.
  void harvest(int x, int y, int restime);

  // Money; m0, m1 and m2 are gems, gold and elixir

  void subMoney(int m0, int m1, int m2);
  void addMoney(int m0, int m1, int m2);
  void getGold(int gem);
  void getOil(int gem);
  /// Credits gems, with a signature. Returns whether the request is queued and on disk.
  bool requestChgGemOnly(int gem);

  // The army; each upload clears the record's `changed`

  void updateBarrackInfo(BarrackInfo& info);
  void updateTroophousingInfo(TroophousingInfo& info);
  void updateUpgradeSoldier(SoldierUpgradeInfo& info);

  // The hero

  void selectHero(int heroid);
  void updateHeroHP(int hp);
  void refurbishHero();
  void fastHeroHP(int offtime);
  void chgHeroInBuilding(int x, int y);
  /// Also equips the skill locally.
  void selectSkill(int skillid, int station);
  void unselectSkill(int station);
  void upgradeSkill(int skillindex, int type);
  void chgSkill3(int skillid);
  void randSkill3();
  void randomSkill();
  void randomSkillx10();

  // Battles

  void findUser();
  void attackUserEx(int destuid);
  void revengeUserEx(int destuid, int battleid);
  void viewUserEx(int destuid);
  /// Asks whether a defence can be avenged.
  void requestRevenge(int destuid, int msgid);
  void getUserState(int destuid);
  void addBattleLog(int destuid, int star, int offlevel, const FightScoreInfo& score, const FightLog& log,
                    const WarParam& war, int usedgems);
  void sendDefenceSoldier(int destuid, const std::list<int>& ids);
  /// These two empty the list that their replies fill.
  void requestDefenseLog();
  void requestAttackLog(int logid);
  void requestBattleLogDetail(int logid);

  // The campaign

  void requestEnvMap();
  void requestAttackEnv(int stage);
  /// Never reports fewer stars than the stage already has.
  void addAttackEnvLog(int stage, int star, const FightScoreInfo& score);
  void addAttackEnvVideo(int stageid, int destuid, int star, int offlevel, const FightScoreInfo& score,
                         const FightLog& log, const WarParam& war, int usedgems);
  void requestAttackEnvVideo(int stageid);
  void addPVELife();
  void addPVELife(int nums, int gems);

  // The player

  void upddateUserName(std::string_view uname);
  void chgExp(int leveloff, int exp);
  void payProtectTime(int day);
  /// Reports the tutorial step.
  void updZYVal(int zyval);
  void updUserGameTime(int time);
  void addBug(std::string_view message, std::string_view email);
  void requestRank();
  void requestLeagueLevelInfo();
  void requestSysNotify();

  // Rewards and mail

  void requestAchievement();
  void requireAchievementAward(std::string_view achievement);
  void requestGradeGem();
  void requestFirstPayGem();
  void signin();
  void requestSpinAward();
  void getSpinAward();
  void requestAdFreeGemFlag(std::string_view fcode);
  void requestChartboostClickGems();
  void getIapClaim(int productId);
  void requestMailInfo();
  void getMailAward(int mailid);

  // Clans

  void createClan(std::string_view clanname, std::string_view symbol, std::string_view description, int clantype,
                  int mintrophies, int clanflag);
  void editClan(int clanid, std::string_view clanname, std::string_view symbol, std::string_view description,
                int clantype, int mintrophies, int clanflag);
  void joinAlliance(int clanid);
  void joinAllianceByAsk(int clanid);
  void quitAlliance();
  void dismissAlliance();
  void kickoutFromClan(int destuid);
  void changeRight(int destuid, int rightcode);
  void changeChairman(int destuid);
  void requestAllianceData(int clanid);
  void requestMyAllianceData(int clanid);
  void getAllianceRanking();
  void getClanRanking();
  void searchClan(std::string_view name);
  void sendAllianceRequest(std::string_view chat);
  void sendDropMySoldier();

  // Operations that the game server does not take; they send nothing

  void checkCSV(std::string_view, std::string_view) {}
  void updUserKeys(std::string_view, std::string_view, std::string_view) {}
  void requestAllianceChat(int) {}
  void sendAllianceChat(int, std::string_view) {}
  void sendClanChat(std::string_view, int) {}
  void sendWorldChat(std::string_view, int) {}
  void sendClanVideo(int, std::string_view, std::string_view, int, int, int, int, int) {}
  void sendClanGetNew(int, int) {}
  void sendClanApply(int) {}
  void sendClanResult(int, bool, int) {}
  void sendClanHelp(int, int, std::string_view, int, int) {}
  void sendClanHelpSolider(int, const int*, int) {}
  void sendClearHelpCD(int) {}

 private:
  enum Flags : unsigned {
    Plain = 0,
    Persist = 1 << 0,    ///< Kept on disk until answered.
    Guarded = 1 << 1,    ///< Not sent while unsent actions wait.
    Droppable = 1 << 2,  ///< Given up at its first failure.
    Anonymous = 1 << 3,  ///< Sent without the session.
    Restates = 1 << 4,   ///< Sets something as it stands: taken twice, it does no harm.
  };

  struct _RequestNode {
    engine::RefPtr<engine::HttpRequest> request;
    SavedAction action;
    std::string text;  ///< The session, as it was when the request was queued, and the parameters.
    bool dropOnFail = false;
    bool persist = false;
  };

  HttpClient();

  bool savedActionsWait() const { return loadState == LOAD_PENDING; }
  static unsigned flagsOf(bool dropOnFail, bool persist, bool common);
  /// These two return whether the request is queued and, if it persists, on disk.
  bool post(const std::string& endpoint, const Params& params, unsigned flags = Plain);
  bool pushRequest(SavedAction action, unsigned flags);
  /// Sends the front of the queue, or sends it again.
  void sendRequest();
  void onHttpRequestCompleted(const engine::HttpResponse& response);
  void onRequestCompleted(const engine::HttpResponse& response);
  void onRequestFailed();
  void onRequestDone();

  void queueReply(std::string_view body);
  void eraseEntryOf(NetListener* listener);
  void releaseListener(NetListener* listener);

  /// The persisted actions that are in no queue: they outlived a restart, a reset or a broken connection.
  std::vector<SavedAction>& strandedActions();
  /// The stranded actions, then the persisted ones of the queue.
  std::vector<SavedAction> unansweredActions();
  void discardStrandedActions();

  nimbo::LockImp requestLock_;
  std::list<_RequestNode> requests_;
  /// Hashes of the requests that persist, queued since the last that restates something. The server may still take
  /// any of them for its last action: a question in between leaves that as it is. Two that collide only cost an upload.
  std::vector<std::size_t> persistedSinceRestated_;
  const engine::HttpRequest* inFlight_ = nullptr;
  int failures_ = 0;  ///< Failed attempts in a row.
  /// The game gave up on the network and has not logged in since.
  bool givenUp_ = false;
  /// Read from disk on first use, which comes before the first write.
  std::optional<std::vector<SavedAction>> stranded_;

  nimbo::LockImp replyLock_;
  std::queue<std::string> replies_;
  /// An entry that is taken out during a dispatch turns null, and is erased when a dispatch next passes it.
  std::list<NetListener*> listeners_;
  bool dispatching_ = false;
};

}  // namespace kesh
