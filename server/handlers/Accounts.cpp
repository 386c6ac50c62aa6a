// The version check, logging in, and what the game reports about its player and its device.

#include <string>

#include "Utils/codec/MD5.h"
#include "Utils/codec/Url.h"
#include "server/handlers/Call.h"
#include "server/world/Population.h"

namespace server {
namespace {

/// A queued request keeps the session that it was made in, so a few older ones stay valid.
constexpr std::size_t kSessionsKept = 4;
constexpr std::size_t kMaxKeyBytes = 256;
constexpr std::size_t kMaxNameBytes = 48;
constexpr std::size_t kMaxReportBytes = 16384;
constexpr int kStateUnderAttack = 4;

void checkVersion(Call& call) {
  for (std::size_t slot = 0; slot < call.tables.pushed.size(); ++slot) {
    const PushedTable& table = call.tables.pushed[slot];
    const std::string held = indexed("ver", static_cast<int64_t>(slot));
    // A table is sent when the game names no version for its slot or any other version than the
    // server's, even a higher one.
    if (call.request.has(held) && call.request.number(held) == table.version) continue;
    call.reply.add("csvinfo", {{"name", table.name}, {"ver", table.version}, {"info", table.stored}});
  }
  call.reply.add("ver", {{"verok", 1}});
}

/// What a device or a platform account is known by.
std::string loginKey(const Call& call, const std::string& realm, std::string_view parameter) {
  const std::string& name = call.request.text(parameter, kMaxKeyBytes);
  require(!name.empty(), Refusal::Malformed, "The login names no one.");
  // The realm keeps equal names apart: "device:abc" and "account:abc" are different keys.
  return realm + ':' + name;
}

void tellPlayer(Call& call) {
  Player& player = call.player;
  // The id must fit in 32 bits, because Service::hear takes a sid only if it is an int.
  const int64_t sessionId = call.chance.between(1, INT32_MAX);
  std::string handle;
  for (int i = 0; i < 4; ++i) handle += std::to_string(call.chance.between(0, INT32_MAX));
  // Only digests are kept with the player. The plain id and handle leave in this one answer, and
  // the game has to send them back with each request that needs a session.
  player.sessions.push_back({MD5(std::to_string(sessionId)).toString(), MD5(handle).toString()});
  // The oldest stands first, so a fifth login ends the session of the first.
  if (player.sessions.size() > kSessionsKept) player.sessions.erase(player.sessions.begin());

  call.reply.add("userinfo", {{"uid", player.uid},
                              {"sessionid", sessionId},
                              {"handle", handle},
                              {"curtime", call.now},
                              {"msgnums", player.messageCount},
                              {"uname", kesh::UrlEncode(player.name)},
                              {"curlevel", player.level},
                              {"exp", player.experience},
                              {"cup", player.trophies},
                              {"gem", player.money[kGems]},
                              {"zyvalue", player.tutorialStep},
                              {"prottime", player.shieldEnd},
                              {"mask1", player.flags},
                              {"lastlogintime_ms", player.lastSeen}});  // In seconds, despite its name.
}

void logIn(Call& call, const std::string& key) {
  std::optional<Player> known = call.store.player(call.store.playerBoundTo(key));
  // Returns before call.player is set, so carryOut sees uid 0: no session is made and nothing is
  // saved. The game is told the seconds left, for example 40 when the attack ends at now + 40.
  if (known && known->underAttackUntil > call.now) {
    call.reply.add("loginwait",
                   {{"userstate", kStateUnderAttack}, {"lastbeattacktime", known->underAttackUntil - call.now}});
    return;
  }
  // A key that leads to no stored player registers a new one. Binding it below lets the next login
  // with the same key find that player.
  call.player = known ? std::move(*known) : newPlayer(call.store, call.tables, call.preset, call.now);
  call.store.bind(key, call.player.uid);
  bringHome(call);
}

/// The device alone decides who logs in: the uid beside it proves nothing.
void logInByDevice(Call& call) { logIn(call, loginKey(call, "device", "deviceid")); }

void logInByPlatform(Call& call) {
  // The platform's number is part of the realm, so the same upuid on two platforms means two
  // players unless they are bound together.
  logIn(call, loginKey(call, indexed("platform", call.request.number("upid")), "upuid"));
}

void tellBoundPlayer(Call& call) {
  // An account that is bound to no one is not refused; the answer carries the values of a blank
  // player.
  Player bound = call.store.player(call.store.playerBoundTo(loginKey(call, "account", "uname"))).value_or(Player());
  call.reply.add("gamecenterinfo", {{"uid", bound.uid},
                                    {"uname", bound.name},
                                    {"curlevel", bound.level},
                                    {"curbaselevel", Village(bound, call.tables, call.now).level(kTownHall)}});
}

/// Binds the account to the own player, or moves the device over to the player that the account is bound to.
void rebind(Call& call) {
  const std::string account = loginKey(call, "account", "uname");
  // The plain uid already names the caller for authentication, so the chosen village comes under a
  // name of its own.
  const int64_t uid = call.request.number("uid#2", 1);
  // Say player 5 asks with an account bound to player 9. Choosing 5 binds the account to 5,
  // choosing 9 moves the device to 9, and choosing 7 is refused before anything is bound.
  require(uid == call.player.uid || uid == call.store.playerBoundTo(account), Refusal::Denied,
          "That village does not belong to your account.");
  call.store.bind(account, uid);
  // If the device is not named, loginKey throws after the account was bound, but the transaction
  // is then not committed and that binding is not kept.
  call.store.bind(loginKey(call, "device", "deviceid"), uid);
}

void rename(Call& call) {
  call.player.name = call.request.text("uname", kMaxNameBytes);
  // The name is already overwritten here, but the refusal leaves carryOut before it saves the
  // player, so the stored name stays.
  require(!call.player.name.empty(), Refusal::Denied, "A name cannot be empty.");
}

void noteTutorialStep(Call& call) { call.player.tutorialStep = call.request.amount("zyval"); }
// This adds where its neighbours overwrite, so handling the same report twice would count the time
// twice.
void noteTimePlayed(Call& call) { call.player.timePlayed += call.request.amount("time"); }
void noteDevice(Call& call) { call.player.deviceModel = call.request.text("devicever", kMaxKeyBytes); }
void noteRegistrationId(Call& call) { call.player.pushId = call.request.text("registration_id", kMaxReportBytes); }
// Shares one field with the registration id, so whichever the game sent last is kept.
void noteDeviceToken(Call& call) { call.player.pushId = call.request.text("device_token", kMaxReportBytes); }

// Each of the three texts has the size limit to itself. The latest report can be read back through
// PracticeServer::note.
void fileProblemReport(Call& call) {
  const Request& request = call.request;
  call.store.addProblemReport(call.player.uid, call.now, request.text("email", kMaxReportBytes),
                              request.text("clientinfo", kMaxReportBytes), request.text("bug", kMaxReportBytes));
}

void tellTime(Call& call) { call.reply.add("time", {{"curtime", call.now}}); }

// The kind decides how a request is treated. Open needs no session; Action is checked for repeats
// by its digest; Query and Look clear that digest once the player has arrived; and Look is never
// answered from memory. A Query may still change the player, as the two push ids do, because
// carryOut saves after every kind.
constexpr Route kRoutes[] = {
    {"verctrl2.php", 2, Route::Open, checkVersion},
    {"verctrl2.php", 7, Route::Open, checkVersion},
    {"verctrl2.php", 8, Route::Open, checkVersion},
    {"userctrl3.php", 9, Route::Open, logInByPlatform},
    {"userctrl3.php", 11, Route::Query, tellBoundPlayer},
    {"userctrl3.php", 13, Route::Action, rebind},
    {"userctrl3.php", 15, Route::Open, logInByDevice},
    {"otherctrl2.php", 4, Route::Action, rename},
    {"otherctrl2.php", 9, Route::Action, noteDevice},
    {"otherctrl2.php", 11, Route::Query, noteRegistrationId},
    {"otherctrl2.php", 12, Route::Query, noteDeviceToken},
    {"otherctrl2.php", 16, Route::Action, noteTutorialStep},
    {"otherctrl2.php", 17, Route::Action, noteTimePlayed},
    {"otherctrl2.php", 19, Route::Action, fileProblemReport},
    {"keeplive.php", 1, Route::Look, tellTime},
    {"sysnotifyctrl.php", 1, Route::Query, acknowledge},
};

}  // namespace

void bringHome(Call& call) {
  releaseOpponent(call);
  call.player.skipped.clear();
  // Together with the cleared flag below, this arms the check in handleOnce for the first action
  // after login. lastAction is deliberately left alone, since the check compares against it.
  call.player.presence = Player::Arriving;
  call.player.actedSinceLogin = false;
  call.player.lastLogin = call.now;
  // Works that ended while the player was away are completed before anything is told, so that the
  // answer describes the village as it now stands.
  call.village.completeDueWorks();

  tellPlayer(call);
  tellOwnBuildings(call);
  tellOwnArmy(call);
  tellOwnHero(call);
  tellCampaign(call);
  tellClanBadge(call, "baseclaninfo", call.player);
  tellOffers(call);
  // Comes last, after all of the state it closes.
  call.reply.add("initok");
}

std::span<const Route> accountRoutes() { return kRoutes; }

}  // namespace server
