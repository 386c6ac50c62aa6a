/*
 * Checks who may join, run and leave a clan. Every test starts from an open clan that the
 * fixture's leader has just founded. Requests then go to clanctrl2 as leader, member or outsider,
 * and the outcome is read from the reply, the refusal or the clan's record. The order of requests
 * matters, since a change of settings or rank lasts into the next step.
 */
#include <algorithm>
#include <functional>

#include "ServiceTest.h"

namespace server {
namespace {

using testing::ElementsAre;

class Clans : public ServiceTest {
 protected:
  // Both founding and editing send this full set, so an edit without minTrophies puts the
  // threshold back to 0. The name decodes to "50% Owls", whose percent sign the search test needs.
  static std::string described(int admission, int minTrophies = 0) {
    return text("&clanname=50%25%20Owls&symbol=&description=Hoot&clantype=", admission, "&mintrophies=", minTrophies,
                "&clanflag=3");
  }
  std::string edit(int admission, int minTrophies = 0) const {
    return text("ctrl=13&clanid=", clan, described(admission, minTrophies));
  }
  std::optional<Refusal::Kind> attempt(const Device& who, const std::string& parameters) {
    return ask(who, "clanctrl2", parameters).refusal();
  }
  // Walks in with ctrl=2, so it works only while the clan is open.
  Device joined(const std::string& id) {
    Device device = registered(id);
    act(device, "clanctrl2", text("ctrl=2&clanid=", clan));
    return device;
  }
  Json::Value record() { return act(leader, "clanctrl2", text("ctrl=7&clanid=", clan))["claninfo"]; }

  // These three are initialised in this order, each from the one before, and ahead of SetUp; the
  // service must be running once ServiceTest is constructed.
  const Device leader = registered("leader");
  const Replies founding = act(leader, "clanctrl2", "ctrl=1" + described(Clan::Open));
  const int clan = founding["claninfo"]["clanid"].asInt();
};

TEST_F(Clans, AFoundedClanIsFoundByAPartOfItsName) {
  EXPECT_THAT(founding.names(), ElementsAre("clanuserinfo", "claninfo", "updclanid"));
  const Device other = registered("other");
  EXPECT_EQ(fact(leader, "gold"), fact(other, "gold") - 40000);
  // The part matches whatever the case of its letters, and a percent sign counts as itself: as a
  // wildcard it would match every name, clan 1's too.
  for (const char* part : {"owl", "%25"}) {
    EXPECT_THAT(act(other, "clanctrl2", text("ctrl=15&name=", part)).names(),
                ElementsAre("otherbaseclaninfo", "clantopend"));
  }
  EXPECT_THAT(act(other, "clanctrl2", "ctrl=15&name=%27%20OR%201%2D%2D").names(), ElementsAre("clantopend"));
}

TEST_F(Clans, AdmitsOnlyAsTheLeaderHasSetIt) {
  const Device applicant = registered("applicant");
  const std::string walkIn = text("ctrl=2&clanid=", clan);
  const std::string askIn = text("ctrl=20&clanid=", clan);
  act(leader, "clanctrl2", edit(Clan::Closed));
  EXPECT_EQ(attempt(applicant, askIn), Refusal::Denied);
  act(leader, "clanctrl2", edit(Clan::Open, 3600));
  EXPECT_EQ(attempt(applicant, walkIn), Refusal::Denied);
  // The threshold is back at 0 here, so the denial that follows comes from the admission setting
  // and not from the applicant's trophies.
  act(leader, "clanctrl2", edit(Clan::OnRequest));
  EXPECT_EQ(attempt(applicant, walkIn), Refusal::Denied);
  EXPECT_THAT(act(applicant, "clanctrl2", askIn).names(), ElementsAre("comeinclanok"));
  EXPECT_EQ(attempt(applicant, "ctrl=2&clanid=1"), Refusal::Denied) << "one clan at a time";
}

TEST_F(Clans, RightsReachOnlyDownwardsAndOnlyWithinTheClan) {
  const Device elder = joined("elder");
  const Device member = joined("member");
  const Device outsider = registered("outsider");
  act(leader, "clanctrl2", text("ctrl=4&destuid=", elder.uid, "&rightcode=1"));

  const std::pair<const Device&, std::string> denied[] = {
      {outsider, edit(Clan::Closed)},
      {elder, edit(Clan::Closed)},
      {leader, "ctrl=13&clanid=1" + described(Clan::Closed)},
      {elder, "ctrl=8"},
      {outsider, "ctrl=8"},
      {member, text("ctrl=3&destuid=", elder.uid)},
      {elder, text("ctrl=3&destuid=", leader.uid)},
      {leader, "ctrl=3&destuid=1511"},
      {elder, text("ctrl=4&destuid=", member.uid, "&rightcode=1")},
      {elder, text("ctrl=5&destuid=", member.uid)},
      {leader, text("ctrl=5&destuid=", outsider.uid)},
  };
  for (const auto& [who, parameters] : denied) EXPECT_EQ(attempt(who, parameters), Refusal::Denied) << parameters;

  // The request that was denied upwards passes downwards. Then ctrl=5 hands over the leadership,
  // and the elder's ctrl=8, denied above, ends the clan for the former leader too.
  act(elder, "clanctrl2", text("ctrl=3&destuid=", member.uid));
  EXPECT_EQ(fact(member, "clan"), 0);
  act(leader, "clanctrl2", text("ctrl=5&destuid=", elder.uid));
  EXPECT_EQ(record()["clanleader"], elder.uid);
  act(elder, "clanctrl2", "ctrl=8");
  EXPECT_EQ(fact(leader, "clan"), 0);
}

TEST_F(Clans, ALeaderWhoLeavesIsSucceededAndTheLastOneEndsTheClan) {
  const Device heir = joined("heir");
  EXPECT_THAT(act(leader, "clanctrl2", "ctrl=6").names(), ElementsAre("leftclanok"));
  EXPECT_EQ(record()["clanleader"], heir.uid);
  EXPECT_EQ(record()["curnums"], 1);
  act(heir, "clanctrl2", "ctrl=6");
  // The leader has no clan by now and this one was open, so the denial shows that it is gone.
  EXPECT_EQ(attempt(leader, text("ctrl=2&clanid=", clan)), Refusal::Denied);
}

TEST_F(Clans, AClansMembersComeBeforeItWithTheMostTrophiesFirst) {
  const Device heir = joined("heir");
  for (const int id : {1, clan}) {
    const Replies look = act(heir, "clanctrl2", text("ctrl=7&clanid=", id));
    const std::vector<Json::Value> members = look.all("clanuserinfo");
    ASSERT_EQ(look.names().back(), "claninfo");
    // Every reply but the closing claninfo has to be a member, hence one more name than members.
    EXPECT_EQ(std::ssize(members) + 1, std::ssize(look.names())) << id;
    EXPECT_EQ(look["claninfo"]["curnums"].asInt(), std::ssize(members)) << id;
    EXPECT_TRUE(std::ranges::is_sorted(members, std::greater(), [](const Json::Value& m) { return m["cup"].asInt(); }))
        << id;
    EXPECT_TRUE(std::ranges::any_of(members, [&](const Json::Value& m) {
      return m["uid"] == look["claninfo"]["clanleader"] && m["rightcode"] == static_cast<int>(kLeader);
    })) << id;
  }
}

}  // namespace
}  // namespace server
