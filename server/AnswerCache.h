#pragma once
// Finished ranking answers, each kept with the ranking stamp it was built at, so that a
// repeated read with nothing changed costs one lookup and a copy. The key names the
// checked token (its friends decide which ids count), the mission and the id list as sent.
#include "server/RankingCache.h"

#include <memory>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace server {

class AnswerCache {
public:
    // Past this many bytes of keys and answers the cache starts again.
    static constexpr size_t kMaxBytes = size_t(64) << 20;

    using Ids = std::shared_ptr<const std::vector<std::string>>;
    // True and the answer in body when one is kept for key at stamp. Otherwise ids is the
    // checked id list of an older answer for key (it does not depend on the rankings), or null.
    bool Find(const std::string& key, const RankingCache::Stamp& stamp, std::string* body, Ids* ids);
    void Store(const std::string& key, const RankingCache::Stamp& stamp, const std::string& body, Ids ids);
    size_t Bytes();

private:
    struct Entry {
        RankingCache::Stamp stamp;
        std::string body;
        Ids ids;
    };
    std::shared_mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
    size_t bytes_ = 0;
};

} // namespace server
