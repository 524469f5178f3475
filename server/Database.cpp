/*
 * Picks the database implementation by the prefix of its address, and sends change messages where
 * the dialect has them.
 */
#include "server/Database.h"

#include "server/PostgresDatabase.h"
#include "server/SqliteDatabase.h"

namespace server {

// PostgreSQL delivers the message at commit and drops it on a rollback. For another dialect this
// does nothing, so callers need no check.
void Database::Notify(SqlConnection& conn, const std::string& message) {
    if (conn.GetDialect() == SqlConnection::Dialect::Postgres)
        conn.Exec("SELECT pg_notify('tillmart_scores', $1)", {message});
}

std::unique_ptr<Database> Database::Open(const std::string& where, int poolSize) {
    if (where.rfind("sqlite:", 0) == 0) return std::make_unique<SqliteDatabase>(where.substr(7));
    if (where.rfind("postgresql://", 0) == 0 || where.rfind("postgres://", 0) == 0)
        return std::make_unique<PostgresDatabase>(where, poolSize);
    throw SqlError("--db takes sqlite:PATH or postgresql://...: " + where);
}

} // namespace server
