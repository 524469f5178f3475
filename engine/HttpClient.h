#pragma once
// HTTP GET over libcurl's multi interface, driven from the main loop: Poll() once per
// frame moves every transfer on and calls finished requests' callbacks, on the calling
// thread. No threads. Bodies are bytes, so pictures work as well as texts.
//
// Game code asks through the forms bound to a lifetime, never through Get directly:
// `co_await WaitForHttpGet{url, seconds}` in a routine, or Component::HttpGet. Both cancel
// the request when their owner goes, so a late answer never reaches a destroyed object.
// Get with a raw callback is for the engine, where the callback's captures outlive it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct HttpResponse {
    bool ok = false;    // a 2xx answer arrived in full
    long status = 0;    // HTTP status, 0 when no answer came
    std::string body;
    std::string error;  // empty when ok; otherwise what went wrong (status, time-out, connection)
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The client the application polls every frame. Never destroyed, so that components
    // and routines torn down during exit can still cancel their requests.
    static HttpClient& Shared();

    // Starts a GET; the callback runs from a later Poll(), never from inside Get. The
    // time-out covers the whole transfer. Only http and https addresses are fetched.
    // Returns the request id (> 0).
    int Get(const std::string& url, double timeoutSeconds, Callback callback);
    // The same with extra request headers ("Name: value"), e.g. a bearer token.
    int Get(const std::string& url, double timeoutSeconds, const std::vector<std::string>& headers, Callback callback);
    // Moves transfers on and delivers finished ones. Callbacks may start or cancel requests.
    void Poll();
    // Drops a request without calling its callback; false when it is unknown or its callback
    // already ran. A request finished in the same Poll is still cancelled by an earlier callback.
    bool Cancel(int id);
    // Requests whose callback has not run yet.
    int Pending() const;

    // Largest body accepted; a longer answer fails instead of filling memory.
    static constexpr size_t maxBodyBytes = 32u * 1024u * 1024u;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
