// Other players: finding, visiting and attacking them, the battle logs, shields and the ranking.

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <utility>

#include "Utils/codec/Url.h"
#include "server/handlers/Call.h"
#include "server/world/Population.h"

namespace server {
namespace {

/// Scouting, the battle itself, and a little for the way home.
constexpr Seconds kLongestAttack = 4 * kMinute;
/// The shield that a defender gets, by the attacker's stars.
constexpr Seconds kShieldAfterRaid[] = {0, 12 * kHour, 12 * kHour, 16 * kHour};
// Days and their price in gems. buyShield sells exactly these lengths, so a request for 3 days is
// malformed.
constexpr std::pair<int64_t, int64_t> kShieldPrices[] = {{1, 100}, {2, 150}, {7, 250}};
constexpr std::size_t kMaxResultBytes = 1024;

/// The bits of "userstate".
constexpr int kStateOnline = 1;
// A bit of its own, so it combines with the online bit: 3 is a player who is both busy and
// shielded.
constexpr int kStateShielded = 2;

// Gives a copy of the stored player, so any change has to be saved. The caller chooses the kind of
// refusal, since the same missing player can mean different things to different requests.
Player otherPlayer(Call& call, int64_t uid, Refusal::Kind otherwise) {
  std::optional<Player> other = call.store.player(uid);
  require(other.has_value(), otherwise, "There is no such player.");
  return std::move(*other);
}

// The game is told "online" for anyone who is busy: in the game, under attack, or the player
// asking, which also stops players from attacking themselves. A result of 0 means free to attack.
int stateOf(Call& call, const Player& other) {
  const bool busy =
      other.uid == call.player.uid || other.underAttackUntil > call.now || call.store.isOnline(other.uid, call.now);
  return (busy ? kStateOnline : 0) | (other.shieldEnd > call.now ? kStateShielded : 0);
}

/// Takes the player by value: looking at a base changes nothing in it.
void tellBase(Call& call, Player owner) {
  // A computer-owned player has its village made up here, before anything about it is read.
  if (owner.computerLevel != 0) furnish(owner, call.tables, call.now);
  // Finishes on the copy whatever is due by now, so the visitor sees the base as it stands at this
  // moment.
  Village(owner, call.tables, call.now).completeDueWorks();
  tellOwner(call, owner);
  tellOtherBuildings(call, owner);
  tellOtherCamps(call, owner);
}

void visit(Call& call) {
  leaveHome(call);
  tellBase(call, otherPlayer(call, call.request.number("destuid"), Refusal::OutOfStep));
  call.reply.add("visitotherok");
}

/// The stronger the defender, the more there is to win and the less to lose.
std::array<int64_t, 4> trophiesAtStake(int64_t own, int64_t theirs) {
  constexpr int64_t kEven = 24;
  constexpr int64_t kLeast = 6;
  constexpr int64_t kDifferencePerTrophy = 20;
  // An even match wins 24 trophies, plus or minus one for each 20 of difference, within 6 and 42.
  // With 1000 against 1200 the win is 24 + 10 = 34.
  const int64_t win = std::clamp(kEven + (theirs - own) / kDifferencePerTrophy, kLeast, 2 * kEven - kLeast);
  // Indexed by stars, with the loss at 0 as a negative number. For a win of 34 that gives -14, 11,
  // 22 and 34. The loss stops at what the attacker owns, so the total cannot fall below 0.
  return {-std::min(2 * kEven - win, own), win / 3, win * 2 / 3, win};
}

void startRaid(Call& call, Player defender) {
  Player& attacker = call.player;
  attacker.shieldEnd = 0;
  // The stakes are fixed now and kept in the raid, so report books what the attacker was shown,
  // even if either side's trophies change meanwhile.
  attacker.raid = {Raid::OtherPlayer, defender.uid, trophiesAtStake(attacker.trophies, defender.trophies)};
  if (defender.computerLevel == 0) {
    // Both sides get the same end time: it keeps others away from the defender and tells
    // releaseOpponent whether the hold is still this attacker's. Computer-owned defenders are
    // neither held nor saved, so many can raid the same one.
    defender.underAttackUntil = attacker.raid.holdsUntil = call.now + kLongestAttack;
    call.store.save(defender);
  }
  // Comes after the save because it takes the defender over and finishes works in it that are
  // meant just for display.
  tellBase(call, std::move(defender));
  const auto [loss, oneStar, twoStars, threeStars] = attacker.raid.trophies;
  call.reply.add("attackresult",
                 {{"wincup1", oneStar}, {"wincup2", twoStars}, {"wincup", threeStars}, {"losecup", -loss}});
  call.reply.add("otheruserok");
}

/// The person nearest in trophies, or else a computer-owned player within a town hall of the own; 0 when all of them
/// have been offered.
int64_t nextOpponent(Call& call) {
  const int64_t townHall = call.village.level(kTownHall);
  std::vector<int64_t> computers;
  for (const Standing& other : call.store.attackable(call.player.trophies, call.now)) {
    // Leaves out the player and everyone in the skipped list.
    if (other.uid == call.player.uid || std::ranges::count(call.player.skipped, other.uid) > 0) continue;
    // Returns the first person in the store's order, even when computer-owned players came before;
    // those are merely collected for the case that no person is found.
    if (other.computerLevel == 0) return other.uid;
    // At town hall 5 this admits computer levels 4 to 6.
    if (std::abs(other.computerLevel - townHall) <= 1) computers.push_back(other.uid);
  }
  return computers.empty() ? 0 : call.chance.among(computers);
}

void search(Call& call) {
  // Has to come before startRaid, which overwrites the raid that names the previous opponent still
  // to be released.
  leaveHome(call);
  std::vector<int64_t>& skipped = call.player.skipped;
  int64_t uid = nextOpponent(call);
  if (uid == 0 && !skipped.empty()) {
    // Everyone suitable has been offered, so the round starts again. The last one stays on the
    // list, so that the same village does not come twice running: of a, b, c only c is kept.
    skipped.erase(skipped.begin(), skipped.end() - 1);
    uid = nextOpponent(call);
  }
  skipped.push_back(uid);
  startRaid(call, otherPlayer(call, uid, Refusal::Denied));
}

/// False, with the player told why and sent home, when the defender cannot be attacked now.
bool tryAttack(Call& call) {
  // Releases the player's own earlier hold before the defender is loaded. Otherwise a new attack
  // on the same village would find it busy through that very hold.
  leaveHome(call);
  Player defender = otherPlayer(call, call.request.number("destuid"), Refusal::OutOfStep);
  if (stateOf(call, defender) != 0) {
    call.reply.add("findusererr");
    call.reply.add("info", {{"info", kesh::UrlEncode("That village cannot be attacked just now.")}});
    // The game has left its base already, and its cover offers no way back.
    bringHome(call);
    // Tells avenge that no raid began, so that the right to revenge is not used up.
    return false;
  }
  startRaid(call, std::move(defender));
  return true;
}

void attack(Call& call) { tryAttack(call); }

void avenge(Call& call) {
  const std::optional<Battle> battle = call.store.battle(call.request.number("battleid"));
  // The player must have been the defender and the target the attacker of that very battle, and it
  // can be avenged once.
  require(battle && battle->defender == call.player.uid && battle->attacker == call.request.number("destuid") &&
              !battle->avenged,
          Refusal::OutOfStep, "There is no such attack to avenge.");
  // Marked only when the attack has really started; a busy or shielded target can be tried again
  // later.
  if (tryAttack(call)) call.store.markAvenged(battle->id);
}

void tellPlayerState(Call& call) {
  const Player other = otherPlayer(call, call.request.number("destuid"), Refusal::Denied);
  // The message id is handed back for the game to match the answer; -1 stands for a request that
  // had none.
  const int64_t battle = call.request.has("msgid") ? call.request.number("msgid") : -1;
  call.reply.add("revengeuser", {{"uid", other.uid}, {"msgid", battle}, {"userstate", stateOf(call, other)}});
}

/// Takes the loot from the collectors and the storages, in the proportion in which the game offers it from them.
void plunder(Village& village, Player& defender, Currency currency, int64_t loot) {
  // One amount for each building, in the order of defender.buildings, which is why the loop uses a
  // single index for both.
  const std::vector<int64_t> held = village.holdings(currency);
  std::vector<Building*> collectors;
  int64_t inCollectors = 0;
  int64_t offered = 0;
  for (std::size_t i = 0; i < held.size(); ++i) {
    Building& building = defender.buildings[i];
    const BuildingRow& row = village.row(building);
    // The town hall offers all that it holds, other buildings a quarter, and collectors, added
    // below, half. With 1000 in the town hall, 4000 in a storage and 600 in collectors, 1000 +
    // 1000 + 300 = 2300 are on offer.
    offered += building.kind() == kTownHall ? held[i] : held[i] / 4;
    if (row.perHour == 0 || row.product != currency) continue;
    village.produce(building);
    // produced is a time, not an amount: the seconds of output that wait in the collector, never
    // more than it takes to fill.
    building.produced = std::clamp<Seconds>(building.produced, 0, village.fillTime(building));
    inCollectors += building.produced * row.perHour / kHour;
    collectors.push_back(&building);
  }
  offered += inCollectors / 2;
  // Nothing on offer means nothing to take, and the division below needs a total above 0.
  if (offered == 0) return;

  // The collectors bear their share of the loot: of 1150 out of the 2300 above, 150. The cap
  // matters when the loot reported exceeds what was on offer.
  const int64_t fromCollectors = std::min(loot * (inCollectors / 2) / offered, inCollectors);
  for (Building* collector : collectors) {
    // Each collector loses the same fraction, here 150 of 600, a quarter of its seconds. A share
    // above 0 implies that inCollectors is above 0 too, so the division holds.
    if (fromCollectors > 0) collector->produced -= collector->produced * fromCollectors / inCollectors;
  }
  // The rest comes from the stored money, 1000 in the example, and at most what is there, so it
  // cannot turn negative.
  defender.money[currency] -= std::min(loot - fromCollectors, defender.money[currency]);
}

void bookDefence(Call& call, const Battle& battle, int64_t attackersTrophies) {
  // Loaded here afresh, after report has released the opponent, so this save keeps the cleared
  // hold.
  Player defender = otherPlayer(call, battle.defender, Refusal::Denied);
  if (defender.computerLevel != 0) return;
  Village village(defender, call.tables, call.now);
  // The defender's change mirrors the attacker's: the -14 of a raid without stars is a gain of 14
  // here.
  village.changeTrophies(-attackersTrophies);
  if (battle.stars == 0) ++defender.achievements[kDefencesWon].counter;
  // A longer shield that already runs is kept. The stars index this table and the raid's four
  // trophy values, so kMaxStars must not exceed 3.
  defender.shieldEnd = std::max(defender.shieldEnd, call.now + kShieldAfterRaid[battle.stars]);
  // A report can come late. A defender who is back in the game by then keeps the money that the game is showing.
  if (!call.store.isOnline(defender.uid, call.now)) {
    // Done before the plunder, which reads the buildings' rows and fill times.
    village.completeDueWorks();
    plunder(village, defender, kGold, call.request.amount("gold"));
    plunder(village, defender, kElixir, call.request.amount("oil"));
  }
  call.store.save(defender);
}

void report(Call& call) {
  Player& attacker = call.player;
  Battle battle = uploadedBattle(call);
  battle.defender = call.request.number("destuid");
  // The raid is cleared further down, so a report sent twice no longer matches and counts as a
  // repeat.
  require(attacker.raid.target == Raid::OtherPlayer && attacker.raid.id == battle.defender, Refusal::Repeated,
          "That battle has been reported.");

  // Read out before the raid is cleared. releaseOpponent also comes before the clearing, as it
  // needs the raid's id and end time.
  const int64_t trophies = attacker.raid.trophies[battle.stars];
  releaseOpponent(call);
  attacker.raid = {};
  bookBattle(call);
  call.village.changeTrophies(trophies);
  if (battle.stars > 0) ++attacker.achievements[kAttacksWon].counter;
  constexpr std::pair<const char*, Feat> kDestroyed[] = {{"wall", kWallsDestroyed},
                                                         {"townhall", kTownHallsDestroyed},
                                                         {"worker", kHutsDestroyed},
                                                         {"mortar", kMortarsDestroyed}};
  for (const auto& [parameter, feat] : kDestroyed)
    attacker.achievements[feat].counter += call.request.amount(parameter);

  bookDefence(call, battle, trophies);
  call.store.add(battle);
  call.reply.add("battlelogok", {{"clansoldier", call.request.number("clansoldier")}});
}

// Sends the result but not the detail; the game fetches that one battle at a time through replay.
void tellLog(Call& call, const char* name, const std::vector<Battle>& battles) {
  for (const Battle& battle : battles) {
    call.reply.add(name, {{"logid", battle.id},
                          {"star", battle.stars},
                          {"battletime", battle.time},
                          {"isattack", battle.avenged ? 1 : 0},
                          {"clientver", battle.clientVersion},
                          {"result", battle.result}});
  }
}

void tellDefenceLog(Call& call) {
  tellLog(call, "battlelog", call.store.attacksOn(call.player.uid));
  call.reply.add("battlelogend");
}

void tellAttackLog(Call& call) {
  tellLog(call, "attacklog", call.store.attacksBy(call.player.uid));
  call.reply.add("attacklogend");
}

void replay(Call& call) {
  std::optional<Battle> battle = call.store.battle(call.request.number("logid"));
  // Someone else's battle is treated like one that does not exist, so tellReplay gives the same
  // refusal for both.
  if (battle && battle->attacker != call.player.uid && battle->defender != call.player.uid) battle.reset();
  tellReplay(call, battle);
}

void buyShield(Call& call) {
  const int64_t days = call.request.number("day");
  // The length must match exactly, and the price comes from the table, not from the request. With
  // 2 hours left at the tap, one more day makes 26 hours.
  const auto* offer = std::ranges::find(kShieldPrices, days, &std::pair<int64_t, int64_t>::first);
  require(offer != std::end(kShieldPrices), Refusal::Malformed, "There is no such shield.");
  call.village.pay(kGems, offer->second);
  // The game adds the days to what was left at the tap, even where the server's clock has run that out since.
  call.player.shieldEnd = std::max(call.player.shieldEnd, call.moment("curtime")) + days * kDay;
}

void tellRanking(Call& call) {
  const std::vector<Standing> ranking = call.store.ranking();
  std::vector<Standing> before = ranking;
  // Rebuilds the earlier order of the players now in the ranking; stable sorting leaves equal
  // scores in their present order. A with 120 now and 90 before, against B with 110 and 100, is
  // first now and was second.
  std::ranges::stable_sort(before, std::greater(), &Standing::previousTrophies);
  int64_t rank = 0;
  for (const Standing& row : ranking) {
    call.reply.add("rankuserinfo",
                   {{"uid", row.uid},
                    {"uname", row.name},
                    {"curlevel", row.level},
                    {"cup", row.trophies},
                    {"currank", ++rank},
                    {"lastrank", std::ranges::find(before, row.uid, &Standing::uid) - before.begin() + 1}});
  }
  call.reply.add("rankok");
}

/// No season is ever running.
void tellLeague(Call& call) { call.reply.add("leagueallinfo", {{"leagueinfo", object({{"state", 0}})}}); }

constexpr Route kRoutes[] = {
    {"warctrl5.php", 4, Route::Query, visit},
    {"warctrl5.php", 5, Route::Query, search},
    {"warctrl5.php", 6, Route::Query, avenge},
    {"warctrl5.php", 7, Route::Query, attack},
    {"queryuser.php", 1, Route::Query, tellPlayerState},
    {"otherctrl2.php", 3, Route::Query, replay},
    {"otherctrl2.php", 7, Route::Action, buyShield},
    {"otherctrl2.php", 21, Route::Action, report},
    {"otherctrl3.php", 2, Route::Query, tellDefenceLog},
    {"otherctrl3.php", 20, Route::Query, tellAttackLog},
    {"rankctrl2.php", 1, Route::Query, tellRanking},
    {"ctrl_league.php", 1, Route::Query, tellLeague},
};

}  // namespace

void leaveHome(Call& call) {
  // Training is brought up to the moment of leaving, by the game's clock, and just once: the next
  // line changes the presence, so a second call while away skips it.
  if (call.player.presence == Player::AtHome) call.village.train(call.moment("systime"));
  call.player.presence = Player::Away;
  call.player.endedUnseen.clear();
  releaseOpponent(call);
}

// Ends the hold on the current opponent. Taking the end time and setting it to 0 in one step makes
// a second call do nothing. It finds the defender by raid.id, so it has to run before the raid is
// replaced or cleared.
void releaseOpponent(Call& call) {
  // Once the hold has run out, the defender may be under someone else's attack.
  if (std::exchange(call.player.raid.holdsUntil, 0) <= call.now) return;
  Player defender = otherPlayer(call, call.player.raid.id, Refusal::Denied);
  defender.underAttackUntil = 0;
  call.store.save(defender);
}

// Takes a reference that can change, since tellOtherHero heals the hero in it; tellBase passes its
// own copy for that.
void tellOwner(Call& call, Player& owner) {
  call.reply.add("otheruser", {{"uid", owner.uid},
                               {"uname", kesh::UrlEncode(owner.name)},
                               {"curlevel", owner.level},
                               {"exp", owner.experience},
                               {"cup", owner.trophies},
                               {"gold", owner.money[kGold]},
                               {"oil", owner.money[kElixir]}});
  tellClanBadge(call, "otherhomeclaninfo", owner);
  tellOtherHero(call, owner);
}

Battle uploadedBattle(const Call& call) {
  // The defender is left at its default for the caller to set, as report does. The stars are held
  // to their range here because they are used as an index later.
  return {.attacker = call.player.uid,
          .time = call.now,
          .stars = call.request.number("star", 0, kMaxStars),
          .clientVersion = call.request.number("clientver"),
          .result = call.request.text("result", kMaxResultBytes),
          .detail = call.request.text("detail")};
}

void tellReplay(Call& call, const std::optional<Battle>& battle) {
  // The game is waiting under its cover, from which only a restart frees it.
  require(battle.has_value(), Refusal::OutOfStep, "There is no such battle.");
  // Comes after the check, so a refused replay leaves the player's presence and any hold as they
  // were.
  leaveHome(call);
  call.reply.add("replay", {{"detail", battle->detail}});
}

// Books the counters and the hero's part of a battle. Trophies, the defender and the battle log
// stay with the caller.
void bookBattle(Call& call) {
  // The loot itself has been credited by a request of its own.
  call.player.achievements[kGoldLooted].counter += call.request.amount("gold");
  call.player.achievements[kElixirLooted].counter += call.request.amount("oil");
  call.village.heroFought(call.request.amount("attackexp"), call.request.amount("herohpoff"));
}

std::span<const Route> raidRoutes() { return kRoutes; }

}  // namespace server
