#pragma once
#include "server/SqlConnection.h"

namespace server {

// The tables, versioned: schema_version holds the last migration applied; Migrate runs
// the later ones in order, each in its own transaction, and is safe when several server
// processes start together on one PostgreSQL.
class Schema {
public:
    static int Latest();
    static int Current(SqlConnection& conn);
    static void Migrate(SqlConnection& conn);
};

} // namespace server
