#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace server {

/// An SQLite connection. Every failure is thrown.
class Database {
 public:
  using Parameter = std::variant<int64_t, std::string_view>;

  struct Row {
    int64_t number(std::size_t column) const { return std::get<int64_t>(cells[column]); }
    const std::string& text(std::size_t column) const { return std::get<std::string>(cells[column]); }

    std::vector<std::variant<int64_t, std::string>> cells;  ///< NULL reads as the number 0.
  };

  /// Rolls back unless it was committed.
  class Transaction {
   public:
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit() { database_.run("COMMIT"); }

   private:
    Database& database_;
  };

  /// Opens or makes the file, then runs the statements of `schema`. A file that is no database, or that SQLite's own
  /// check finds damaged, is refused with its name.
  Database(const std::filesystem::path& file, const char* schema);

  /// Whether the statement finds a row in the file, which is only read. A file that is missing, is no database or lacks
  /// the table finds none.
  static bool findsRow(const std::filesystem::path& file, const char* sql);

  /// Runs one statement with a value for each "?", and returns its rows.
  std::vector<Row> run(const char* sql, std::initializer_list<Parameter> parameters = {});

 private:
  void refuseDamage();
  void check(int status) const;

  std::string name_;
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection_;
};

}  // namespace server
