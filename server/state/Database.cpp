#include "server/state/Database.h"

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>

namespace server {
namespace {

constexpr int kBusyTimeoutMs = 5000;

int bind(sqlite3_stmt* statement, int index, const Database::Parameter& parameter) {
  if (const int64_t* number = std::get_if<int64_t>(&parameter)) return sqlite3_bind_int64(statement, index, *number);
  const std::string_view text = std::get<std::string_view>(parameter);
  return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                             SQLITE_UTF8);
}

Database::Row readRow(sqlite3_stmt* statement) {
  Database::Row row;
  for (int column = 0; column < sqlite3_column_count(statement); ++column) {
    if (sqlite3_column_type(statement, column) == SQLITE_TEXT) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      row.cells.emplace_back(std::string(text, sqlite3_column_bytes(statement, column)));
    } else {
      row.cells.emplace_back(int64_t{sqlite3_column_int64(statement, column)});
    }
  }
  return row;
}

/// The check's report of a problem, in one line and without the heading of the schema it was found in.
std::string firstProblem(const std::string& report) {
  std::string line;
  for (std::size_t start = 0; start < report.size();) {
    const std::size_t end = std::min(report.find('\n', start), report.size());
    const std::string_view part(report.data() + start, end - start);
    if (!part.empty() && !part.starts_with("***")) line += (line.empty() ? "" : "; ") + std::string(part);
    start = end + 1;
  }
  return line;
}

}  // namespace

Database::Transaction::Transaction(Database& database) : database_(database) { database_.run("BEGIN IMMEDIATE"); }

Database::Transaction::~Transaction() {
  sqlite3* const connection = database_.connection_.get();
  if (!sqlite3_get_autocommit(connection)) sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
}

Database::Database(const std::filesystem::path& file, const char* schema)
    : name_(file.string()), connection_(nullptr, sqlite3_close) {
  sqlite3* connection = nullptr;
  const int status = sqlite3_open(name_.c_str(), &connection);
  connection_.reset(connection);
  check(status);
  sqlite3_busy_timeout(connection, kBusyTimeoutMs);
  refuseDamage();
  // A commit is in the write-ahead log when it returns, so it outlives the process without waiting for the disk.
  run("PRAGMA journal_mode = WAL");
  run("PRAGMA synchronous = NORMAL");
  check(sqlite3_exec(connection, schema, nullptr, nullptr, nullptr));
}

bool Database::findsRow(const std::filesystem::path& file, const char* sql) {
  std::string uri = "file:";
  for (const char c : file.string()) uri += c == '%' ? "%25" : c == '?' ? "%3f" : c == '#' ? "%23" : std::string(1, c);
  // A database that was closed in good order has all of its write-ahead log in it, and reading it as it lies leaves
  // no new log and index beside it, as an ordinary reader would.
  std::error_code ignored;
  uri += std::filesystem::exists(file.string() + "-wal", ignored) ? "?mode=ro" : "?immutable=1";
  sqlite3* connection = nullptr;
  const int status = sqlite3_open_v2(uri.c_str(), &connection, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  const std::unique_ptr<sqlite3, int (*)(sqlite3*)> owner(connection, sqlite3_close);
  sqlite3_stmt* statement = nullptr;
  if (status != SQLITE_OK || sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr) != SQLITE_OK) return false;
  const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statementOwner(statement, sqlite3_finalize);
  return sqlite3_step(statement) == SQLITE_ROW;
}

std::vector<Database::Row> Database::run(const char* sql, std::initializer_list<Parameter> parameters) {
  sqlite3_stmt* statement = nullptr;
  check(sqlite3_prepare_v2(connection_.get(), sql, -1, &statement, nullptr));
  const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(statement, sqlite3_finalize);

  int index = 0;
  for (const Parameter& parameter : parameters) check(bind(statement, ++index, parameter));

  std::vector<Row> rows;
  int status = SQLITE_OK;
  while ((status = sqlite3_step(statement)) == SQLITE_ROW) rows.push_back(readRow(statement));
  check(status);
  return rows;
}

void Database::refuseDamage() {
  // A file cut short or overwritten still opens, and fails only the requests that reach its damaged pages, as long as
  // it runs. The quick check reads every page once, before anything is written.
  const std::vector<Row> problems = run("PRAGMA quick_check(1)");
  if (problems.size() == 1 && problems[0].text(0) == "ok") return;
  throw std::runtime_error(
      "cannot use the database " + name_ + ": it is damaged (" +
      (problems.empty() ? std::string("no result of its check") : firstProblem(problems[0].text(0))) + ')');
}

void Database::check(int status) const {
  if (status == SQLITE_OK || status == SQLITE_DONE) return;
  throw std::runtime_error("cannot use the database " + name_ + ": " + sqlite3_errmsg(connection_.get()));
}

}  // namespace server
