/*
 * Runs SQL over one libpq connection and turns failures into SqlError. Exec prepares a text the
 * first time it sees it and reuses the statement afterwards, while ExecScript sends plain SQL
 * without parameters. Results sit in unique_ptr so that a throw still clears them.
 */
#include "server/PostgresConnection.h"

#include <libpq-fe.h>

#include <memory>

namespace server {

PostgresConnection::PostgresConnection(const std::string& url) {
    conn_ = PQconnectdb(url.c_str());
    if (PQstatus(conn_) != CONNECTION_OK) {
        // libpq needs PQfinish even after a failed connect, and the message is copied first
        // because it lives in the connection.
        std::string message = PQerrorMessage(conn_);
        PQfinish(conn_);
        conn_ = nullptr;
        throw SqlError("cannot connect to PostgreSQL: " + message);
    }
    ExecScript("SET client_min_messages = warning");
}

PostgresConnection::~PostgresConnection() { PQfinish(conn_); }

// PQstatus tells what the last libpq call saw and sends nothing, so a lost server shows up here
// only after a call has failed.
bool PostgresConnection::Healthy() const { return conn_ && PQstatus(conn_) == CONNECTION_OK; }

SqlRows PostgresConnection::Exec(const std::string& sql, const std::vector<SqlValue>& params) {
    auto it = prepared_.find(sql);
    if (it == prepared_.end()) {
        // Entries are not removed, so the map's size gives an unused name: s0, then s1. Values
        // belong in params; written into the text, they would add a statement for each new value.
        std::string name = "s" + std::to_string(prepared_.size());
        std::unique_ptr<PGresult, void (*)(PGresult*)> prep(
            PQprepare(conn_, name.c_str(), sql.c_str(), 0, nullptr), PQclear);
        if (PQresultStatus(prep.get()) != PGRES_COMMAND_OK)
            throw SqlError(std::string("prepare: ") + PQerrorMessage(conn_));
        it = prepared_.emplace(sql, name).first;
    }
    std::vector<const char*> values;
    values.reserve(params.size());
    // These point into params, which must stay unchanged until the call below; a null pointer
    // sends SQL NULL.
    for (const auto& p : params) values.push_back(p ? p->c_str() : nullptr);
    std::unique_ptr<PGresult, void (*)(PGresult*)> res(
        PQexecPrepared(conn_, it->second.c_str(), int(values.size()), values.data(), nullptr, nullptr, 0),
        PQclear);
    auto status = PQresultStatus(res.get());
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
        throw SqlError(std::string("query: ") + PQresultErrorMessage(res.get()));
    SqlRows rows;
    int n = PQntuples(res.get());
    int cols = PQnfields(res.get());
    rows.reserve(size_t(n));
    for (int r = 0; r < n; ++r) {
        SqlRow row(static_cast<size_t>(cols));
        for (int c = 0; c < cols; ++c)
            if (!PQgetisnull(res.get(), r, c))
                row[size_t(c)] = std::string(PQgetvalue(res.get(), r, c), size_t(PQgetlength(res.get(), r, c)));
        rows.push_back(std::move(row));
    }
    return rows;
}

void PostgresConnection::ExecScript(const std::string& sql) {
    std::unique_ptr<PGresult, void (*)(PGresult*)> res(PQexec(conn_, sql.c_str()), PQclear);
    auto status = PQresultStatus(res.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw SqlError(std::string("script: ") + PQresultErrorMessage(res.get()));
}

} // namespace server
