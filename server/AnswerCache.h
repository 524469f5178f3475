#pragma once
// Finished ranking answers, each kept with the ranking stamp it was built at, so that a
// repeated read with nothing changed costs one lookup and a copy. The key names the
// checked token (its friends decide which ids count), the mission and the id list as sent.
#include "server/RankingCache.h"

#include <shared_mutex>
#include <string>
#include <unordered_map>

namespace server {

class AnswerCache {
public:
    // Past this many bytes of keys and answers the cache starts again.
    static constexpr size_t kMaxBytes = size_t(64) << 20;

    // True and the answer in body when one is kept for key at stamp.
    bool Find(const std::string& key, const RankingCache::Stamp& stamp, std::string* body);
    void Store(const std::string& key, const RankingCache::Stamp& stamp, const std::string& body);
    size_t Bytes();

private:
    struct Entry {
        RankingCache::Stamp stamp;
        std::string body;
    };
    std::shared_mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
    size_t bytes_ = 0;
};

} // namespace server
