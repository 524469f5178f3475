#pragma once
// The leaderboard's rows: what a verified player may write about themself and what they
// may read about themself and their friends. Writes merge upwards: a best score, best
// stars, an opened mission and the current mission never go down.
#include "server/Database.h"
#include "server/ParamRules.h"
#include "server/RankingCache.h"

#include <memory>

#include <optional>
#include <string>
#include <vector>

namespace server {

struct RankRow {
    std::string fbId;
    std::string name;
    long long score = 0;
};

struct CurrentRow {
    std::string fbId;
    std::string name;
    int mission = 0;
};

struct PlayerInfo {
    std::string fbId;
    std::string name;
    long long diamond = 0;
    std::string achievement;
    std::string missionData;
};

struct WriteLimits {
    int perUser = 30;
    int perAddress = 600;
    int windowSeconds = 120;
};

class Leaderboard {
public:
    Leaderboard(Database& db, WriteLimits limits);
    ~Leaderboard();
    Leaderboard(const Leaderboard&) = delete;
    Leaderboard& operator=(const Leaderboard&) = delete;

    // Each write returns 0 when stored, or the Retry-After seconds when a limit refused it
    // (then nothing is stored).
    int SaveProfile(const std::string& user, const std::string& address, const std::string& name,
                    const std::string& locale, const std::string& lastName);
    int SaveProgress(const std::string& user, const std::string& address, long long diamond,
                     const std::string& achievement);
    int SaveMissions(const std::string& user, const std::string& address, const std::vector<MissionEntry>& entries);
    int SaveCurrentMission(const std::string& user, const std::string& address, int mission);

    // Best first; only the given ids (the caller has already kept the player and friends).
    std::vector<RankRow> Ranking(int mission, const std::vector<std::string>& ids);
    // What a ranking of mission is built from, for keeping answers (see RankingCache);
    // nullopt when rankings are read from the database.
    std::optional<RankingCache::Stamp> RankingStamp(int mission) const;
    std::vector<CurrentRow> CurrentMissions(const std::vector<std::string>& ids);
    std::optional<PlayerInfo> Info(const std::string& user);

private:
    int Guarded(const std::string& user, const std::string& address, const Database::Work& write);

    std::vector<RankRow> RankingFromCache(int mission, const std::vector<std::string>& ids);

    Database& db_;
    WriteLimits limits_;
    std::unique_ptr<RankingCache> cache_;  // only for a sole writer
};

} // namespace server
