// Training queues, camps and research. The game runs all three and uploads them whole; their prices come apart.
//
// The army goes up whole, every camp and then every queue as they stood at one moment, and is taken as sent. Nothing
// trains in between: what the server trained of the old queues, while the player was at home, is in what is sent.

#include <algorithm>
#include <utility>

#include "server/handlers/Call.h"

namespace server {
namespace {

constexpr int64_t kMaxEntries = 32;
constexpr int64_t kMaxCount = 1000;

/// The game numbers the barracks, and the camps, in the order in which they were first completed, as
/// `Village::completed` lists them.
Building& addressed(Call& call, int64_t kind, const char* parameter) {
  const std::vector<Building*> candidates = call.village.completed(kind);
  const int64_t position = call.request.amount(parameter);
  require(position < std::ssize(candidates), Refusal::OutOfStep, "There is no such barracks or camp.");
  return *candidates[position];
}

int64_t troopNamed(const Call& call, const std::string& parameter) {
  const int64_t id = call.request.number(parameter);
  require(isTroop(id) && call.tables.troops.contains(id), Refusal::OutOfStep, "There is no such troop.");
  return id;
}

/// A queue's troops keep their level: the one that they were paid for.
std::vector<Troops> uploadedTroops(const Call& call, bool queued) {
  std::vector<Troops> list;
  for (int64_t i = 0; i < call.request.number("nums", 0, kMaxEntries); ++i) {
    const int64_t id = troopNamed(call, indexed("pid", i));
    const Troops troops{kindOf(id), call.request.number(indexed("num", i), 0, kMaxCount), queued ? levelOf(id) : 0};
    if (troops.count > 0) list.push_back(troops);
  }
  return list;
}

int64_t troopCount(const std::vector<Troops>& list) {
  int64_t count = 0;
  for (const Troops& troops : list) count += troops.count;
  return count;
}

void uploadQueue(Call& call) {
  Building& barracks = addressed(call, kBarracks, "barrackid");
  std::vector<Troops> troops = uploadedTroops(call, true);
  const Seconds headLeft = std::max<Seconds>(call.request.number("lasttime"), 0);
  // After a login the game catches the queue up, and sends the result under the time that the login gave it, once.
  // A queue saved before the login and sent again after it can come under that time too, when it was sent in the
  // second that the server's clock stands at; it keeps its clock. The game's catch-up has trained some of the queue
  // out: it holds fewer troops than the server has, or less time left on the first. Or it found the first troop done
  // and waiting for room in the camps, and trained nothing: the time away was waiting, and is not owed again.
  const bool firstSinceTold = std::exchange(barracks.sinceTold, false);
  const bool trainedOut = troopCount(troops) < troopCount(barracks.troops) ||
                          (troops == barracks.troops && (headLeft < barracks.headLeft || headLeft == 0));
  const bool caughtUp = firstSinceTold && trainedOut && call.player.presence == Player::Arriving &&
                        call.request.number("curtime") == barracks.since;
  barracks.since = caughtUp ? call.player.lastLogin : call.moment("curtime");
  barracks.headLeft = headLeft;
  barracks.troops = std::move(troops);
}

void uploadCamp(Call& call) { addressed(call, kArmyCamp, "troophousingid").troops = uploadedTroops(call, false); }

void uploadResearch(Call& call) {
  call.player.research.clear();
  for (int64_t i = 0; i < call.request.number("nums", 0, kMaxEntries); ++i) {
    const Seconds left = call.request.number(indexed("lasttime", i));
    call.player.research.push_back(
        {troopNamed(call, indexed("soldier", i)), left > 0 ? call.moment("curtime") + left : 0});
  }
}

void listTroops(Json::Value& reply, const Village& village, const Building& building) {
  reply["nums"] = std::ssize(building.troops);
  int64_t index = 0;
  for (const Troops& troops : building.troops) {
    reply[indexed("pid", index)] = village.troopId(troops);
    reply[indexed("num", index++)] = troops.count;
  }
}

constexpr Route kRoutes[] = {
    {"buildingctrl2.php", 10, Route::Action, uploadQueue},
    {"buildingctrl2.php", 11, Route::Action, uploadCamp},
    {"soldierupgradectrl.php", 3, Route::Action, uploadResearch},
};

}  // namespace

void tellOwnArmy(Call& call) {
  // Before the troops: the game uploads every camp in which this reply finds a researched kind.
  Json::Value& laboratory = call.reply.add("soldierupgrade", {{"nums", std::ssize(call.player.research)}});
  int64_t index = 0;
  for (const Research& research : call.player.research) {
    laboratory[indexed("soldierid", index)] = research.troopId;
    laboratory[indexed("lasttime", index++)] = std::max<Seconds>(research.end - call.now, 0);
  }

  index = 0;
  for (Building* barracks : call.village.completed(kBarracks)) {
    barracks->sinceTold = true;
    listTroops(call.reply.add("barrackinfo",
                              {{"barrackid", index++}, {"oldtime", barracks->since}, {"lasttime", barracks->headLeft}}),
               call.village, *barracks);
  }
  index = 0;
  for (const Building* camp : call.village.completed(kArmyCamp)) {
    listTroops(call.reply.add("troophousinginfo", {{"troophousingid", index++}}), call.village, *camp);
  }
}

void tellOtherCamps(Call& call, Player& owner) {
  const Village village(owner, call.tables, call.now);
  // In another base the game numbers the unfinished camps too.
  int64_t index = 0;
  for (const Building& camp : owner.buildings) {
    if (camp.kind() != kArmyCamp) continue;
    listTroops(call.reply.add("othertroophousinginfo", {{"troophousingid", index++}}), village, camp);
  }
}

std::span<const Route> armyRoutes() { return kRoutes; }

}  // namespace server
