#pragma once
#include "server/SqlConnection.h"

#include <map>

struct pg_conn;

namespace server {

// A libpq connection; statements are prepared once per connection and run with text
// parameters.
class PostgresConnection : public SqlConnection {
public:
    explicit PostgresConnection(const std::string& url);
    ~PostgresConnection() override;
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    Dialect GetDialect() const override { return Dialect::Postgres; }
    SqlRows Exec(const std::string& sql, const std::vector<SqlValue>& params = {}) override;
    void ExecScript(const std::string& sql) override;
    // A broken connection (server restarted) is replaced by the pool.
    bool Healthy() const;

private:
    pg_conn* conn_ = nullptr;
    std::map<std::string, std::string> prepared_;
};

} // namespace server
