/*
 * Checks how the service tells players and devices apart, and how it treats requests that are
 * wrong, repeated or filled with odd values. Requests are sent as devices registered through the
 * ServiceTest fixture: with act where they should go through, with ask where the refusal is
 * compared. Tests about state compare snapshots of the player, so that a refused or repeated
 * request is seen to leave no trace. The order of logins matters, because a login renews the
 * session and decides whether a request counts as a replay.
 */
#include "ServiceTest.h"
#include "server/handlers/Call.h"

namespace server {
namespace {

using testing::ElementsAre;
using testing::IsSupersetOf;

using Accounts = ServiceTest;

TEST_F(Accounts, PushesTheTablesThatTheDeviceLacks) {
  const Replies first = send("verctrl2", "uid=0&sid=0&handle=&ctrl=8&ver0=0&ver1=0&ver2=0&ver3=0&ver4=0&ver5=0");
  ASSERT_EQ(first.all("csvinfo").size(), 6u);
  EXPECT_EQ(first.names().back(), "ver");

  // The versions are taken from the replies, reply 0 for ver0 up to reply 4 for ver4, so the test
  // relies on the tables arriving in slot order.
  std::string held;
  for (int slot = 0; slot < 5; ++slot) held += text("&ver", slot, "=", first.all("csvinfo")[slot]["ver"].asInt());
  // Here ver5 is left out altogether instead of being sent as 0, and an absent version must also
  // bring the table.
  const Replies withoutSixth = send("verctrl2", "ctrl=7" + held);
  EXPECT_THAT(withoutSixth.names(), ElementsAre("csvinfo", "ver"));
  EXPECT_EQ(withoutSixth["csvinfo"]["name"], "pve");
  held += text("&ver5=", withoutSixth["csvinfo"]["ver"].asInt());
  EXPECT_THAT(send("verctrl2", "ctrl=8" + held).names(), ElementsAre("ver"));
}

TEST_F(Accounts, ALoginSendsUnaskedWhatTheGameNeverAsksFor) {
  const std::vector<std::string> names = registered("a").login->names();
  EXPECT_EQ(names.front(), "userinfo");
  EXPECT_EQ(names.back(), "initok");
  EXPECT_THAT(names, IsSupersetOf({"iapinfo", "userpveinfo", "heroinfo2", "soldierupgrade", "baseclaninfo", "corinfo",
                                   "signininfo", "cfg", "barrackinfo", "troophousinginfo"}));
}

TEST_F(Accounts, NeedsUidSessionAndHandleToBelongTogether) {
  const Device ann = registered("ann");
  const Device bob = registered("bob");
  // The first three borrow one part from the other player, so each part has to be checked against
  // the other two; a check of uid and sid alone would let the third through. The last two carry no
  // session at all.
  const Device impostors[] = {
      {"", bob.uid, ann.sid, ann.handle},
      {"", ann.uid, bob.sid, ann.handle},
      {"", ann.uid, ann.sid, bob.handle},
      {"", ann.uid, ann.sid, ""},
      {"", 1511, 0, ""},
      {"", 0, 0, ""},
  };
  for (const Device& impostor : impostors) {
    EXPECT_EQ(ask(impostor, "keeplive", "ctrl=1").refusal(), Refusal::BadSession) << impostor.prefix();
  }

  Device stranger{"stranger", ann.uid};
  logIn(stranger);
  EXPECT_NE(stranger.uid, ann.uid) << "naming a uid must not log in as it";
}

TEST_F(Accounts, KeepsTheLastFewSessionsValid) {
  const Device old = registered("a");
  Device device = old;
  // The copy's session is followed by three newer ones and still works; the fourth newer one
  // pushes it out. A change to how many sessions are kept has to move this count.
  for (int i = 0; i < 3; ++i) logIn(device);
  act(old, "keeplive", "ctrl=1");
  logIn(device);
  EXPECT_EQ(ask(old, "keeplive", "ctrl=1").refusal(), Refusal::BadSession);
  EXPECT_THAT(snapshot(device), testing::Not(testing::HasSubstr(device.handle)));
}

TEST_F(Accounts, TheSocketLoginChecksTheSession) {
  const Device ann = registered("ann");
  const auto answer = [&](const std::string& members) {
    Service::Peer peer;
    return parseObject(service->hear(peer, R"({"mod":"user","cmd":"login",)" + members + "}")).value()["ret"];
  };
  EXPECT_EQ(answer(text(R"("uid":)", ann.uid, R"(,"sid":)", ann.sid)), 1);
  EXPECT_EQ(answer(text(R"("uid":)", ann.uid, R"(,"sid":)", ann.sid ^ 1)), 0);
  // Members of the wrong type or beyond integer range get the same plain 0 as a wrong session, not
  // an exception or silence.
  EXPECT_EQ(answer(R"("uid":[],"sid":1e99)"), 0);

  Service::Peer peer;
  // An array where an object is expected, nesting 5000 deep and an object in place of a name: none
  // of them is answered, and one Peer hears all three.
  for (const std::string& junk : {std::string("[1]"), std::string(5000, '['), std::string(R"({"mod":{}})")}) {
    EXPECT_EQ(service->hear(peer, junk), "");
  }
}

TEST_F(Accounts, AnAccountMovesADeviceOnlyToItsOwnPlayer) {
  const Device phone = registered("phone");
  Device tablet = registered("tablet");
  // The same request is sent twice. It is denied while nothing ties the account name to the
  // phone's player, and goes through once the phone has registered itself under that name with its
  // own uid.
  const std::string moveTablet = text("ctrl=13&uname=ann%40example&uid=", phone.uid, "&deviceid=tablet");
  EXPECT_EQ(ask(tablet, "userctrl3", moveTablet).refusal(), Refusal::Denied);

  act(phone, "userctrl3", text("ctrl=13&uname=ann%40example&uid=", phone.uid, "&deviceid=phone"));
  EXPECT_EQ(act(tablet, "userctrl3", "ctrl=11&uname=ann%40example")["gamecenterinfo"]["uid"], phone.uid);
  act(tablet, "userctrl3", moveTablet);
  logIn(tablet);
  EXPECT_EQ(tablet.uid, phone.uid);
}

TEST_F(Accounts, KeepsAnyBytesInANameAndAProblemReportAcrossARestart) {
  Device ann = registered("ann");
  // Decodes to ');--"\%s, then é in UTF-8 and a lone byte FF that is not valid UTF-8. It holds
  // what could break an SQL statement, a JSON string, a format string or a text check.
  const std::string name = "%27%29%3B%2D%2D%22%5C%25s%C3%A9%FF";
  act(ann, "otherctrl2", "ctrl=4&uname=" + name);
  act(ann, "otherctrl2",
      "ctrl=19&bug=%D0%BC%D0%BE%D1%8F%20%26%20100%25%0A%27%3B&email=zo%C3%AB%40x.org&clientinfo=1.0");
  // A new start of the service, so the answers below come from what was stored. The session from
  // before is used until the logIn further down, so it has to survive too.
  start(Preset::New);
  EXPECT_EQ(service->note(ann.uid, "problem-report"), "\xD0\xBC\xD0\xBE\xD1\x8F & 100%\n';");
  EXPECT_EQ(service->note(ann.uid, "problem-email"), "zo\xC3\xAB@x.org");
  EXPECT_THAT(act(ann, "rankctrl2", "ctrl=1&type=cup").all("rankuserinfo"),
              testing::Contains(
                  testing::Truly([](const Json::Value& row) { return row["uname"] == "');--\"\\%s\xC3\xA9\xFF"; })));
  logIn(ann);
  // The ranking above gives the name as raw bytes, while userinfo gives it back with its escapes,
  // down to %2D for a plain hyphen.
  EXPECT_EQ((*ann.login)["userinfo"]["uname"], name);
}

TEST_F(Accounts, ARefusedRequestChangesNothing) {
  const Device ann = registered("ann");
  const std::string hall = ann.cellOf(kTownHall);
  const std::string cannon =
      text("bx=", ann.building(kCannon)["x"].asInt(), "&by=", ann.building(kCannon)["y"].asInt());
  // Malformed covers parameters that are missing, unreadable or out of range, OutOfStep mostly
  // requests that do not fit the player's state. For instance 4294967297 is 2^32 + 1 and would
  // turn into a valid 1 if cut to 32 bits, and 5001 gems is one more than a new player has.
  const struct {
    const char* endpoint;
    std::string parameters;
    Refusal::Kind refusal;
  } cases[] = {
      {"nowhere", "ctrl=1", Refusal::Malformed},
      {"buildingctrl2", "ctrl=99", Refusal::Malformed},
      {"buildingctrl2", "ctrl=12&m0=1&m1=1", Refusal::Malformed},
      {"buildingctrl2", "ctrl=12&m0=1&m1=-5&m2=0", Refusal::Malformed},
      {"buildingctrl2", "ctrl=12&m0=1&m1=4294967297&m2=0", Refusal::Malformed},
      {"buildingctrl2", "ctrl=12&m0=1&m1=1x&m2=0", Refusal::Malformed},
      {"buildingctrl2", "ctrl=12&m0=1&m1=1&m2=2000000000", Refusal::OutOfStep},
      {"buildingctrl2", "ctrl=15&m0=100&m1=0&m2=0", Refusal::Malformed},
      {"buildingctrl2", "ctrl=13&gem=5001", Refusal::OutOfStep},
      {"buildingctrl2", "ctrl=2&" + cannon + "&ex=46&ey=44", Refusal::OutOfStep},
      {"buildingctrl2", "ctrl=2&" + cannon + "&ex=6&ey=84", Refusal::OutOfStep},
      {"buildingctrl2", "ctrl=10&barrackid=9&lasttime=0&nums=0&curtime=1", Refusal::OutOfStep},
      {"buildingctrl2", "ctrl=11&troophousingid=0&nums=2&pid0=10101&num0=1&pid1=30101&num1=1", Refusal::OutOfStep},
      {"buildingctrl2", "ctrl=11&troophousingid=0&nums=2000000000", Refusal::Malformed},
      {"buildingctrl3", "ctrl=1&bid=20101&x=82&y=82&state=0", Refusal::OutOfStep},
      {"buildingctrl3", "ctrl=1&bid=10302&x=82&y=82&state=2", Refusal::OutOfStep},
      {"buildingctrl3", "ctrl=1&bid=10301&" + hall + "&state=2", Refusal::OutOfStep},
      {"buildingctrl3", "ctrl=7&bid=20101&" + hall, Refusal::OutOfStep},
      {"buildingctrl3", "ctrl=9&bid=20109&" + hall, Refusal::OutOfStep},
      {"buildingctrl5", "ctrl=4&restime=9999999&" + ann.cellOf(kGoldMine), Refusal::OutOfStep},
      {"heroctrl2", "ctrl=9&skillid=1000100&station=3", Refusal::Malformed},
      {"heroctrl2", "ctrl=13&skillid=1000101", Refusal::OutOfStep},
      {"heroctrl2", "ctrl=15&skillindex=12&type=1", Refusal::Malformed},
      {"otherctrl2", "ctrl=4&uname=" + std::string(49, 'x'), Refusal::Malformed},
      {"otherctrl2", "ctrl=7&day=3", Refusal::Malformed},
      {"otherctrl2", "ctrl=15", Refusal::Denied},
      {"achievementctrl", "ctrl=1&achievement=warwin", Refusal::OutOfStep},
      {"mailctrl", "ctrl=2&mailid=2", Refusal::Malformed},
      {"spinctrl", "ctrl=2", Refusal::OutOfStep},
      {"ctrl_cor", "ctrl=2&product_id=0", Refusal::OutOfStep},
      {"pvectrl", "ctrl=3&stage=777", Refusal::OutOfStep},
      {"warctrl5", "ctrl=6&destuid=1511&battleid=1", Refusal::OutOfStep},
  };
  // Taken once, before the first case: every case is compared with the same state, so a trace left
  // by one would also show in those after it.
  const std::string before = snapshot(ann);
  for (const auto& [endpoint, parameters, refusal] : cases) {
    EXPECT_EQ(ask(ann, endpoint, parameters).refusal(), refusal) << parameters;
    EXPECT_EQ(snapshot(ann), before) << parameters;
  }
}

TEST_F(Accounts, EveryRequestAnswersAnyValueOfAnyParameter) {
  Device ann = registered("ann");
  const Device bob = registered("bob");
  std::string names[] = {"achievement", "attackexp",    "battleid",  "bid",         "bug",
                         "bx",          "by",           "ckey",      "clanflag",    "clanid",
                         "clanname",    "clansoldier",  "clantype",  "clientinfo",  "clientver",
                         "ct",          "curtime",      "day",       "description", "destuid",
                         "detail",      "device_token", "devicever", "email",       "ex",
                         "ey",          "gem",          "gems",      "gold",        "herohpoff",
                         "hp",          "lasttime",     "logid",     "mailid",      "mintrophies",
                         "msgid",       "msgnums",      "name",      "num",         "nums",
                         "offtime",     "oil",          "price",     "product_id",  "registration_id",
                         "restime",     "result",       "rightcode", "skillid",     "skillindex",
                         "soldierid",   "stage",        "stageid",   "star",        "station",
                         "time",        "type",         "uname",     "upid",        "x",
                         "y",           "zyval"};
  const char* const stems[] = {"bskill", "bskillexp", "lasttime", "m", "num", "pid", "platform", "soldier", "ver"};
  const std::string values[] = {"",      "x",           "-1",         "0",           "1",          "2",
                                "10101", text(bob.uid), "2147483647", "-2147483648", "99999999999"};

  for (const auto routes : {accountRoutes(), buildingRoutes(), armyRoutes(), heroRoutes(), raidRoutes(),
                            campaignRoutes(), rewardRoutes(), clanRoutes()}) {
    for (const Route& route : routes) {
      // The player is not reset between requests, so each value meets the state that the requests
      // before it left, and the order of routes and values is part of the test.
      for (const std::string& value : values) {
        std::string parameters = text("ctrl=", route.ctrl);
        for (const std::string& name : names) parameters += text("&", name, "=", value);
        for (const char* stem : stems) {
          for (int index = 0; index < 6; ++index) parameters += text("&", stem, index, "=", value);
        }
        const std::optional<std::string> body =
            service->serve(text("/q5serv/v4/", route.endpoint), text(ann.prefix(), parameters, "&systime=", now));
        ASSERT_TRUE(body) << route.endpoint << " ctrl=" << route.ctrl << " with " << value;
        // Should a request cost ann her session, she logs in again; otherwise the rest would stop
        // at the session check and never reach their handlers.
        if (Replies(*body).refusal() == Refusal::BadSession) logIn(ann);
      }
    }
  }
}

TEST_F(Accounts, ASavedActionThatArrivesTwiceCountsOnce) {
  Device ann = registered("ann");
  const int mine = ann.building(kGoldMine, 1)["bid"].asInt();
  const std::string mineCell = ann.cellOf(kGoldMine, 1);
  // The cases run in this order on one player and lean on each other: the wall built at 82,82 is
  // the one moved to 82,4, and clanctrl2 with ctrl=6 leaves the clan founded just before.
  const struct {
    const char* endpoint;
    std::string parameters;
    bool toldAtOnce;  ///< Otherwise doing it twice in a row is something that a player may mean.
  } cases[] = {
      {"buildingctrl3", "ctrl=1&bid=10301&x=82&y=82&state=2", true},
      {"buildingctrl2", "ctrl=2&bx=82&by=82&ex=82&ey=4", true},
      {"buildingctrl5", text("ctrl=4&", mineCell, "&restime=", ann.building(kGoldMine, 1)["currestime"].asInt()), true},
      {"buildingctrl3", text("ctrl=7&bid=", mine, "&", mineCell), true},
      {"buildingctrl3", text("ctrl=16&bid=", mine + 1, "&", mineCell), true},
      {"buildingctrl3", text("ctrl=9&bid=", ann.building(900)["bid"].asInt(), "&", ann.cellOf(900)), true},
      {"buildingctrl3", text("ctrl=8&lasttime=120&", ann.cellOf(900)), true},
      {"buildingctrl2", "ctrl=15&m0=0&m1=500&m2=500", true},
      {"mailctrl", "ctrl=2&mailid=1", true},
      {"otherctrl2", "ctrl=10", true},
      {"clanctrl2", "ctrl=1&clanname=Twice&symbol=&description=&clantype=0&mintrophies=0&clanflag=0", true},
      {"clanctrl2", "ctrl=6", true},
      {"buildingctrl2", "ctrl=12&m0=0&m1=50&m2=0", false},
      {"buildingctrl2", "ctrl=13&gem=8", false},
      {"otherctrl2", "ctrl=7&day=1", false},
      {"heroctrl2", "ctrl=15&skillindex=0&type=1", false},
      {"achievementctrl", "ctrl=1&achievement=townhall", false},
  };
  for (const auto& [endpoint, parameters, toldAtOnce] : cases) {
    SCOPED_TRACE(parameters);
    act(ann, endpoint, parameters);
    const std::string once = snapshot(ann);
    if (toldAtOnce) {
      EXPECT_EQ(ask(ann, endpoint, parameters).refusal(), Refusal::Repeated) << "at once";
      EXPECT_EQ(snapshot(ann), once);
    }
    // After connect a request is taken for one saved before the new start, so even an action that
    // may be meant twice is refused as a replay.
    connect(ann);
    // The login may change the player itself, so the earlier snapshot no longer serves for
    // comparison.
    const std::string afterLogin = snapshot(ann);
    EXPECT_EQ(ask(ann, endpoint, parameters).refusal(), Refusal::Repeated) << "after a new start";
    EXPECT_EQ(snapshot(ann), afterLogin);

    logIn(ann);
    // Once logIn is through, the same request is a new action and has to be accepted again.
    if (!toldAtOnce) act(ann, endpoint, parameters);
  }
}

}  // namespace
}  // namespace server
