#include "server/Database.h"

#include "server/PostgresDatabase.h"
#include "server/SqliteDatabase.h"

namespace server {

void Database::Notify(SqlConnection& conn, const std::string& message) {
    if (conn.GetDialect() == SqlConnection::Dialect::Postgres)
        conn.Exec("SELECT pg_notify('tillmart_scores', $1)", {message});
}

std::unique_ptr<Database> Database::Open(const std::string& spec, int poolSize) {
    if (spec.rfind("sqlite:", 0) == 0) return std::make_unique<SqliteDatabase>(spec.substr(7));
    if (spec.rfind("postgresql://", 0) == 0 || spec.rfind("postgres://", 0) == 0)
        return std::make_unique<PostgresDatabase>(spec, poolSize);
    throw SqlError("--db takes sqlite:PATH or postgresql://...: " + spec);
}

} // namespace server
