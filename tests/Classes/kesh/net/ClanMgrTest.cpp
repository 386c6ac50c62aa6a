/*
 * Feeds the clan manager with server replies and checks the state it keeps, the requests it sends
 * and the notifications it raises. The "cid" of a reply selects how it is handled, and the
 * fixture's helpers fill in the fields that a test does not care about. Some actions change the
 * local state at once, such as a kick or a new chairman, while founding a clan leaves the clan id
 * alone until the server answers.
 */
#include "kesh/net/ClanMgr.h"

#include <gmock/gmock.h>

#include "helpers/TextHelpers.h"
#include "kesh/battle/Person.h"
#include "kesh/world/PlayerScene.h"
#include "support/GameTest.h"

namespace kesh {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::Field;
using testing::FieldsAre;

class Clans : public support::GameTest {
 protected:
  // The own uid has to be known before any reply, since clans and members are told apart by it.
  Clans() { logic.myInfo.uid = kUid; }

  void describe(const char* cid, int clanId, int leader) {
    reply(formatString(R"({"cid": "%s", "clanid": %d, "clanleader": %d, "clanname": "Oaks", "description": "Tall",
                           "clantype": 1, "mintrophies": 200, "cup": 900, "curnums": 4, "maxnums": 50, "clanflag": 3})",
                       cid, clanId, leader));
  }

  // Matches the fields of Clan in the order of their declaration, so adding or moving one there
  // means changing this list. The third is empty because the reply does not carry it.
  static auto isDescribedClan(int clanId, int leader) {
    return FieldsAre(clanId, "Oaks", "", "Tall", 1, 200, leader, 900, 4, 50, 3);
  }

  void listMember(int uid, int right, int trophies, int lastTrophies) {
    reply(formatString(R"({"cid": "clanuserinfo", "uid": %d, "rightcode": %d, "cup": %d, "lastcup": %d, "uname": "M",
                           "clanid": 5, "sendsoldiers": 11, "getsoldiers": 12, "jointime": "13", "castlelevel": 14,
                           "curlevel": 15})",
                       uid, right, trophies, lastTrophies));
  }

  ClanMgr& clans = *ClanMgr::getSingleton();
};

TEST_F(Clans, FoundingCostsFortyThousandGold) {
  login({{.bid = 20101, .x = 40, .y = 40}});
  logic.myInfo.maxGold = 50000;
  logic.myInfo.gold = 39999;
  int cost = 0;
  EXPECT_EQ(clans.createClan(cost, "Oaks", "", "", 0, 0, 3), RESULT_NOGOLD);
  // The cost comes back as the gold still lacking: 40000 - 39999 = 1.
  EXPECT_EQ(cost, 1);
  EXPECT_THAT(takeRequests(), ElementsAre());

  logic.myInfo.gold = 40000;
  EXPECT_EQ(clans.createClan(cost, "Oaks", "", "", 0, 0, 3), RESULT_OK);
  EXPECT_EQ(logic.getMoney(MONEY_GOLD), 0);
  EXPECT_THAT(takeRequests(), ElementsAre(testing::StartsWith("clanctrl2 ctrl=1&clanname=Oaks&")));
  // The gold is taken at once, but the clan exists only when the server says so.
  EXPECT_EQ(clans.myClanId, 0);
}

// Clan 4 has another leader and goes to viewedClan. Clan 5 is led by the player, so it becomes the
// own one, and from then on its id is enough, even under leader 98.
TEST_F(Clans, ADescribedClanIsTheOwnOneByItsLeaderOrByItsId) {
  describe("claninfo", 4, 99);
  describe("claninfo", 5, kUid);
  describe("claninfo", 5, 98);
  EXPECT_THAT(takeNotifications(), ElementsAre(NOTIFY_OTHER_CLAN_INFO, NOTIFY_CLAN_JOINED, NOTIFY_CLAN_INFO));
  EXPECT_THAT(clans.viewedClan, isDescribedClan(4, 99));
  EXPECT_THAT(clans.myClan, isDescribedClan(5, 98));

  // Clearing drops what can be asked for again but keeps the membership; dismissing ends it.
  clans.clear();
  EXPECT_EQ(clans.myClanId, 5);
  clans.dismiss();
  EXPECT_EQ(clans.myClanId, 0);
}

TEST_F(Clans, RowsGoToTheListThatAwaitsThemAndNowhereWhenNoneDoes) {
  // One row and then the end mark, which closes the awaited list. That is why clan 8 finds no list
  // after clan 2 has ended the search.
  const auto answer = [this](int clanId) {
    describe("otherbaseclaninfo", clanId, 99);
    reply(R"({"cid": "clantopend"})");
  };
  answer(7);
  clans.askRanking();
  answer(1);
  clans.search("Oak");
  answer(2);
  answer(8);
  clans.askRanking();
  clans.forgetAwaitedList();
  answer(9);

  EXPECT_THAT(clans.clanList, ElementsAre(isDescribedClan(1, 99)));
  EXPECT_THAT(clans.searchResults, ElementsAre(Field(&Clan::id, 2)));
  EXPECT_THAT(takeNotifications(), Each(NOTIFY_CLAN_LIST_END));
}

TEST_F(Clans, MembersAreListedOnceAndRankedAfterAKick) {
  listMember(1, CLAN_MEMBER, 10, 30);
  listMember(2, CLAN_ELDER, 30, 20);
  listMember(3, CLAN_MEMBER, 20, 10);
  listMember(4, CLAN_MEMBER, 99, 99);
  // A uid already listed is skipped, so member 2 remains an elder with 30 trophies.
  listMember(2, CLAN_LEADER, 0, 0);
  // Ranks are counted after the kick; otherwise the 99 of member 4 would push the others down by
  // one.
  clans.kickout(4);

  // The order follows the present trophies, 30, 20, 10, giving members 2, 3, 1. Their last
  // trophies were 20, 10 and 30, hence the previous ranks 2, 3 and 1.
  EXPECT_THAT(clans.members, ElementsAre(FieldsAre(2, "M", 5, CLAN_ELDER, 11, 12, "13", 14, 15, 30, 20, 0, 2),
                                         Field(&ClanMember::previousRank, 3), Field(&ClanMember::previousRank, 1)));
  EXPECT_THAT(takeRequests(), ElementsAre("clanctrl2 ctrl=3&destuid=4"));
}

TEST_F(Clans, OnlyARealChangeOfTheOwnRankIsAnnounced) {
  listMember(kUid, CLAN_ELDER, 0, 0);
  listMember(2, CLAN_MEMBER, 0, 0);
  // The same news comes twice: the rank is announced once, the clan id both times. The id travels
  // with the notification and does not set myClanId.
  for (int i = 0; i < 2; ++i) reply(R"({"cid": "updclanid", "clanid": 5, "rightcode": 2})");
  EXPECT_THAT(takeNotifications(), ElementsAre(NOTIFY_CLAN_JOB, NOTIFY_CLAN_ID, NOTIFY_CLAN_ID));
  EXPECT_EQ(fromNotifyData(lastNotifyData), 5);
  EXPECT_EQ(clans.myClanId, 0);

  // Handing over leadership changes three places at once: the own rank, the other member's and the
  // clan's leader.
  clans.changeChairman(2);
  EXPECT_EQ(clans.getMyJob(), CLAN_MEMBER);
  EXPECT_EQ(clans.getClanMember(2).rightCode, CLAN_LEADER);
  EXPECT_EQ(clans.myClan.leaderUid, 2);
}

TEST_F(Clans, TheCooldownComesFromTheServerOrATroopRequestAndCountsASecondACall) {
  login(support::starterBase({{30502, 66, 40}}));
  showBase();
  reply(R"({"cid": "baseclaninfo", "clanid": 5, "clanname": "Oaks", "rscd": -5})");
  EXPECT_EQ(clans.myClanId, 5);
  // A negative rest from the server counts as no cooldown.
  EXPECT_EQ(clans.helpCooldown, 0);

  clans.sendHelp("Archers, please");
  // 999 is not enough to count, and 5000 takes off one second rather than five.
  clans.onIdle(999);
  EXPECT_EQ(clans.helpCooldown, 1200);
  clans.onIdle(5000);
  EXPECT_EQ(clans.helpCooldown, 1199);
}

TEST_F(Clans, EachDonationSendsAnotherTroopOffTheBase) {
  login();
  // Three soldiers are in the camp, so the second donation must pick one that is not already on
  // its way out.
  logic.myTroophousings.begin()->second.soldiers = {{10101, 3, 1}};
  showBase();
  clans.giveSoldier(2, "M", 10101);
  clans.giveSoldier(2, "M", 10101);
  const auto isLeaving = [](const auto& unit) { return unit->isStatus(PersonStatus::Leaving); };
  EXPECT_EQ(std::ranges::count_if(PlayerScene::getSingleton()->sideLists[kDefenders], isLeaving), 2);
}

}  // namespace
}  // namespace kesh
