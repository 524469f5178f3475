/*
 * Runs HTTP GETs on one curl multi handle. Get fills a Transfer and lists it under a new id; Poll
 * drives curl, lets Finish write the response and Release free the curl handles, and only then
 * runs the callbacks. The map in Impl owns a Transfer until it is delivered or cancelled. Curl
 * holds raw pointers into the Transfer, so it must neither move nor die while its easy handle
 * lives.
 */
#include "engine/HttpClient.h"

#include "engine/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {
// Curl wants its global setup done once, before other use; call_once keeps to that however many
// clients are made. A failure is logged and the constructor goes on.
void GlobalInit()
{
    static std::once_flag once;
    std::call_once(once, [] {
        CURLcode rc = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (rc != CURLE_OK) Log::Error(std::string("HTTP: curl initialisation failed: ") + curl_easy_strerror(rc));
    });
}

// One request, from Get to its callback. Curl keeps the address of this struct and of errorBuffer,
// which is why the map holds it through a unique_ptr: changes to the map leave the address as it
// was.
struct Transfer {
    int id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string url;
    double timeoutSeconds = 0;
    HttpClient::Callback callback;
    HttpResponse response;
    // Set by WriteBody so that Finish can tell the size limit from other failed writes, which curl
    // reports with the same code.
    bool tooLarge = false;
    bool failedToStart = false;
    bool finished = false;  // answered, callback not delivered yet
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

// Curl calls this for each piece of the body, size * count bytes long. Returning less than was
// offered makes curl abort the transfer, so the 0 enforces the limit; a body of exactly
// maxBodyBytes still passes.
size_t WriteBody(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    if (transfer->response.body.size() + bytes > HttpClient::maxBodyBytes) {
        transfer->tooLarge = true;
        return 0;
    }
    transfer->response.body.append(data, bytes);
    return bytes;
}

// Query strings may carry tokens; the log gets the address without them.
std::string WithoutQuery(const std::string& url)
{
    size_t cut = url.find_first_of("?#");
    return cut == std::string::npos ? url : url.substr(0, cut) + "?...";
}

// %g drops needless zeros: 10.0 gives "10" and 2.5 gives "2.5".
std::string Seconds(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}
} // namespace

struct HttpClient::Impl {
    CURLM* multi = nullptr;
    int nextId = 1;
    std::map<int, std::unique_ptr<Transfer>> transfers;

    // The easy handle leaves the multi handle before its cleanup, and the header list goes after
    // the handle that refers to it. A transfer that failed to start is not in the multi handle, so
    // it is not removed from it. The pointers are nulled, so a second call does nothing.
    void Release(Transfer& transfer)
    {
        if (transfer.easy) {
            if (!transfer.failedToStart) curl_multi_remove_handle(multi, transfer.easy);
            curl_easy_cleanup(transfer.easy);
            transfer.easy = nullptr;
        }
        if (transfer.headers) {
            curl_slist_free_all(transfer.headers);
            transfer.headers = nullptr;
        }
    }

    // Must run before Release, because it asks the easy handle for the status.
    void Finish(Transfer& transfer, CURLcode code)
    {
        HttpResponse& response = transfer.response;
        if (code == CURLE_OK) {
            curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
            response.ok = response.status >= 200 && response.status < 300;
            if (!response.ok) response.error = "HTTP status " + std::to_string(response.status);
        } else {
            // A failed transfer can still have a status, for example 200 when the connection broke
            // in the middle of the body.
            curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
            response.ok = false;
            if (code == CURLE_OPERATION_TIMEDOUT) {
                response.error = "timed out after " + Seconds(transfer.timeoutSeconds) + " s";
            } else if (transfer.tooLarge) {
                response.error = "answer larger than " + std::to_string(maxBodyBytes) + " bytes";
            } else {
                response.error = curl_easy_strerror(code);
            }
            // Curl's own text is left out for an oversized answer, where it would speak only of a
            // failed write.
            if (transfer.errorBuffer[0] && !transfer.tooLarge) response.error += std::string(": ") + transfer.errorBuffer;
        }
        // A failed request hands over no body, neither a partial one nor the page that came with
        // an error status.
        if (!response.ok) response.body.clear();
    }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>())
{
    GlobalInit();
    impl_->multi = curl_multi_init();
    if (!impl_->multi) Log::Error("HTTP: cannot create a transfer set");
}

// Requests still open are dropped without their callbacks. They leave the multi handle before it
// is cleaned up.
HttpClient::~HttpClient()
{
    for (auto& entry : impl_->transfers) impl_->Release(*entry.second);
    impl_->transfers.clear();
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

HttpClient& HttpClient::Shared()
{
    static HttpClient* client = new HttpClient();
    return *client;
}

int HttpClient::Get(const std::string& url, double timeoutSeconds, Callback callback)
{
    return Get(url, timeoutSeconds, {}, std::move(callback));
}

int HttpClient::Get(const std::string& url, double timeoutSeconds, const std::vector<std::string>& headers,
                    Callback callback)
{
    auto transfer = std::make_unique<Transfer>();
    Transfer& t = *transfer;
    t.id = impl_->nextId++;
    t.url = url;
    t.timeoutSeconds = timeoutSeconds;
    t.callback = std::move(callback);

    // For curl 0 means no limit; zero, negative, infinite and NaN times end up there. A tiny
    // positive time is raised to 1 ms, since 0.0002 s would round to 0 and switch the limit off.
    long timeoutMs = (timeoutSeconds > 0 && std::isfinite(timeoutSeconds))
                         ? std::max(1L, static_cast<long>(std::lround(timeoutSeconds * 1000.0)))
                         : 0L;
    t.easy = impl_->multi ? curl_easy_init() : nullptr;
    bool started = false;
    if (t.easy) {
        CURL* e = t.easy;
        curl_easy_setopt(e, CURLOPT_URL, url.c_str());
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        // Addresses come from server answers: never let one reach files or other schemes.
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_USERAGENT, "tillmart");
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
        if (timeoutMs > 0) curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        // Curl does not copy this list, so the transfer keeps it until Release.
        for (const std::string& header : headers) t.headers = curl_slist_append(t.headers, header.c_str());
        if (t.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
        started = curl_multi_add_handle(impl_->multi, e) == CURLM_OK;
    }
    if (!started) {
        // Reported from the next Poll like every other answer.
        t.failedToStart = true;
        t.response.error = "cannot start the request";
    }
    int id = t.id;
    impl_->transfers.emplace(id, std::move(transfer));
    return id;
}

void HttpClient::Poll()
{
    // Finished transfers stay listed until delivered, so that a callback cancelling another
    // request answered in this same Poll still stops that one's callback.
    std::vector<int> done;
    for (auto& [id, transfer] : impl_->transfers) {
        if (transfer->failedToStart && !transfer->finished) {
            impl_->Release(*transfer);
            transfer->finished = true;
            done.push_back(id);
        }
    }
    if (impl_->multi && !impl_->transfers.empty()) {
        int running = 0;
        curl_multi_perform(impl_->multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(impl_->multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* finished = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &finished);
            if (!finished) continue;
            // Copied now, because the message is no longer valid once Release has removed its
            // handle.
            CURLcode code = message->data.result;
            if (impl_->transfers.find(finished->id) == impl_->transfers.end()) continue;
            impl_->Finish(*finished, code);
            impl_->Release(*finished);
            finished->finished = true;
            done.push_back(finished->id);
        }
    }
    // Callbacks run last so that they can start or cancel requests freely.
    for (int id : done) {
        auto it = impl_->transfers.find(id);
        if (it == impl_->transfers.end()) continue;
        // Taken out of the map before the callback runs: Pending no longer counts it, Cancel with
        // its id returns false, and the callback may change the map without touching this
        // transfer.
        std::unique_ptr<Transfer> transfer = std::move(it->second);
        impl_->transfers.erase(it);
        if (!transfer->response.ok) Log::Info("HTTP GET " + WithoutQuery(transfer->url) + " failed: " + transfer->response.error);
        if (transfer->callback) transfer->callback(transfer->response);
    }
}

// A transfer that finished in the current Poll has no curl handle left; Release then does nothing
// and erasing the entry is what stops its callback.
bool HttpClient::Cancel(int id)
{
    auto it = impl_->transfers.find(id);
    if (it == impl_->transfers.end()) return false;
    impl_->Release(*it->second);
    impl_->transfers.erase(it);
    return true;
}

int HttpClient::Pending() const { return static_cast<int>(impl_->transfers.size()); }

} // namespace engine
