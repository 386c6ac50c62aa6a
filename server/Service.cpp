/*
 * Answers the game's requests from the store, one at a time under a mutex. An HTTP request is
 * matched to a route and, unless the route is open, looked up among the last answers. Otherwise
 * carryOut identifies the player, runs the handler, saves and commits in one transaction.
 * WebSocket messages serve to track who is connected, which together with the time of the last
 * request decides how long a player counts as online.
 */
#include "server/Service.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <utility>

#include "Utils/codec/MD5.h"
#include "Utils/codec/Url.h"
#include "server/handlers/Call.h"
#include "server/state/Facts.h"
#include "server/world/Population.h"

namespace server {
namespace {

constexpr std::string_view kBasePath = "/q5serv/v4/";
/// The game sends a keep-alive every minute.
constexpr Seconds kOnlineFor = 90;

int64_t systemMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

const Route& routeOf(std::string_view path, const Request& request) {
  const int64_t ctrl = request.number("ctrl");
  // For example, "/q5serv/v4/keeplive.php" with ctrl 1 leads to the endpoint "keeplive.php" and
  // its Look route.
  const std::string_view endpoint = path.starts_with(kBasePath) ? path.substr(kBasePath.size()) : "";
  for (const auto routes : {accountRoutes(), buildingRoutes(), armyRoutes(), heroRoutes(), raidRoutes(),
                            campaignRoutes(), rewardRoutes(), clanRoutes()}) {
    for (const Route& route : routes) {
      if (route.ctrl == ctrl && route.endpoint == endpoint) return route;
    }
  }
  throw Refusal(Refusal::Malformed, "There is no such request.");
}

const Session* sessionOf(const std::optional<Player>& player, int64_t id) {
  if (!player) return nullptr;
  // The store holds digests of the session ids, so the id is hashed before the search. The result
  // points into the player and is valid only while that player lives and its sessions stay
  // unchanged.
  const auto found = std::ranges::find(player->sessions, MD5(std::to_string(id)).toString(), &Session::id);
  return found == player->sessions.end() ? nullptr : &*found;
}

Player authenticate(Store& store, const Request& request) {
  std::optional<Player> player = store.player(request.number("uid"));
  const Session* const session = sessionOf(player, request.number("sid"));
  // An unknown player, an unknown session and a wrong handle all get the same refusal.
  require(session && session->handle == MD5(request.text("handle")).toString(), Refusal::BadSession,
          "The session is not valid.");
  return std::move(*player);
}

void tellRefusal(Reply& reply, const Refusal& refusal) {
  reply.add(refusal.kind == Refusal::Repeated ? "errmsg" : "err",
            {{"msgid", static_cast<int>(refusal.kind)}, {"info", kesh::UrlEncode(refusal.what())}});
}

/// Only the request in flight can arrive twice: at once when its answer was lost, or first after the next login. The
/// saved actions behind that one are new, however alike they look.
void handleOnce(Call& call, const Route& route) {
  Player& player = call.player;
  if (route.kind == Route::Action) {
    const std::string digest = MD5(std::string(route.endpoint) + call.request.action()).toString();
    // The new digest is stored whether or not the action repeats the last one. A repeat that is
    // not refused below still reaches its handler, with call.repeats set.
    call.repeats = std::exchange(player.lastAction, digest) == digest;
    // The exchange stands on the left so that the flag is set whatever the presence. If an
    // action's answer is lost and the game logs in and sends it again, it is refused once; a third
    // copy is no longer the first since login and runs.
    const bool isFirst = !std::exchange(player.actedSinceLogin, true) && player.presence == Player::Arriving;
    if (call.repeats && isFirst) return tellRefusal(call.reply, {Refusal::Repeated, "That has been done."});
  }
  route.handle(call);
  const bool asks = route.kind == Route::Query || route.kind == Route::Look;
  // A question in between shows that the answer to the last action is no longer awaited, so the
  // same action after it counts as new. While the player is arriving the digest stays, or the
  // resent action would not be recognised.
  if (asks && player.presence != Player::Arriving) player.lastAction.clear();
}

void complain(const std::exception& failure) { std::cerr << "server: " << failure.what() << '\n'; }

}  // namespace

Service::Service(const Options& options)
    : clock_(options.clock ? options.clock : systemMilliseconds),
      preset_(options.preset),
      tables_(options.content),
      store_(options.database),
      chance_(options.seed) {
  // Populating is one transaction, so a failure midway commits nothing.
  Database::Transaction transaction = store_.begin();
  populate(store_, tables_);
  transaction.commit();
}

std::optional<std::string> Service::serve(std::string_view path, std::string_view form, Link link) {
  const std::lock_guard lock(mutex_);
  try {
    const Request request(form);
    const Route& route = routeOf(path, request);
    // Open routes have no session yet and run afresh each time; their answers are not remembered.
    if (route.kind == Route::Open) return carryOut(route, request);

    const LastAnswers::Attempt attempt(path, request, link);
    // One keep-alive is like the next, so a retry of one that the server never saw would get the time of the last.
    const std::string* given = route.kind == Route::Look ? nullptr : lastAnswers_.recall(attempt);
    if (given) return *given;
    std::string body = carryOut(route, request);
    // Reached only after the commit, so no answer is replayed for changes that were not stored. A
    // refusal thrown by a handler skips this too, and the same request is then judged anew.
    lastAnswers_.remember(attempt, body);
    return body;
  } catch (const Refusal& refusal) {
    Reply reply;
    tellRefusal(reply, refusal);
    return reply.packed();
  } catch (const std::exception& failure) {
    complain(failure);
    return std::nullopt;
  }
}

std::string Service::carryOut(const Route& route, const Request& request) {
  Database::Transaction transaction = store_.begin();
  // Read once, so that the village, the handler and the times saved below agree.
  const Seconds moment = now();
  // An open route starts with a blank player, which logging in replaces.
  Player player = route.kind == Route::Open ? Player() : authenticate(store_, request);
  Reply reply;
  Call call{request, reply, player, Village(player, tables_, moment), store_, tables_, chance_, preset_, moment};
  handleOnce(call, route);

  // The uid is still 0 when an open route logged no one in, as after a version check or a login
  // that has to wait; then there is nothing to save.
  if (player.uid != 0) {
    if (route.kind != Route::Open && request.has("msgnums")) player.messageCount = request.number("msgnums");
    // Set after the handler, so that a login's answer still tells when the player was seen before.
    player.lastSeen = moment;
    store_.save(player);
    store_.setOnlineUntil(player.uid, moment + kOnlineFor);
  }
  // Packed before the commit, so that a failure here leaves nothing stored.
  std::string body = reply.packed();
  transaction.commit();
  return body;
}

std::string Service::hear(Peer& peer, std::string_view message) {
  // Everything else that the game says here repeats what it has asked for over HTTP.
  const Json::Value frame = parseObject(message).value_or(Json::Value());
  // A missing key in a const JSON value reads as null, so text that is no object ends here as
  // well.
  if (frame["mod"] != "user" || frame["cmd"] != "login") return {};

  const std::lock_guard lock(mutex_);
  try {
    // A second login on the same connection first gives up the earlier one, which would otherwise
    // be counted for good. If the new one fails, the uid stays 0 and the answer is 0.
    signOff(peer);
    if (frame["uid"].isInt() && frame["sid"].isInt() &&
        sessionOf(store_.player(frame["uid"].asInt()), frame["sid"].asInt())) {
      peer.uid = frame["uid"].asInt();
      ++connections_[peer.uid];
      store_.setOnlineUntil(peer.uid, now() + kOnlineFor);
    }
  } catch (const std::exception& failure) {
    complain(failure);
  }
  return toText(object({{"mod", "user"}, {"cmd", "loginret"}, {"ret", peer.uid != 0 ? 1 : 0}}));
}

void Service::hangUp(Peer& peer) {
  const std::lock_guard lock(mutex_);
  try {
    signOff(peer);
  } catch (const std::exception& failure) {
    complain(failure);
  }
}

/// A closed connection tells at once that a player has gone, which the keep-alives do only after a while.
void Service::signOff(Peer& peer) {
  // Clearing the uid makes a second call for the same peer do nothing.
  const int64_t uid = std::exchange(peer.uid, 0);
  // With two connections open, closing one leaves a count of 1 and the player stays online;
  // closing the other ends it.
  if (uid == 0 || --connections_[uid] > 0) return;
  connections_.erase(uid);
  store_.setOnlineUntil(uid, 0);
}

std::optional<int64_t> Service::fact(int64_t uid, std::string_view name) {
  const std::lock_guard lock(mutex_);
  std::optional<Player> player = store_.player(uid);
  if (!player) return std::nullopt;
  return factOf(*player, name, store_, tables_, now());
}

std::optional<std::string> Service::note(int64_t uid, std::string_view name) {
  const std::lock_guard lock(mutex_);
  const std::optional<ProblemReport> report = store_.lastProblemReport(uid);
  if (!report) return std::nullopt;
  if (name == "problem-report") return report->text;
  if (name == "problem-email") return report->email;
  return std::nullopt;
}

}  // namespace server
