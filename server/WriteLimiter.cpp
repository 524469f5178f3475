/*
 * Counts a write with one upsert that continues the bucket's window or starts a new one, and turns
 * an exceeded limit into seconds to wait.
 */
#include "server/WriteLimiter.h"

namespace server {

int WriteLimiter::Admit(SqlConnection& conn, const std::string& bucket, int limit, int windowSeconds, long long now) {
    // With windowSeconds 60 and now 1000 the window starts at 960, so a refused write waits 960 +
    // 60 - 1000 = 20 seconds.
    long long windowStart = now - now % windowSeconds;
    auto rows = conn.Exec(
        "INSERT INTO rate_counters (bucket, window_start, hits) VALUES ($1, $2, 1) "
        "ON CONFLICT (bucket) DO UPDATE SET "
        "hits = CASE WHEN rate_counters.window_start = excluded.window_start THEN rate_counters.hits + 1 ELSE 1 END, "
        "window_start = excluded.window_start "
        "RETURNING hits",
        {bucket, std::to_string(windowStart)});
    long long hits = rows.empty() || !rows[0][0] ? 1 : std::stoll(*rows[0][0]);
    if (hits <= limit) return 0;
    long long left = windowStart + windowSeconds - now;
    return int(left < 1 ? 1 : left);
}

} // namespace server
