#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>

#include "server/PracticeServer.h"
#include "server/state/Store.h"
#include "server/wire/Reply.h"
#include "server/wire/Request.h"
#include "server/world/Chance.h"
#include "server/world/Village.h"

namespace server {

/// One request in the making. `player` is saved when the handler returns; whoever else it changes, it saves itself.
struct Call {
  const Request& request;
  Reply& reply;
  Player& player;  ///< Blank on a route that is open to anyone, until a login fills it.
  Village village;
  Store& store;
  const Tables& tables;
  Chance& chance;
  Preset preset;
  Seconds now;
  /// The request equals the one before it, to which the game may never have had the answer.
  bool repeats = false;

  /// A moment by the game's clock, which is a little behind the server's and far behind for a saved action.
  Seconds moment(std::string_view name) const {
    const Seconds claimed = request.has(name) ? request.number(name) : 0;
    return claimed > 0 ? std::min(claimed, now) : now;
  }
  int64_t today() const { return now / kDay; }
};

struct Route {
  enum Kind {
    Open,    ///< Needs no session.
    Query,   ///< Needs a session, and may change the player too.
    Look,    ///< Needs a session and changes nothing: it is answered anew each time, also when it is sent again.
    Action,  ///< The same, and it must have no second effect when the game sends it again for want of an answer.
  };

  std::string_view endpoint;
  int ctrl;
  Kind kind;
  void (*handle)(Call&);
};

std::span<const Route> accountRoutes();
std::span<const Route> buildingRoutes();
std::span<const Route> armyRoutes();
std::span<const Route> heroRoutes();
std::span<const Route> raidRoutes();
std::span<const Route> campaignRoutes();
std::span<const Route> rewardRoutes();
std::span<const Route> clanRoutes();

/// For a request about something that the server works out itself, or that the game has no means to bring about.
inline void acknowledge(Call&) {}

/// How far the game's timers may be ahead of the server's; the game tolerates as much between the two clocks.
inline constexpr Seconds kClockTolerance = kMinute;
/// The game charges a gem for this much waiting.
inline constexpr Seconds kSecondsPerGem = 4 * kMinute;
inline constexpr int64_t kMaxStars = 3;

/// Starts a session and tells the whole of the own base, as a login does.
void bringHome(Call& call);

// The pieces of a login, and of another player's base, each beside the requests that change it.
void tellOwnBuildings(Call& call);
void tellOtherBuildings(Call& call, Player& owner);
void tellOwnArmy(Call& call);
void tellOtherCamps(Call& call, Player& owner);
void tellOwnHero(Call& call);
void tellOtherHero(Call& call, Player& owner);
void tellCampaign(Call& call);
void tellOffers(Call& call);
void tellClanBadge(Call& call, const char* name, const Player& member);

/// Notes that the game has left its base, and frees the opponent that it was looking at before.
void leaveHome(Call& call);
void releaseOpponent(Call& call);
/// The replies that open any other base: its owner, and the owner's clan and hero.
void tellOwner(Call& call, Player& owner);
/// The battle that a request uploads.
Battle uploadedBattle(const Call& call);
void tellReplay(Call& call, const std::optional<Battle>& battle);
/// Books what every battle report carries: the loot for the achievements, and the hero's share.
void bookBattle(Call& call);

}  // namespace server
