/*
 * Answers score and name questions from two hash maps under one shared mutex, readers sharing it
 * and writers holding it alone. A caller looks ids up, reads the missing ones from the database
 * and hands them to Fill with the generation Lookup gave; a clear in between changes the
 * generation, and the late result is dropped. Changes that a ranking could show also bump atomic
 * counters, from which StampOf builds its stamp without taking the lock.
 */
#include "server/RankingCache.h"

#include <algorithm>

namespace server {

namespace {
std::string Key(int mission, const std::string& id) { return std::to_string(mission) + '/' + id; }
} // namespace

// known is appended to and must not be null; generation may be. A complete entry without a score
// counts as known, so a mission the player has no row for costs no second database read.
std::vector<std::string> RankingCache::Lookup(int mission, const std::vector<std::string>& ids,
                                              std::vector<Known>* known, unsigned long* generation) {
    std::vector<std::string> missing;
    std::string prefix = std::to_string(mission) + '/';
    std::string key;
    std::shared_lock lock(mutex_);
    if (generation) *generation = generation_;
    for (const auto& id : ids) {
        key.assign(prefix).append(id);
        auto it = entries_.find(key);
        if (it == entries_.end() || !it->second.complete)
            missing.push_back(id);
        else {
            auto name = names_.find(id);
            auto& k = known->emplace_back();
            k.id = id;
            k.score = it->second.score;
            if (name != names_.end()) k.name = name->second;
        }
    }
    return missing;
}

void RankingCache::Fill(int mission, const std::vector<std::pair<std::string, Score>>& found,
                        const std::vector<std::string>& absent, unsigned long generation) {
    std::unique_lock lock(mutex_);
    if (generation != generation_) return;
    Trim();
    bool raised = false;
    for (const auto& [id, s] : found) {
        auto& e = entries_[Key(mission, id)];
        if (e.score) {
            // A complete entry the database knows better (its message is on the way).
            raised |= e.complete && (s.score > e.score->score || s.stars > e.score->stars);
            // Score and stars merge apart: 900 with 2 stars here and 1000 with 1 star read give
            // 1000 with 2 stars.
            e.score->score = std::max(e.score->score, s.score);
            e.score->stars = std::max(e.score->stars, s.stars);
        } else {
            e.score = s;
        }
        e.complete = true;
    }
    if (raised) Touch(mission);
    for (const auto& id : absent) {
        auto& e = entries_[Key(mission, id)];
        // A write that landed after the read already left its value here.
        e.complete = true;
    }
}

void RankingCache::Raise(int mission, const std::string& id, Score s) {
    std::unique_lock lock(mutex_);
    Trim();
    auto& e = entries_[Key(mission, id)];
    if (e.score) {
        e.score->score = std::max(e.score->score, s.score);
        e.score->stars = std::max(e.score->stars, s.stars);
    } else {
        // complete is left alone: an entry known to have no row stays complete and now has its
        // score, while a new one stays partial.
        e.score = s;
    }
    Touch(mission);
}

std::optional<std::string> RankingCache::Name(const std::string& id) {
    std::shared_lock lock(mutex_);
    auto it = names_.find(id);
    if (it == names_.end()) return std::nullopt;
    return it->second;
}

void RankingCache::FillName(const std::string& id, const std::string& name, unsigned long generation) {
    std::unique_lock lock(mutex_);
    if (generation != generation_) return;
    // try_emplace keeps a name already here, since SetName may have stored a newer one after this
    // read.
    names_.try_emplace(id, name);
}

void RankingCache::SetName(const std::string& id, const std::string& name) {
    std::unique_lock lock(mutex_);
    names_[id] = name;
    TouchAll();
}

void RankingCache::Disable() {
    std::unique_lock lock(mutex_);
    entries_.clear();
    names_.clear();
    enabled_ = false;
    enabledFlag_ = false;
    ++generation_;
    TouchAll();
}

void RankingCache::Enable() {
    std::unique_lock lock(mutex_);
    enabled_ = true;
    enabledFlag_ = true;
}

bool RankingCache::Enabled() {
    std::shared_lock lock(mutex_);
    return enabled_;
}

// Needs the unique lock, and must run before a caller takes a reference into entries_, which the
// clear would leave dangling.
void RankingCache::Trim() {
    if (entries_.size() + names_.size() < kMaxEntries) return;
    entries_.clear();
    names_.clear();
    ++generation_;
    TouchAll();
}

void RankingCache::Touch(int mission) {
    // Slots go by remainder: missions 2 and 130 share slot 2, as 130 % 128 is 2.
    missionVersions_[size_t(mission) % missionVersions_.size()].fetch_add(1, std::memory_order_release);
}

void RankingCache::TouchAll() { allVersion_.fetch_add(1, std::memory_order_release); }

std::optional<RankingCache::Stamp> RankingCache::StampOf(int mission) const {
    // Bumps happen under the unique lock, so a reader that sees a new stamp finds the
    // change when it takes the lock after.
    Stamp stamp{allVersion_.load(std::memory_order_acquire),
                missionVersions_[size_t(mission) % missionVersions_.size()].load(std::memory_order_acquire)};
    if (!enabledFlag_.load(std::memory_order_acquire)) return std::nullopt;
    return stamp;
}

} // namespace server
