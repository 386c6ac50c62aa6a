/*
 * Turns a player into JSON text and back. For each record type an overload of `fields` hands every
 * listed member, with its key, to a visitor; `write` and `read` bring the visitors and call
 * themselves for nested lists and records. A member that is missing from its list is not saved,
 * and has its default after the next load.
 */
#include "server/state/Player.h"

#include <stdexcept>
#include <type_traits>

#include "server/wire/Reply.h"

namespace server {
namespace {

// Each record names its fields once, for writing and for reading. The names are part of the database's format.
#define FIELD(name) visit(#name, record.name)

// The key is the member's own name, so renaming a member makes `read` miss the values stored under
// the old one. These overloads have to stand above `write` and `read`: lookup by argument type
// does not search an unnamed namespace, so a later one would not be found.
void fields(Cell& record, auto visit) { FIELD(x), FIELD(y); }
// Flat, as a bare cell was before the moment came with it.
void fields(EndedWorks& record, auto visit) { visit("x", record.cell.x), visit("y", record.cell.y), FIELD(ended); }
void fields(Troops& record, auto visit) { FIELD(kind), FIELD(count), FIELD(level); }
void fields(Research& record, auto visit) { FIELD(troopId), FIELD(end); }
void fields(Skill& record, auto visit) { FIELD(level), FIELD(experience); }
void fields(Achievement& record, auto visit) { FIELD(counter), FIELD(stars); }
void fields(Session& record, auto visit) { FIELD(id), FIELD(handle); }
void fields(Raid& record, auto visit) { FIELD(target), FIELD(id), FIELD(trophies), FIELD(holdsUntil); }
void fields(StageProgress& record, auto visit) { FIELD(stage), FIELD(stars), FIELD(goldTaken), FIELD(elixirTaken); }
void fields(Campaign& record, auto visit) { FIELD(livesLost), FIELD(nextLife), FIELD(lootDay), FIELD(stages); }

void fields(Building& record, auto visit) {
  FIELD(id), FIELD(cell), FIELD(state), FIELD(worksEnd), FIELD(since), FIELD(produced), FIELD(headLeft), FIELD(troops);
  FIELD(sinceTold);
}

void fields(Hero& record, auto visit) {
  FIELD(id), FIELD(experience), FIELD(hitPoints), FIELD(hitPointsAt);
  FIELD(equipped), FIELD(glyph), FIELD(skills), FIELD(trainings), FIELD(glyphChanges);
}

void fields(Mail& record, auto visit) {
  FIELD(sender), FIELD(title), FIELD(content), FIELD(reward), FIELD(sent), FIELD(collected);
}

void fields(Rewards& record, auto visit) {
  FIELD(signInDay), FIELD(signInStreak), FIELD(adClickDay), FIELD(wheelSlot), FIELD(wheelPool);
  FIELD(package), FIELD(packageClaims), FIELD(packageClaimDay);
}

void fields(Player& record, auto visit) {
  FIELD(uid), FIELD(name), FIELD(computerLevel), FIELD(level), FIELD(experience);
  FIELD(trophies), FIELD(previousTrophies), FIELD(money), FIELD(tutorialStep), FIELD(flags), FIELD(shieldEnd);
  FIELD(buildings), FIELD(research), FIELD(hero), FIELD(achievements), FIELD(mails), FIELD(campaign), FIELD(rewards);
  FIELD(clan), FIELD(clanRight), FIELD(clanJoined);
  FIELD(raid), FIELD(skipped), FIELD(underAttackUntil);
  FIELD(sessions), FIELD(presence), FIELD(lastAction), FIELD(actedSinceLogin), FIELD(messageCount);
  FIELD(endedUnseen);
  FIELD(registered), FIELD(lastLogin), FIELD(lastSeen), FIELD(timePlayed), FIELD(deviceModel), FIELD(pushId);
}

#undef FIELD

// Enums are stored as their numbers, a standing building's state as 2 for example, so reordering
// or inserting enumerators changes what existing records mean.
template <typename Field>
concept Number = std::is_integral_v<Field> || std::is_enum_v<Field>;

// A std::string has begin() too, which is why `write` and `read` test for strings before lists.
template <typename Field>
concept List = requires(Field field) {
  field.begin();
};

template <typename Field>
Json::Value write(Field& field) {
  if constexpr (Number<Field>) {
    return static_cast<int64_t>(field);
  } else if constexpr (std::is_same_v<Field, std::string>) {
    return field;
  } else if constexpr (List<Field>) {
    // Given its type at once, so that an empty list is written as [] and not as null.
    Json::Value list(Json::arrayValue);
    for (auto& element : field) list.append(write(element));
    return list;
  } else {
    Json::Value record;
    // StaticString keeps the pointer without copying the key, which is sound because every name
    // passed in is a string literal.
    fields(field, [&](const char* name, auto& member) { record[Json::StaticString(name)] = write(member); });
    return record;
  }
}

template <typename Field>
void read(const Json::Value& value, Field& field) {
  // A key that the document lacks reads as null, so this line is what leaves the member at its
  // default.
  if (value.isNull()) return;
  if constexpr (Number<Field>) {
    field = static_cast<Field>(value.asInt64());
  } else if constexpr (std::is_same_v<Field, std::string>) {
    field = value.asString();
  } else if constexpr (List<Field>) {
    // A vector takes the stored length, while a std::array keeps its own. If 15 achievements were
    // stored and the array has 17, the last two stay at their defaults; surplus stored elements
    // are ignored. Elements are matched by position, so new ones belong at the end.
    if constexpr (requires { field.resize(0); }) field.resize(value.size());
    for (Json::ArrayIndex i = 0; i < field.size(); ++i) read(value[i], field[i]);
  } else {
    // Keys that no list names are passed over here, and are gone once the player is written again.
    fields(field, [&](const char* name, auto& member) { read(value[name], member); });
  }
}

}  // namespace

std::string toDocument(const Player& player) {
  // `write` changes nothing; it only shares the lists of fields with `read`.
  return toText(write(const_cast<Player&>(player)));
}

// Throws only for text that `parseObject` rejects or a value that cannot be converted; absent
// fields are no fault, since reading starts from a default player.
Player fromDocument(const std::string& document) {
  const std::optional<Json::Value> root = parseObject(document);
  if (!root) throw std::runtime_error("a player's record in the database is damaged");
  Player player;
  read(*root, player);
  return player;
}

}  // namespace server
