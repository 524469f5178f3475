/*
 * Brings a database's tables up to date from a list of SQL scripts, one text per store. A
 * migration's version is its place in the list counted from 1, and Migrate compares it with the
 * highest number in schema_version. The script and the row that records it commit together, so a
 * failed script leaves neither behind and the next Migrate tries it again.
 */
#include "server/Schema.h"

#include <string>
#include <vector>

namespace server {

namespace {

struct Migration {
    std::string sqlite;
    std::string postgres;
};

// One script for both stores; @AUTO_ID@ is each store's own counting key.
Migration BothStores(const std::string& script)
{
    auto with = [&](const std::string& autoId) {
        std::string s = script;
        const std::string token = "@AUTO_ID@";
        // The search resumes after the inserted text, so a replacement is not scanned again.
        for (std::size_t at = s.find(token); at != std::string::npos; at = s.find(token, at + autoId.size()))
            s.replace(at, token.size(), autoId);
        return s;
    };
    return {with("INTEGER PRIMARY KEY AUTOINCREMENT"), with("BIGSERIAL PRIMARY KEY")};
}

// Append only: a shipped migration never changes (what each store runs stays byte for byte).
const std::vector<Migration>& Migrations() {
    // Built once, on the first call. Position sets the version, so a new entry goes at the end;
    // one put earlier would renumber those after it.
    static const std::vector<Migration> list = {
        BothStores(R"(
CREATE TABLE players (
  fb_id TEXT PRIMARY KEY,
  name TEXT NOT NULL DEFAULT '',
  locale TEXT NOT NULL DEFAULT '',
  last_name TEXT NOT NULL DEFAULT '',
  diamond BIGINT NOT NULL DEFAULT 0,
  achievement TEXT NOT NULL DEFAULT '',
  current_mission INTEGER NOT NULL DEFAULT 0,
  updated_at BIGINT NOT NULL DEFAULT 0);
CREATE TABLE scores (
  fb_id TEXT NOT NULL,
  mission INTEGER NOT NULL,
  score BIGINT NOT NULL,
  stars INTEGER NOT NULL,
  opened INTEGER NOT NULL,
  PRIMARY KEY (fb_id, mission));
CREATE INDEX scores_by_mission ON scores (mission, fb_id);
CREATE TABLE rate_counters (
  bucket TEXT PRIMARY KEY,
  window_start BIGINT NOT NULL,
  hits INTEGER NOT NULL);
CREATE TABLE sb_users (
  id TEXT PRIMARY KEY,
  name TEXT NOT NULL,
  first_name TEXT NOT NULL,
  last_name TEXT NOT NULL,
  locale TEXT NOT NULL,
  plays INTEGER NOT NULL,
  picture TEXT NOT NULL);
CREATE TABLE sb_friends (
  a TEXT NOT NULL,
  b TEXT NOT NULL,
  PRIMARY KEY (a, b));
CREATE TABLE sb_tokens (
  token TEXT PRIMARY KEY,
  user_id TEXT NOT NULL,
  expires_at BIGINT NOT NULL);
CREATE TABLE sb_requests (
  id @AUTO_ID@,
  from_id TEXT NOT NULL,
  to_id TEXT NOT NULL,
  message TEXT NOT NULL,
  data TEXT NOT NULL,
  title TEXT NOT NULL,
  action_type TEXT NOT NULL,
  created_at BIGINT NOT NULL);
CREATE INDEX sb_requests_to ON sb_requests (to_id);
)"),
    };
    return list;
}

bool IsSqlite(SqlConnection& conn) { return conn.GetDialect() == SqlConnection::Dialect::Sqlite; }

} // namespace

int Schema::Latest() { return int(Migrations().size()); }

// schema_version must exist already. max() over an empty table still gives one row, holding NULL,
// which counts as version 0.
int Schema::Current(SqlConnection& conn) {
    auto rows = conn.Exec("SELECT max(version) FROM schema_version");
    return rows.empty() || !rows[0][0] ? 0 : std::stoi(*rows[0][0]);
}

void Schema::Migrate(SqlConnection& conn) {
    const auto& list = Migrations();
    for (int version = 1; version <= int(list.size()); ++version) {
        if (IsSqlite(conn)) {
            // Takes SQLite's write lock at once, so the version read below cannot be overtaken by
            // another writer.
            conn.ExecScript("BEGIN IMMEDIATE");
        } else {
            conn.ExecScript("BEGIN");
            // Two processes starting at once: the second waits here, then finds the work done.
            conn.ExecScript("SELECT pg_advisory_xact_lock(724001)");
        }
        try {
            conn.ExecScript("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER PRIMARY KEY)");
            // Checked inside the transaction, after the lock: with version 1 stored, version 1 is
            // skipped and a version 2 would run list[1].
            if (Current(conn) < version) {
                const auto& m = list[size_t(version - 1)];
                conn.ExecScript(IsSqlite(conn) ? m.sqlite : m.postgres);
                conn.Exec("INSERT INTO schema_version (version) VALUES ($1)", {std::to_string(version)});
            }
            conn.ExecScript("COMMIT");
        } catch (...) {
            // On PostgreSQL this also lets go of the advisory lock, which lasts as long as the
            // transaction.
            conn.ExecScript("ROLLBACK");
            throw;
        }
    }
}

} // namespace server
