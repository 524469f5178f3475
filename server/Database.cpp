#include "server/Database.h"

#include "server/PostgresDatabase.h"
#include "server/SqliteDatabase.h"

namespace server {

std::unique_ptr<Database> Database::Open(const std::string& spec, int poolSize) {
    if (spec.rfind("sqlite:", 0) == 0) return std::make_unique<SqliteDatabase>(spec.substr(7));
    if (spec.rfind("postgresql://", 0) == 0 || spec.rfind("postgres://", 0) == 0)
        return std::make_unique<PostgresDatabase>(spec, poolSize);
    throw SqlError("--db takes sqlite:PATH or postgresql://...: " + spec);
}

} // namespace server
