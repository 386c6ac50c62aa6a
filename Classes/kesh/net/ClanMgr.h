#pragma once

#include <json/forwards.h>

#include <string>
#include <string_view>
#include <vector>

#include "kesh/net/ClanRecords.h"
#include "kesh/net/NetMods.h"

namespace kesh {

/// What the client knows of clans: its own, the one being looked at, and the lists that the clan forms show.
class ClanMgr {
 public:
  static constexpr int kCreateCost = 40000;  ///< In gold.
  static constexpr int kHelpCooldownSeconds = 1200;

  static ClanMgr* getSingleton();

  /// Applies a reply of the game server. Returns whether it was one about clans.
  bool onProc(const Json::Value& reply);
  /// Counts the cool-down between troop requests, one second a call at most.
  void onIdle(int ms);
  /// Forgets the session, but keeps the clan, its lists and any running cool-down.
  void clear();
  void clearState();

  /// Pays and asks for a new clan; returns an ActionResult. `cost` is the price, or for RESULT_NOGOLD the gold missing.
  int createClan(int& cost, std::string_view name, std::string_view symbol, std::string_view description, int type,
                 int mintrophies, int flag);
  /// Asks for the ranking, unless it is on its way; while a search is, once that has ended.
  void askRanking();
  /// Empties the search results and asks for the clans whose names hold `name`. Returns false, and asks nothing,
  /// while a list is on its way: the rows of a list do not say which request they answer.
  bool search(std::string_view name);
  /// No answer will come to the requests sent so far.
  void forgetAwaitedList();
  bool listAwaited() const { return listAwaited_; }

  /// The clan is left when the server says so.
  void leave();
  void dismiss();
  /// The player belongs to no clan any more.
  void forgetMyClan();
  void askJoin(int clanid);
  void accept(int uid);
  void reject(int uid);

  /// An empty record when the uid is not listed.
  ClanMember getClanMember(int uid) const;
  /// Orders the members by trophies and gives each the place that its last trophies had.
  void sortMember();
  void kickout(int uid);
  bool chgMemberJob(int uid, int rightcode);
  void changeChairman(int uid);
  /// The player's ClanRight; CLAN_MEMBER when not listed.
  int getMyJob() const;
  void setMyJob(int rightcode);
  /// As setMyJob, and announces a change.
  void chgMyJob(int rightcode);

  /// Asks the clan for troops and starts the cool-down.
  bool sendHelp(std::string_view text);
  /// Shows the cool-down on the clan castle.
  void refreshClanBuildingCD();
  void levelupClanCastle();
  /// One own troop was delivered to a member: it leaves its camp and walks off the base.
  void giveSoldier(int uid, std::string_view name, int soldier);

  // These have no effect

  void getSoldier(int, std::string_view, int) {}
  void askSendSoliders() {}
  bool sendSoliders() { return false; }
  void chgClanNeedCups() {}
  void chgClanType(int) {}
  void askClanLst() {}

  int myClanId = 0;      ///< 0 without a clan.
  int helpCooldown = 0;  ///< Seconds until troops may be asked for again.
  Clan myClan;
  Clan viewedClan;                  ///< The foreign clan most recently looked at.
  std::vector<ClanMember> members;  ///< Of the clan on show; a form empties it before it asks for them.
  std::vector<Clan> clanList;       ///< The ranking.
  std::vector<Clan> searchResults;  ///< Of the last search.
  bool searching = false;           ///< Clan rows go to searchResults rather than clanList; either only when awaited.
  ClanTroopsData myCastleTroops;

 private:
  void onOtherHomeClanInfo(const Json::Value& reply);
  void onBaseClanInfo(const Json::Value& reply);
  void onClanInfo(const Json::Value& reply);
  void onClanIdUpdate(const Json::Value& reply);
  void onClanMember(const Json::Value& reply);
  void onClanRow(const Json::Value& reply);
  void onClanListEnd(const Json::Value& reply);
  void onRefusal(const Json::Value& reply);
  void endAwaitedList();
  void onLeftClan(const Json::Value& reply);
  void onJoinedClan(const Json::Value& reply);

  void showJoinedClan();
  void answerApplication(int uid, bool accepted);
  /// Returns whether that changed a listed member.
  bool setRight(int uid, int rightcode);

  bool listAwaited_ = false;      ///< The ranking or a search has been asked for, and has not ended.
  bool rankingDeferred_ = false;  ///< The ranking is to be asked for once the list on its way has ended.
  int applicationId_ = 0;
  int elapsedMs_ = 0;
  int partSecondMs_ = 0;
  Mod_Clan modClan_;
};

}  // namespace kesh
