/*
 * Keeps the server's records in an SQLite file and hands them back as structs. Reads of records go
 * through database_ to all() or first(), whose converter picks columns by position, so kSchema,
 * the queries and the converters have to keep the same column order. Statements are not grouped
 * here: a caller that needs several to hold together opens a transaction with begin().
 */
#include "server/state/Store.h"

#include <utility>

#include "Utils/codec/MD5.h"

namespace server {
namespace {

// A player is one document; the columns beside it repeat what other players' requests search by.
constexpr const char* kSchema = R"(
  CREATE TABLE IF NOT EXISTS players (
    uid INTEGER PRIMARY KEY, name TEXT, level INTEGER, trophies INTEGER, previous_trophies INTEGER,
    computer_level INTEGER, clan INTEGER, clan_right INTEGER, safe_until INTEGER, document TEXT);
  CREATE INDEX IF NOT EXISTS players_by_clan ON players (clan);
  CREATE TABLE IF NOT EXISTS logins (digest TEXT PRIMARY KEY, uid INTEGER);
  CREATE TABLE IF NOT EXISTS clans (
    id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, description TEXT, admission INTEGER, min_trophies INTEGER,
    emblem INTEGER);
  CREATE TABLE IF NOT EXISTS battles (
    id INTEGER PRIMARY KEY, attacker INTEGER, defender INTEGER, stage INTEGER, time INTEGER, stars INTEGER,
    avenged INTEGER, client_version INTEGER, result TEXT, detail TEXT);
  CREATE INDEX IF NOT EXISTS battles_by_attacker ON battles (attacker);
  CREATE INDEX IF NOT EXISTS battles_by_defender ON battles (defender);
  CREATE TABLE IF NOT EXISTS receipts (uid INTEGER, signature TEXT, PRIMARY KEY (uid, signature));
  CREATE TABLE IF NOT EXISTS problem_reports (uid INTEGER, time INTEGER, email TEXT, client TEXT, text TEXT);

  CREATE TEMP TABLE online (uid INTEGER PRIMARY KEY, until INTEGER);
  CREATE TEMP VIEW clan_list AS
    SELECT id, clans.name AS name, description, admission, min_trophies, emblem,
           max(iif(clan_right = 2, uid, 0)), count(*), sum(trophies) AS total
    FROM clans JOIN players ON clan = id GROUP BY id;
  CREATE TEMP VIEW battle_list AS
    SELECT id, attacker, defender, stage, time, stars, avenged, client_version, result, '' FROM battles;
  CREATE TEMP VIEW standings AS
    SELECT uid, name, level, trophies, previous_trophies, computer_level, safe_until FROM players;
)";

constexpr int64_t kListLength = 200;
constexpr int64_t kLogLength = 30;

using Row = Database::Row;

Player toPlayer(const Row& row) { return fromDocument(row.text(0)); }

Standing toStanding(const Row& row) {
  return {row.number(0), row.text(1), row.number(2), row.number(3), row.number(4), row.number(5)};
}

// Column 6 is the leader: the view takes the largest of a leader's uid (clan_right 2) and 0 for
// the others, so a clan led by 40 gives max(0, 40, 0) = 40, and one without a leader gives 0.
Clan toClan(const Row& row) {
  return {row.number(0), row.text(1),   row.text(2),   row.number(3), row.number(4),
          row.number(5), row.number(6), row.number(7), row.number(8)};
}

// Fits the battles table and the battle_list view alike, as both have ten columns in this order;
// the view puts an empty text in place of the detail.
Battle toBattle(const Row& row) {
  return {row.number(0), row.number(1),      row.number(2), row.number(3), row.number(4),
          row.number(5), row.number(6) != 0, row.number(7), row.text(8),   row.text(9)};
}

template <typename Record>
std::vector<Record> all(const std::vector<Row>& rows, Record (*convert)(const Row&)) {
  std::vector<Record> records;
  records.reserve(rows.size());
  for (const Row& row : rows) records.push_back(convert(row));
  return records;
}

template <typename Record>
std::optional<Record> first(const std::vector<Row>& rows, Record (*convert)(const Row&)) {
  if (rows.empty()) return std::nullopt;
  return convert(rows[0]);
}

}  // namespace

// The temporary table and views are created without IF NOT EXISTS, so the schema can run only once
// on a connection.
Store::Store(const std::filesystem::path& file) : database_(file, kSchema) {}

std::optional<Player> Store::player(int64_t uid) {
  return first(database_.run("SELECT document FROM players WHERE uid = ?", {uid}), toPlayer);
}

// Rewrites the whole row, so the search columns and the document change together. The two-argument
// max() stores the later end as safe_until: with a shield until 1000 and an attack until 1180 it
// is 1180, and attackable() leaves the player out before then.
void Store::save(const Player& player) {
  database_.run(
      "REPLACE INTO players VALUES (?, ?, ?, ?, ?, ?, ?, ?, max(?, ?), ?)",
      {player.uid, player.name, player.level, player.trophies, player.previousTrophies, player.computerLevel,
       player.clan, int64_t{player.clanRight}, player.shieldEnd, player.underAttackUntil, toDocument(player)});
}

int64_t Store::highestUid() { return database_.run("SELECT max(uid) FROM players")[0].number(0); }

bool Store::holdsAPlayer(const std::filesystem::path& file) {
  return Database::findsRow(file, "SELECT 1 FROM logins LIMIT 1");
}

// max() yields one row even when no login matches, so [0] exists; its NULL then has to read as 0.
int64_t Store::playerBoundTo(std::string_view key) {
  return database_.run("SELECT max(uid) FROM logins WHERE digest = ?", {MD5(key).toString()})[0].number(0);
}

// The digest is the primary key: binding a key again moves it to the new uid, while one uid may
// have several keys.
void Store::bind(std::string_view key, int64_t uid) {
  database_.run("REPLACE INTO logins VALUES (?, ?)", {MD5(key).toString(), uid});
}

// The end is exclusive: with until at 500 a player is online at 499 and offline at 500.
// attackable() compares the same way.
bool Store::isOnline(int64_t uid, Seconds now) {
  return !database_.run("SELECT 1 FROM online WHERE uid = ? AND until > ?", {uid, now}).empty();
}

void Store::setOnlineUntil(int64_t uid, Seconds until) {
  database_.run("REPLACE INTO online VALUES (?, ?)", {uid, until});
}

std::vector<Standing> Store::ranking() {
  return all(database_.run("SELECT * FROM standings ORDER BY trophies DESC, uid LIMIT ?", {kListLength}), toStanding);
}

// The time is used twice, hence the numbered parameters. Searching from 500 trophies puts 480 (20
// away) before 530 (30 away), and equal distances go by uid.
std::vector<Standing> Store::attackable(int64_t trophies, Seconds now) {
  return all(database_.run("SELECT * FROM standings"
                           " WHERE safe_until <= ?2 AND uid NOT IN (SELECT uid FROM online WHERE until > ?2)"
                           " ORDER BY abs(trophies - ?1), uid",
                           {trophies, now}),
             toStanding);
}

// clan_list joins clans with players, so a clan without a saved member is not found, even if its
// row exists.
std::optional<Clan> Store::clan(int64_t id) {
  return first(database_.run("SELECT * FROM clan_list WHERE id = ?", {id}), toClan);
}

std::vector<Clan> Store::clans(std::string_view partOfName) {
  return all(database_.run("SELECT * FROM clan_list WHERE instr(lower(name), lower(?)) ORDER BY total DESC, id LIMIT ?",
                           {partOfName, kListLength}),
             toClan);
}

std::vector<Player> Store::members(int64_t clan) {
  return all(database_.run("SELECT document FROM players WHERE clan = ? ORDER BY trophies DESC, uid", {clan}),
             toPlayer);
}

// Id 0 becomes NULL, for which SQLite assigns the next number; another id is kept and its row
// replaced. AUTOINCREMENT does not hand out an erased clan's id again.
void Store::save(Clan& clan) {
  clan.id = database_
                .run("REPLACE INTO clans VALUES (nullif(?, 0), ?, ?, ?, ?, ?) RETURNING id",
                     {clan.id, clan.name, clan.description, clan.admission, clan.minTrophies, clan.emblem})[0]
                .number(0);
}

void Store::eraseClan(int64_t id) { database_.run("DELETE FROM clans WHERE id = ?", {id}); }

// The argument's id and avenged are ignored: SQLite numbers the row, and a battle starts out
// unavenged. Later battles get higher ids, which the queries below sort by.
void Store::add(const Battle& battle) {
  database_.run("INSERT INTO battles VALUES (NULL, ?, ?, ?, ?, ?, 0, ?, ?, ?)",
                {battle.attacker, battle.defender, battle.stage, battle.time, battle.stars, battle.clientVersion,
                 battle.result, battle.detail});
}

std::optional<Battle> Store::battle(int64_t id) {
  return first(database_.run("SELECT * FROM battles WHERE id = ?", {id}), toBattle);
}

std::optional<Battle> Store::lastBattleOnStage(int64_t attacker, int64_t stage) {
  return first(database_.run("SELECT * FROM battles WHERE attacker = ? AND stage = ? ORDER BY id DESC LIMIT 1",
                             {attacker, stage}),
               toBattle);
}

std::vector<Battle> Store::attacksBy(int64_t uid) {
  return all(database_.run("SELECT * FROM battle_list WHERE attacker = ? AND defender != 0 ORDER BY id DESC LIMIT ?",
                           {uid, kLogLength}),
             toBattle);
}

std::vector<Battle> Store::attacksOn(int64_t uid) {
  return all(database_.run("SELECT * FROM battle_list WHERE defender = ? ORDER BY id DESC LIMIT ?", {uid, kLogLength}),
             toBattle);
}

void Store::markAvenged(int64_t battle) { database_.run("UPDATE battles SET avenged = 1 WHERE id = ?", {battle}); }

// RETURNING gives a row only if one was inserted, so a single statement both checks and records.
// The key is the pair: the same signature from another uid counts as new.
bool Store::addReceipt(int64_t uid, std::string_view signature) {
  return !database_.run("INSERT OR IGNORE INTO receipts VALUES (?, ?) RETURNING 1", {uid, signature}).empty();
}

void Store::addProblemReport(int64_t uid, Seconds time, std::string_view email, std::string_view client,
                             std::string_view text) {
  database_.run("INSERT INTO problem_reports VALUES (?, ?, ?, ?, ?)", {uid, time, email, client, text});
}

int64_t Store::countProblemReports(int64_t uid) {
  return database_.run("SELECT count(*) FROM problem_reports WHERE uid = ?", {uid})[0].number(0);
}

std::optional<ProblemReport> Store::lastProblemReport(int64_t uid) {
  // The unary plus makes the lambda a function pointer, without which first() could not deduce
  // Record.
  return first(
      database_.run("SELECT email, client, text FROM problem_reports WHERE uid = ? ORDER BY rowid DESC LIMIT 1", {uid}),
      +[](const Row& row) {
        return ProblemReport{row.text(0), row.text(1), row.text(2)};
      });
}

}  // namespace server
