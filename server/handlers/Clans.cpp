// Clans: founding, finding, joining and running them.

#include <algorithm>
#include <string>

#include "server/handlers/Call.h"

namespace server {
namespace {

// Serves the game's clan requests through a route table, with membership kept on the player
// records as a clan id and a rank. Handlers first check rights and state with require, then change
// members through setMembership, which saves them, and last add the reply. A clan id of 0 stands
// for no clan. Replies about a clan read it from the store again, so saves have to come before
// them.
constexpr int64_t kFoundingCost = 40000;
constexpr int64_t kMaxMembers = 50;
// Counted in bytes, not characters: a name of three-byte UTF-8 characters has room for 16 of them.
constexpr std::size_t kMaxNameBytes = 48;
constexpr std::size_t kMaxTextBytes = 512;

Clan clanWithId(Call& call, int64_t id) {
  const std::optional<Clan> clan = call.store.clan(id);
  require(clan.has_value(), Refusal::Denied, "That clan is no more.");
  return *clan;
}

// Ranks are compared as numbers, so a leader also passes a check for elders. The test on the clan
// id keeps out players without a clan, whatever their rank field holds.
void requireRight(const Call& call, ClanRight right) {
  require(call.player.clan != 0 && call.player.clanRight >= right, Refusal::Denied,
          right == kLeader ? "Only the clan's leader can do that." : "Only the clan's elders can do that.");
}

/// The member that the request is about, who must rank below the player.
Player juniorMember(Call& call) {
  // The rank must be strictly lower, so elders cannot act on each other and nobody can name
  // themselves. Callers run requireRight first; without it, two players with clan 0 would count as
  // clanmates. The result is a copy, and changes to it last only once it is saved.
  const std::optional<Player> member = call.store.player(call.request.number("destuid"));
  require(member && member->clan == call.player.clan && member->clanRight < call.player.clanRight, Refusal::Denied,
          "You have no say over that player.");
  return *member;
}

// The joining time moves only when the clan changes, so a promotion within the clan keeps the old
// one.
void setMembership(Call& call, Player& player, int64_t clan, ClanRight right) {
  if (player.clan != clan) player.clanJoined = call.now;
  player.clan = clan;
  player.clanRight = right;
  call.store.save(player);
}

void tellClan(Call& call, const char* name, const Clan& clan) {
  call.reply.add(name, {{"clanid", clan.id},
                        {"clanname", clan.name},
                        {"description", clan.description},
                        {"clanflag", clan.emblem},
                        {"clantype", clan.admission},
                        {"mintrophies", clan.minTrophies},
                        {"clanleader", clan.leader},
                        {"cup", clan.trophies},
                        {"curnums", clan.members},
                        {"maxnums", kMaxMembers}});
}

/// The members come first: the game shows its list of them when the clan's own record arrives.
void tellClanWithMembers(Call& call, int64_t id) {
  // Looked up before the loop, so an unknown clan is refused before any member row is added.
  const Clan clan = clanWithId(call, id);
  for (Player& member : call.store.members(id)) {
    call.reply.add("clanuserinfo", {{"uid", member.uid},
                                    {"uname", member.name},
                                    {"clanid", id},
                                    {"rightcode", static_cast<int>(member.clanRight)},
                                    {"curlevel", member.level},
                                    {"cup", member.trophies},
                                    {"lastcup", member.previousTrophies},
                                    {"jointime", member.clanJoined},
                                    {"castlelevel", Village(member, call.tables, call.now).level(kClanCastle)}});
  }
  tellClan(call, "claninfo", clan);
}

void tellOwnRight(Call& call) {
  call.reply.add("updclanid", {{"clanid", call.player.clan}, {"rightcode", static_cast<int>(call.player.clanRight)}});
}

// Fills in just what the player may choose. Leader, trophies and member count stay at their
// defaults, so the result is fit for saving but not for showing.
Clan describedClan(const Call& call, int64_t id) {
  const Request& request = call.request;
  require(!request.text("clanname").empty(), Refusal::Denied, "A clan needs a name.");
  return {.id = id,
          .name = request.text("clanname", kMaxNameBytes),
          .description = request.text("description", kMaxTextBytes),
          .admission = request.number("clantype", Clan::Open, Clan::Closed),
          .minTrophies = request.amount("mintrophies"),
          .emblem = request.amount("clanflag")};
}

void found(Call& call) {
  // A founder whose request is sent again already has the clan; call.repeats tells that case from
  // a player who really tries to found a second one.
  require(call.player.clan == 0, call.repeats ? Refusal::Repeated : Refusal::Denied, "You are in a clan already.");
  call.village.pay(kGold, kFoundingCost);
  Clan clan = describedClan(call, 0);
  // Saved with id 0 and read back through clan.id on the next line, so the save has to fill in the
  // new id before the founder can be made a member.
  call.store.save(clan);
  setMembership(call, call.player, clan.id, kLeader);
  tellClanWithMembers(call, clan.id);
  tellOwnRight(call);
}

void edit(Call& call) {
  requireRight(call, kLeader);
  require(call.request.number("clanid") == call.player.clan, Refusal::Denied, "That is not your clan.");
  Clan clan = describedClan(call, call.player.clan);
  call.store.save(clan);
  tellClanWithMembers(call, clan.id);
}

/// The game has no way to answer a request to join, so asking is enough wherever asking is wanted.
template <Clan::Admission admission>
void join(Call& call) {
  // The own clan is tested before any other clan, so joining twice counts as a repeat and not as a
  // refusal.
  const Clan clan = clanWithId(call, call.request.number("clanid"));
  require(call.player.clan != clan.id, Refusal::Repeated, "You have joined that clan.");
  require(call.player.clan == 0, Refusal::Denied, "You are in a clan already.");
  // Admission is ordered from Open to Closed. The Open route takes open clans alone, while the
  // OnRequest route takes those and the ones that want a request; a closed clan passes neither.
  require(clan.admission <= admission, Refusal::Denied, "That clan is not open to you.");
  // With 49 members the fiftieth still gets in; with 50 the clan is full.
  require(clan.members < kMaxMembers, Refusal::Denied, "That clan is full.");
  require(call.player.trophies >= clan.minTrophies, Refusal::Denied, "You need more trophies for that clan.");
  setMembership(call, call.player, clan.id, kMember);
  call.reply.add("comeinclanok", {{"clanid", clan.id}});
}

void leave(Call& call) {
  // Clan and rank are noted first, because setMembership overwrites both.
  const int64_t clan = call.player.clan;
  require(clan != 0 || !call.repeats, Refusal::Repeated, "You have left the clan.");
  const bool led = call.player.clanRight == kLeader;
  setMembership(call, call.player, 0, kMember);
  // A player who was turned out learns of it only here.
  call.reply.add("leftclanok");
  if (!led) return;

  // The player has been saved without the clan by now, so the list holds just those who stay. An
  // empty clan is erased; otherwise the highest rank inherits, and among equals the first in the
  // list: of member, elder, elder it is the first elder.
  std::vector<Player> rest = call.store.members(clan);
  if (rest.empty()) return call.store.eraseClan(clan);
  setMembership(call, *std::ranges::max_element(rest, {}, &Player::clanRight), clan, kLeader);
}

void dissolve(Call& call) {
  requireRight(call, kLeader);
  const int64_t clan = call.player.clan;
  for (Player& member : call.store.members(clan)) setMembership(call, member, 0, kMember);
  // The loop changes the store's copies of the members. call.player is an object of its own and
  // would otherwise still carry the erased clan.
  setMembership(call, call.player, 0, kMember);
  call.store.eraseClan(clan);
  tellOwnRight(call);
}

void turnOut(Call& call) {
  requireRight(call, kElder);
  Player member = juniorMember(call);
  setMembership(call, member, 0, kMember);
}

void changeRight(Call& call) {
  requireRight(call, kLeader);
  Player member = juniorMember(call);
  // The range ends at elder, so leadership cannot be given away here and a clan does not get two
  // leaders; handOver is the way to do that.
  setMembership(call, member, member.clan, static_cast<ClanRight>(call.request.number("rightcode", kMember, kElder)));
}

void handOver(Call& call) {
  requireRight(call, kLeader);
  // The heir is checked while the player still ranks as leader. Lowering the player's own rank
  // first would make juniorMember refuse everyone.
  Player heir = juniorMember(call);
  setMembership(call, heir, heir.clan, kLeader);
  call.player.clanRight = kMember;
  tellOwnRight(call);
}

void look(Call& call) { tellClanWithMembers(call, call.request.number("clanid")); }

void tellClans(Call& call, std::string_view partOfName) {
  for (const Clan& clan : call.store.clans(partOfName)) tellClan(call, "otherbaseclaninfo", clan);
  // Sent after an empty list too, so the game can tell that no more clans follow.
  call.reply.add("clantopend");
}

void tellRanking(Call& call) { tellClans(call, ""); }
void search(Call& call) { tellClans(call, call.request.text("name", kMaxTextBytes)); }

constexpr Route kRoutes[] = {
    {"clanctrl2.php", 1, Route::Action, found},
    {"clanctrl2.php", 2, Route::Action, join<Clan::Open>},
    {"clanctrl2.php", 3, Route::Action, turnOut},
    {"clanctrl2.php", 4, Route::Action, changeRight},
    {"clanctrl2.php", 5, Route::Action, handOver},
    {"clanctrl2.php", 6, Route::Action, leave},
    {"clanctrl2.php", 7, Route::Query, look},
    {"clanctrl2.php", 8, Route::Action, dissolve},
    {"clanctrl2.php", 9, Route::Query, tellRanking},
    {"clanctrl2.php", 12, Route::Query, tellRanking},
    {"clanctrl2.php", 13, Route::Action, edit},
    {"clanctrl2.php", 15, Route::Query, search},
    {"clanctrl2.php", 20, Route::Action, join<Clan::OnRequest>},
    {"clanctrl2.php", 25, Route::Query, look},
    // The game can neither donate troops nor show a chat, so a castle is always empty and nobody would read a plea.
    {"clanctrl2.php", 10, Route::Action, acknowledge},
    {"clanctrl2.php", 26, Route::Action, acknowledge},
    {"clanctrl2.php", 27, Route::Action, acknowledge},
};

}  // namespace

// Unlike clanWithId this refuses nothing: a player without a clan, or whose clan is gone, gets the
// badge of a default Clan. The caller picks the message name, as the same three fields serve
// several screens.
void tellClanBadge(Call& call, const char* name, const Player& member) {
  const Clan clan = call.store.clan(member.clan).value_or(Clan());
  call.reply.add(name, {{"clanid", clan.id}, {"clanname", clan.name}, {"clanflag", clan.emblem}});
}

std::span<const Route> clanRoutes() { return kRoutes; }

}  // namespace server
