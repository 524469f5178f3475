/*
 * Turns a bearer token into a user id and a set of friends, asking the social server over HTTP
 * only when no fresh answer is cached. Verify looks under a shared lock, calls Ask with no lock
 * held, and stores the result under an exclusive one. Two threads may therefore ask about the same
 * token at once, and the later store stays. Identities are shared and const, so one dropped from
 * the cache lives on for whoever holds it.
 */
#include "server/TokenVerifier.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <ctime>

namespace server {

namespace {
constexpr size_t kMaxCached = 200000;
}

TokenVerifier::TokenVerifier(std::string socialBase, int cacheSeconds) : cacheSeconds_(cacheSeconds) {
    std::string rest = socialBase;
    if (rest.rfind("http://", 0) == 0) rest = rest.substr(7);
    while (!rest.empty() && rest.back() == '/') rest.pop_back();
    auto colon = rest.rfind(':');
    if (colon != std::string::npos) {
        port_ = std::stoi(rest.substr(colon + 1));
        rest = rest.substr(0, colon);
    }
    host_ = rest;
}

void TokenVerifier::Forget() {
    std::unique_lock lock(mutex_);
    cache_.clear();
}

TokenVerifier::Status TokenVerifier::Verify(const std::string& token, std::shared_ptr<const Identity>* out) {
    auto now = std::chrono::steady_clock::now();
    {
        std::shared_lock lock(mutex_);
        auto it = cache_.find(token);
        if (it != cache_.end() && it->second.until > now) {
            *out = it->second.identity;
            return Status::Ok;
        }
    }
    auto identity = std::make_shared<Identity>();
    Status status = Ask(token, identity.get());
    // Failures are not cached, so the next call with this token asks again.
    if (status != Status::Ok) return status;
    long long left = identity->expiresAt - static_cast<long long>(std::time(nullptr));
    if (left <= 0) return Status::Invalid;
    identity->serial = ++serials_;
    // Expiry is in wall-clock seconds but the cache runs on the steady clock, so only the
    // remaining time is carried over. With cacheSeconds_ 300, a token with 40 seconds left is kept
    // for 40 and one with 900 left for 300.
    auto until = now + std::chrono::seconds(std::min<long long>(left, cacheSeconds_));
    {
        std::unique_lock lock(mutex_);
        if (cache_.size() >= kMaxCached) {
            std::erase_if(cache_, [&](const auto& kv) { return kv.second.until <= now; });
            // Emptying the cache when nothing has expired costs only repeated questions to the
            // server.
            if (cache_.size() >= kMaxCached) cache_.clear();
        }
        cache_[token] = {identity, until};
    }
    *out = identity;
    return Status::Ok;
}

TokenVerifier::Status TokenVerifier::Ask(const std::string& token, Identity* out) {
    // One client per thread: httplib clients are not shared between threads.
    thread_local std::unique_ptr<httplib::Client> client;
    thread_local std::string clientFor;
    std::string key = host_ + ":" + std::to_string(port_);
    // The client belongs to the thread, not to this object, so a verifier with another host or
    // port on the same thread must replace it.
    if (!client || clientFor != key) {
        client = std::make_unique<httplib::Client>(host_, port_);
        client->set_connection_timeout(2);
        client->set_read_timeout(3);
        client->set_keep_alive(true);
        client->set_tcp_nodelay(true);
        clientFor = key;
    }
    httplib::Headers headers = {{"Authorization", "Bearer " + token}};
    auto check = client->Get("/sandbox/token_check", headers);
    if (!check) return Status::Unavailable;
    if (check->status == 401) return Status::Invalid;
    if (check->status != 200) return Status::Unavailable;
    auto body = nlohmann::json::parse(check->body, nullptr, false);
    // With exceptions off, a body that does not parse is a discarded value, which is no object and
    // so ends as Invalid.
    if (!body.is_object() || !body.value("is_valid", false) || !body.contains("user_id") ||
        !body["user_id"].is_string())
        return Status::Invalid;
    out->userId = body["user_id"].get<std::string>();
    out->expiresAt = body.value("expires_at", 0LL);

    auto friends = client->Get("/v2.2/me/friends?fields=id&limit=5000", headers);
    if (!friends) return Status::Unavailable;
    if (friends->status == 401) return Status::Invalid;
    if (friends->status != 200) return Status::Unavailable;
    auto list = nlohmann::json::parse(friends->body, nullptr, false);
    if (list.is_object() && list.contains("data") && list["data"].is_array())
        for (const auto& f : list["data"])
            if (f.is_object() && f.contains("id") && f["id"].is_string()) out->friends.insert(f["id"].get<std::string>());
    return Status::Ok;
}

} // namespace server
