/*
 * Keeps players and their mission scores in the database and answers rankings, from memory where
 * it can. Saves go through Guarded, which asks the write limiter and makes the change in one
 * transaction; those that change a name or a score also send a message and update the cache.
 * Ranking uses the cache while it is enabled, filling its gaps from SQL, and otherwise asks SQL
 * alone, so both paths must select and order rows alike. Current missions and player info come
 * straight from the database.
 */
#include "server/Leaderboard.h"

#include "server/WriteLimiter.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace server {

namespace {

// Placeholders(2, 3) gives "$2,$3,$4". The numbers must follow the order in which the caller fills
// its parameters.
std::string Placeholders(size_t first, size_t count) {
    std::string s;
    for (size_t i = 0; i < count; ++i) {
        if (i) s += ',';
        s += '$' + std::to_string(first + i);
    }
    return s;
}

std::string Text(const SqlValue& v) { return v ? *v : std::string(); }
// Null and empty text count as 0; text that does not start with a number makes stoll throw.
long long Number(const SqlValue& v) { return v && !v->empty() ? std::stoll(*v) : 0; }

void EnsurePlayer(SqlConnection& conn, const std::string& user, long long now) {
    conn.Exec("INSERT INTO players (fb_id, updated_at) VALUES ($1, $2) ON CONFLICT (fb_id) DO NOTHING",
              {user, std::to_string(now)});
}

} // namespace

Leaderboard::Leaderboard(Database& db, WriteLimits limits) : db_(db), limits_(limits) {
    if (db_.SoleWriter()) {
        cache_ = std::make_unique<RankingCache>();
        return;
    }
    // Several processes: every process hears every committed score and name, in commit
    // order; until the listener is up (and after it broke) the database answers.
    cache_ = std::make_unique<RankingCache>();
    // Must come before Listen, whose callbacks may enable the cache from then on; disabling it
    // later could undo that.
    cache_->Disable();
    RankingCache* cache = cache_.get();
    bool listening = db_.Listen(
        [cache](const std::string& message) {
            // "s MISSION ID SCORE STARS" or "n ID NAME"
            if (message.size() > 2 && message[0] == 's') {
                // The 79 in the format below leaves room for the closing zero, so the two sizes
                // must change together.
                char id[80] = {};
                int mission = 0, stars = 0;
                long long score = 0;
                if (std::sscanf(message.c_str() + 2, "%d %79s %lld %d", &mission, id, &score, &stars) == 4)
                    cache->Raise(mission, id, {score, stars});
            } else if (message.size() > 2 && message[0] == 'n') {
                auto space = message.find(' ', 2);
                // The name is everything after the id and may hold spaces: "n 42 Red Fox" gives id
                // 42 and name "Red Fox".
                if (space != std::string::npos) cache->SetName(message.substr(2, space - 2), message.substr(space + 1));
            }
        },
        [cache](bool heard) { heard ? cache->Enable() : cache->Disable(); });
    // Without messages the writes of other processes would go unnoticed, so there is no cache and
    // SQL answers each ranking.
    if (!listening) cache_.reset();
}

// The listener calls into the cache: it must end before the cache goes.
Leaderboard::~Leaderboard() { db_.StopListening(); }

// Returns 0 when write ran and was committed, otherwise the limiter's wait. The limiter works in
// the same transaction: an exception from write undoes its changes too, while a refusal throws
// nothing, so they are committed.
int Leaderboard::Guarded(const std::string& user, const std::string& address, const Database::Work& write) {
    int retryAfter = 0;
    db_.Write([&](SqlConnection& conn) {
        long long now = static_cast<long long>(std::time(nullptr));
        // The prefixes keep a user id and an address with the same text from sharing a limit. The
        // address is asked about only once the user has passed.
        retryAfter = WriteLimiter::Admit(conn, "u:" + user, limits_.perUser, limits_.windowSeconds, now);
        if (retryAfter == 0)
            retryAfter = WriteLimiter::Admit(conn, "a:" + address, limits_.perAddress, limits_.windowSeconds, now);
        if (retryAfter == 0) write(conn);
    });
    return retryAfter;
}

int Leaderboard::SaveProfile(const std::string& user, const std::string& address, const std::string& name,
                             const std::string& locale, const std::string& lastName) {
    int retryAfter = Guarded(user, address, [&](SqlConnection& conn) {
        conn.Exec("INSERT INTO players (fb_id, name, locale, last_name, updated_at) VALUES ($1, $2, $3, $4, $5) "
                  "ON CONFLICT (fb_id) DO UPDATE SET name = excluded.name, locale = excluded.locale, "
                  "last_name = excluded.last_name, updated_at = excluded.updated_at",
                  {user, name, locale, lastName, std::to_string(std::time(nullptr))});
        Database::Notify(conn, "n " + user + " " + name);
    });
    // Done after Guarded returns, so a name whose transaction failed never gets into the cache.
    if (retryAfter == 0 && cache_) cache_->SetName(user, name);
    return retryAfter;
}

// Unlike scores, the newest values win even when they are lower. Rankings show neither of them, so
// no message or cache update is needed.
int Leaderboard::SaveProgress(const std::string& user, const std::string& address, long long diamond,
                              const std::string& achievement) {
    return Guarded(user, address, [&](SqlConnection& conn) {
        conn.Exec("INSERT INTO players (fb_id, diamond, achievement, updated_at) VALUES ($1, $2, $3, $4) "
                  "ON CONFLICT (fb_id) DO UPDATE SET diamond = excluded.diamond, "
                  "achievement = excluded.achievement, updated_at = excluded.updated_at",
                  {user, std::to_string(diamond), achievement, std::to_string(std::time(nullptr))});
    });
}

int Leaderboard::SaveMissions(const std::string& user, const std::string& address,
                              const std::vector<MissionEntry>& entries) {
    int retryAfter = Guarded(user, address, [&](SqlConnection& conn) {
        // Info finds nothing without a players row, so a user who has only sent scores needs one
        // too. An existing row is left as it is.
        EnsurePlayer(conn, user, std::time(nullptr));
        std::string g = conn.Greatest();
        // Each column keeps its own best: 500 points with 3 stars stored and 800 with 2 sent leave
        // 800 with 3. Sending the same entries again changes nothing.
        std::string sql = "INSERT INTO scores (fb_id, mission, score, stars, opened) VALUES ($1, $2, $3, $4, $5) "
                          "ON CONFLICT (fb_id, mission) DO UPDATE SET "
                          "score = " + g + "(scores.score, excluded.score), "
                          "stars = " + g + "(scores.stars, excluded.stars), "
                          "opened = " + g + "(scores.opened, excluded.opened)";
        for (const auto& e : entries) {
            conn.Exec(sql, {user, std::to_string(e.mission), std::to_string(e.score), std::to_string(e.stars),
                            std::to_string(e.opened)});
            // Carries the entry as sent, not the merged row, so a receiver must not simply
            // overwrite a better score with it.
            Database::Notify(conn, "s " + std::to_string(e.mission) + " " + user + " " + std::to_string(e.score) +
                                       " " + std::to_string(e.stars));
        }
    });
    if (retryAfter == 0 && cache_)
        for (const auto& e : entries) cache_->Raise(e.mission, user, {e.score, e.stars});
    return retryAfter;
}

int Leaderboard::SaveCurrentMission(const std::string& user, const std::string& address, int mission) {
    return Guarded(user, address, [&](SqlConnection& conn) {
        std::string g = conn.Greatest();
        // The mission never goes back: with 12 stored, sending 9 leaves 12, though updated_at is
        // still renewed.
        conn.Exec("INSERT INTO players (fb_id, current_mission, updated_at) VALUES ($1, $2, $3) "
                  "ON CONFLICT (fb_id) DO UPDATE SET current_mission = " + g +
                      "(players.current_mission, excluded.current_mission), updated_at = excluded.updated_at",
                  {user, std::to_string(mission), std::to_string(std::time(nullptr))});
    });
}

// Needs cache_ to be set, which Ranking checks. Scores missing from the cache are read and filled
// in first, then rows without a result are dropped, missing names are fetched and the rest is
// sorted.
std::vector<RankRow> Leaderboard::RankingFromCache(int mission, const std::vector<std::string>& ids) {
    std::vector<RankingCache::Known> known;
    known.reserve(ids.size());
    // Set by the first Lookup, before the database is read, and handed back with Fill and
    // FillName, which ties the rows read to the cache's state at that moment.
    unsigned long generation = 0;
    auto missing = cache_->Lookup(mission, ids, &known, &generation);
    if (!missing.empty()) {
        std::string sql = "SELECT fb_id, score, stars FROM scores WHERE mission = $1 AND fb_id IN (" +
                          Placeholders(2, missing.size()) + ")";
        std::vector<SqlValue> params{std::to_string(mission)};
        params.insert(params.end(), missing.begin(), missing.end());
        std::vector<std::pair<std::string, RankingCache::Score>> found;
        db_.Read([&](SqlConnection& conn) {
            for (auto& row : conn.Exec(sql, params)) found.push_back({Text(row[0]), {Number(row[1]), int(Number(row[2]))}});
        });
        // Ids without a score row are reported to Fill as well, or a friend who never played this
        // mission would remain unknown to the cache.
        std::vector<std::string> absent;
        for (const auto& id : missing)
            if (std::none_of(found.begin(), found.end(), [&](const auto& f) { return f.first == id; })) absent.push_back(id);
        cache_->Fill(mission, found, absent, generation);
        // Read again: a Disable meanwhile leaves ids unknown, answered from what was read.
        known.clear();
        auto still = cache_->Lookup(mission, ids, &known);
        for (const auto& id : still) {
            auto f = std::find_if(found.begin(), found.end(), [&](const auto& x) { return x.first == id; });
            // The name is left unset, so the query for unnamed players below supplies it.
            known.push_back(
                {id, f == found.end() ? std::nullopt : std::optional<RankingCache::Score>(f->second), std::nullopt});
        }
    }
    std::vector<RankRow> result;
    std::vector<std::string> unnamed;
    result.reserve(known.size());
    for (auto& k : known) {
        // The same condition as in Ranking's SQL: 0 points with 1 star stays, 0 with 0 goes. The
        // two must change together.
        if (!k.score || (k.score->score <= 0 && k.score->stars <= 0)) continue;
        // Must stand before the next line, which moves the id away.
        if (!k.name) unnamed.push_back(k.id);
        result.push_back({std::move(k.id), k.name ? std::move(*k.name) : std::string(), k.score->score});
    }
    if (!unnamed.empty()) {
        std::vector<SqlValue> params(unnamed.begin(), unnamed.end());
        db_.Read([&](SqlConnection& conn) {
            for (auto& row : conn.Exec("SELECT fb_id, name FROM players WHERE fb_id IN (" +
                                           Placeholders(1, unnamed.size()) + ")",
                                       params))
            {
                cache_->FillName(Text(row[0]), Text(row[1]), generation);
                // A player without a row keeps the empty name, just as the LEFT JOIN in Ranking
                // gives.
                for (auto& r : result)
                    if (r.fbId == Text(row[0]) && r.name.empty()) r.name = Text(row[1]);
            }
        });
    }
    // Best first, sorting small keys rather than rows of strings.
    std::vector<std::pair<long long, const RankRow*>> order;
    order.reserve(result.size());
    // These pointers hold only while result is neither resized nor reordered, so nothing may be
    // added to it from here on.
    for (const auto& r : result) order.push_back({r.score, &r});
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        // Equal scores are ordered by id, so that a repeated read gives the same order.
        return a.first != b.first ? a.first > b.first : a.second->fbId < b.second->fbId;
    });
    std::vector<RankRow> sorted;
    sorted.reserve(result.size());
    // Each row is pointed to once and result itself is not const, so its strings can be moved out;
    // result must not be read afterwards.
    for (const auto& o : order) sorted.push_back(std::move(*const_cast<RankRow*>(o.second)));
    return sorted;
}

std::vector<RankRow> Leaderboard::Ranking(int mission, const std::vector<std::string>& ids) {
    std::vector<RankRow> result;
    // An empty list would produce "IN ()", which PostgreSQL rejects.
    if (ids.empty()) return result;
    if (cache_ && cache_->Enabled()) return RankingFromCache(mission, ids);
    // The LEFT JOIN keeps a score whose player has no row; its name comes out empty.
    std::string sql = "SELECT s.fb_id, p.name, s.score FROM scores s LEFT JOIN players p ON p.fb_id = s.fb_id "
                      "WHERE s.mission = $1 AND (s.score > 0 OR s.stars > 0) AND s.fb_id IN (" +
                      Placeholders(2, ids.size()) + ") ORDER BY s.score DESC, s.fb_id";
    std::vector<SqlValue> params{std::to_string(mission)};
    params.insert(params.end(), ids.begin(), ids.end());
    db_.Read([&](SqlConnection& conn) {
        for (auto& row : conn.Exec(sql, params)) result.push_back({Text(row[0]), Text(row[1]), Number(row[2])});
    });
    return result;
}

// Nothing without a cache, as there is then no record of changes. Take the stamp before calling
// Ranking: a change in between then leaves a fresh answer under an old stamp, not an old answer
// under a new one.
std::optional<RankingCache::Stamp> Leaderboard::RankingStamp(int mission) const {
    if (!cache_) return std::nullopt;
    return cache_->StampOf(mission);
}

std::vector<CurrentRow> Leaderboard::CurrentMissions(const std::vector<std::string>& ids) {
    std::vector<CurrentRow> result;
    if (ids.empty()) return result;
    std::string sql = "SELECT fb_id, name, current_mission FROM players WHERE current_mission > 0 AND fb_id IN (" +
                      Placeholders(1, ids.size()) + ") ORDER BY fb_id";
    std::vector<SqlValue> params(ids.begin(), ids.end());
    db_.Read([&](SqlConnection& conn) {
        for (auto& row : conn.Exec(sql, params))
            result.push_back({Text(row[0]), Text(row[1]), int(Number(row[2]))});
    });
    return result;
}

// Gives no value when the user has no players row, even if scores exist.
std::optional<PlayerInfo> Leaderboard::Info(const std::string& user) {
    std::optional<PlayerInfo> info;
    db_.Read([&](SqlConnection& conn) {
        auto rows = conn.Exec("SELECT name, diamond, achievement FROM players WHERE fb_id = $1", {user});
        if (rows.empty()) return;
        info = PlayerInfo{user, Text(rows[0][0]), Number(rows[0][1]), Text(rows[0][2]), ""};
        auto scores = conn.Exec(
            "SELECT mission, score, stars, opened FROM scores WHERE fb_id = $1 ORDER BY mission", {user});
        for (auto& s : scores) {
            if (!info->missionData.empty()) info->missionData += ',';
            // Rows are joined in mission order: mission 1 with 500 points, 3 stars and opened 1,
            // then mission 2 with 0, 0 and 1, give "1-500-3-1,2-0-0-1".
            info->missionData += Text(s[0]) + '-' + Text(s[1]) + '-' + Text(s[2]) + '-' + Text(s[3]);
        }
    });
    return info;
}

} // namespace server
