#pragma once
// Best scores and names kept in memory by a process that is the only writer of its
// database (SQLite), so that a ranking of a hundred friends costs hash lookups rather
// than a hundred index probes on the one connection. Scores and stars only grow, so an
// entry and a value read from the database merge by taking the larger; a writer that
// finds no entry leaves a partial one that readers complete from the database.
#include <array>
#include <atomic>
#include <mutex>
#include <shared_mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace server {

class RankingCache {
public:
    struct Score {
        long long score = 0;
        int stars = 0;
    };
    // Entries beyond this make the cache start again (it only ever saves work).
    static constexpr size_t kMaxEntries = 4000000;

    struct Known {
        std::string id;
        std::optional<Score> score;  // nullopt: no row in the database
        std::optional<std::string> name;  // nullopt: not known here
    };
    // The ids whose score for mission is not known here; fills known with the others, all
    // under one lock (a ranking asks for a hundred at once).
    // generation: pass it to Fill, which drops what was read before a Disable.
    std::vector<std::string> Lookup(int mission, const std::vector<std::string>& ids, std::vector<Known>* known,
                                    unsigned long* generation = nullptr);
    // What a database read found for ids (ids without a row are in absent).
    void Fill(int mission, const std::vector<std::pair<std::string, Score>>& found, const std::vector<std::string>& absent,
              unsigned long generation);
    // A committed write.
    void Raise(int mission, const std::string& id, Score score);

    // Names: a read fills only what is missing, a committed profile write always sets.
    std::optional<std::string> Name(const std::string& id);
    void FillName(const std::string& id, const std::string& name, unsigned long generation);
    void SetName(const std::string& id, const std::string& name);
    // Forget everything, and answer nothing until Enable (messages may have been missed).
    void Disable();
    void Enable();
    bool Enabled();

    // Changes whenever what a ranking of mission would show may have changed (a raised
    // score, a name, a clear); nullopt while disabled. Read it before the lookup that an
    // answer is built from: an answer kept with it is current while it stays the same.
    struct Stamp {
        unsigned long all = 0;
        unsigned long mission = 0;
        bool operator==(const Stamp&) const = default;
    };
    std::optional<Stamp> StampOf(int mission) const;

private:
    struct Entry {
        std::optional<Score> score;  // nullopt: no row
        bool complete = false;       // false: only a write since the last clear is known
    };
    void Trim();
    // Under the unique lock, after the change.
    void Touch(int mission);
    void TouchAll();

    std::shared_mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;  // key: mission '/' id
    std::unordered_map<std::string, std::string> names_;
    bool enabled_ = true;
    unsigned long generation_ = 0;
    // Read without the lock; missions share a slot only past the array (more bumps, never fewer).
    std::atomic<bool> enabledFlag_{true};
    std::atomic<unsigned long> allVersion_{0};
    std::array<std::atomic<unsigned long>, 128> missionVersions_{};
};

} // namespace server
