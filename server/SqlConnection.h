#pragma once
// One database connection, as the leaderboard sees it: statements with numbered
// parameters ($1, $2, ...), every value passed as text and bound, never pasted into SQL.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace server {

using SqlValue = std::optional<std::string>;
using SqlRow = std::vector<SqlValue>;
using SqlRows = std::vector<SqlRow>;

struct SqlError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class SqlConnection {
public:
    enum class Dialect { Sqlite, Postgres };

    virtual ~SqlConnection() = default;
    virtual Dialect GetDialect() const = 0;
    // Runs one statement and returns its rows; throws SqlError on failure.
    virtual SqlRows Exec(const std::string& sql, const std::vector<SqlValue>& params = {}) = 0;
    // Runs a script of several statements without parameters (schema changes).
    virtual void ExecScript(const std::string& sql) = 0;

    // The larger of two values: GREATEST in PostgreSQL, the two-argument max in SQLite.
    std::string Greatest() const { return GetDialect() == Dialect::Sqlite ? "max" : "GREATEST"; }
};

} // namespace server
