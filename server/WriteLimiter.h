#pragma once
// Writes per bucket (a user, an address) in fixed windows. The counters are rows of the
// database, bumped in the same transaction as the write they guard, so every server
// process behind a proxy counts against the same numbers.
#include "server/SqlConnection.h"

#include <string>

namespace server {

class WriteLimiter {
public:
    // Counts one write for bucket; 0 when it is within limit, otherwise the seconds until
    // the window ends (the Retry-After).
    static int Admit(SqlConnection& conn, const std::string& bucket, int limit, int windowSeconds, long long now);
};

} // namespace server
