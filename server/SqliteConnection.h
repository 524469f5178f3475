#pragma once
#include "server/SqlConnection.h"

#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

// The embedded store: WAL, synchronous=FULL (a commit is on disk when it returns), a
// busy time-out, and prepared statements kept per SQL text.
class SqliteConnection : public SqlConnection {
public:
    explicit SqliteConnection(const std::string& path);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    Dialect GetDialect() const override { return Dialect::Sqlite; }
    SqlRows Exec(const std::string& sql, const std::vector<SqlValue>& params = {}) override;
    void ExecScript(const std::string& sql) override;

private:
    struct Statement {
        sqlite3_stmt* stmt = nullptr;
        // SQLite index of $1, $2, ... (0 when the statement does not use it).
        std::vector<int> slots;
    };
    Statement& Prepare(const std::string& sql);

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, Statement> statements_;
};

} // namespace server
