/*
 * Runs SQL text against one SQLite database. Exec finds or prepares the statement in a
 * per-connection cache, binds the numbered parameters through a slot table built at preparation,
 * and steps to the end while copying each row into strings. ExecScript bypasses that cache. No
 * lock is taken here and the connection is opened without SQLite's own mutex, so callers must
 * serialise their use of it.
 */
#include "server/SqliteConnection.h"

#include <sqlite3.h>

namespace server {

SqliteConnection::SqliteConnection(const std::string& path) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // A failed open normally still returns a handle that carries the error text; it is null
        // only when memory ran out, and closing null does nothing.
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw SqlError("cannot open " + path + ": " + message);
    }
    sqlite3_busy_timeout(db_, 5000);
    // synchronous and foreign_keys belong to the connection, not the file, so they are set at
    // every open.
    ExecScript("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
}

SqliteConnection::~SqliteConnection() {
    // SQLite refuses to close a connection that still has unfinalised statements, so these go
    // first.
    for (auto& [sql, st] : statements_) sqlite3_finalize(st.stmt);
    sqlite3_close(db_);
}

SqliteConnection::Statement& SqliteConnection::Prepare(const std::string& sql) {
    auto it = statements_.find(sql);
    if (it != statements_.end()) return it->second;
    Statement st;
    if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st.stmt, nullptr) != SQLITE_OK)
        throw SqlError(std::string("prepare: ") + sqlite3_errmsg(db_));
    // Looking names up per call is linear in the parameters; do it once.
    int count = sqlite3_bind_parameter_count(st.stmt);
    // SQLite numbers $ names by first appearance: a statement that mentions $2 before $1 gets
    // slots {2, 1}.
    for (int n = 1; n <= count; ++n) st.slots.push_back(sqlite3_bind_parameter_index(st.stmt, ("$" + std::to_string(n)).c_str()));
    return statements_.emplace(sql, std::move(st)).first->second;
}

SqlRows SqliteConnection::Exec(const std::string& sql, const std::vector<SqlValue>& params) {
    Statement& st = Prepare(sql);
    sqlite3_stmt* stmt = st.stmt;
    // A reset keeps the old bindings, so they are cleared too; otherwise a parameter left out of
    // this call would reuse the value of the last one.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    for (size_t i = 0; i < params.size() && i < st.slots.size(); ++i) {
        int index = st.slots[i];
        if (index == 0) continue;
        int rc = params[i] ? sqlite3_bind_text(stmt, index, params[i]->data(), int(params[i]->size()), SQLITE_TRANSIENT)
                           : sqlite3_bind_null(stmt, index);
        if (rc != SQLITE_OK) throw SqlError(std::string("bind: ") + sqlite3_errmsg(db_));
    }
    SqlRows rows;
    for (;;) {
        int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) {
            // Copied before the reset, because the message belongs to SQLite and a later call may
            // overwrite it.
            std::string message = sqlite3_errmsg(db_);
            sqlite3_reset(stmt);
            throw SqlError("step: " + message);
        }
        int n = sqlite3_column_count(stmt);
        SqlRow row(static_cast<size_t>(n));
        for (int c = 0; c < n; ++c) {
            if (sqlite3_column_type(stmt, c) == SQLITE_NULL) continue;
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            // The byte count is asked after the text, since the conversion to text can change it;
            // it also keeps embedded zero bytes.
            row[size_t(c)] = std::string(text, size_t(sqlite3_column_bytes(stmt, c)));
        }
        rows.push_back(std::move(row));
    }
    sqlite3_reset(stmt);
    return rows;
}

void SqliteConnection::ExecScript(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw SqlError(message);
    }
}

} // namespace server
