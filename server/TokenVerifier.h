#pragma once
// Who sent a request: the bearer token is checked with the social network's token-check
// endpoint and the user's friends are asked of its "v2.2/me/friends". Answers are kept
// per process until the token expires (at most cacheSeconds, so new friends show up);
// that is safe to keep per process because a token's owner never changes.
#include <atomic>
#include <chrono>
#include <mutex>
#include <shared_mutex>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace server {

struct Identity {
    std::string userId;
    std::unordered_set<std::string> friends;
    long long expiresAt = 0;  // Unix seconds
    // Unique per check, so that what was derived from this friend list can be keyed by it.
    unsigned long long serial = 0;
};

class TokenVerifier {
public:
    enum class Status { Ok, Invalid, Unavailable };

    // socialBase: "http://host:port" of the social network.
    TokenVerifier(std::string socialBase, int cacheSeconds);

    Status Verify(const std::string& token, std::shared_ptr<const Identity>* out);
    // Drops every cached answer (tests, and a friend list known to have changed).
    void Forget();

private:
    Status Ask(const std::string& token, Identity* out);

    struct Entry {
        std::shared_ptr<const Identity> identity;
        std::chrono::steady_clock::time_point until;
    };
    std::string host_;
    int port_ = 80;
    int cacheSeconds_;
    std::atomic<unsigned long long> serials_{0};
    std::shared_mutex mutex_;
    std::unordered_map<std::string, Entry> cache_;
};

} // namespace server
