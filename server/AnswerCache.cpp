/*
 * Keeps answer bodies by key, each good only for the stamp it was stored with. Find shares the
 * lock between readers, while Store takes it alone and empties the whole cache when a new key
 * would pass kMaxBytes.
 */
#include "server/AnswerCache.h"

#include <mutex>

namespace server {

bool AnswerCache::Find(const std::string& key, const RankingCache::Stamp& stamp, std::string* body, Ids* ids) {
    std::shared_lock lock(mutex_);
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        ids->reset();
        return false;
    }
    // An outdated entry still gives the caller its ids, whereas an unknown key resets them.
    if (!(it->second.stamp == stamp)) {
        *ids = it->second.ids;
        return false;
    }
    body->assign(it->second.body);
    return true;
}

void AnswerCache::Store(const std::string& key, const RankingCache::Stamp& stamp, const std::string& body, Ids ids) {
    std::unique_lock lock(mutex_);
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        // The key's size was counted when the entry was added, so just the body is exchanged.
        bytes_ -= it->second.body.size();
        it->second = {stamp, body, std::move(ids)};
        bytes_ += body.size();
        return;
    }
    if (bytes_ + key.size() + body.size() > kMaxBytes) {
        entries_.clear();
        bytes_ = 0;
    }
    entries_.emplace(key, Entry{stamp, body, std::move(ids)});
    bytes_ += key.size() + body.size();
}

size_t AnswerCache::Bytes() {
    std::shared_lock lock(mutex_);
    return bytes_;
}

} // namespace server
