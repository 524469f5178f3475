#pragma once
// Step-wise routines as C++20 coroutines. A routine co_awaits NextFrame{},
// WaitForSeconds{s} (scaled time), WaitForSecondsRealtime{s}, WaitUntil{cond},
// WaitWhile{cond}, another Routine (it resumes when that one ends) or
// WaitForHttpGet{url, s}, which yields the HttpResponse once it has arrived.
// Start them with Component::StartCoroutine; the scheduler resumes them once per frame.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/HttpClient.h"

namespace engine {

struct NextFrame {};
struct WaitForSeconds { float seconds; };
struct WaitForSecondsRealtime { float seconds; };
struct WaitUntil { std::function<bool()> condition; };
struct WaitWhile { std::function<bool()> condition; };
// A GET on the shared client; a routine that dies first cancels it, and nothing calls back.
// Not an aggregate: GCC 12 destroys the members of an aggregate built inside a co_await
// operand twice. For the same reason WaitUntil/WaitWhile lambdas capture by reference or
// pointer only (a captured string or vector would be freed twice).
struct WaitForHttpGet {
    WaitForHttpGet(std::string address, double seconds) : url(std::move(address)), timeoutSeconds(seconds) {}
    std::string url;
    double timeoutSeconds;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class Wait { None, Frame, Scaled, Unscaled, Until, While, Child, Http };

    struct ChildAwaiter {
        promise_type& parent;
        Handle child;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(std::coroutine_handle<>) noexcept;
        void await_resume() const noexcept {}
    };

    struct HttpAwaiter {
        promise_type& routine;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) noexcept {}
        HttpResponse await_resume();
    };

    struct promise_type {
        Wait wait = Wait::None;
        double remaining = 0;
        int waitFrame = 0;
        std::function<bool()> condition;
        std::uint64_t childId = 0;
        std::uint64_t ownerId = 0;
        int httpId = 0;  // the request in flight, cancelled if the routine dies first
        std::optional<HttpResponse> httpResponse;

        promise_type() = default;
        promise_type(const promise_type&) = delete;
        promise_type& operator=(const promise_type&) = delete;
        ~promise_type();

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(WaitWhile w);
        ChildAwaiter await_transform(Routine child);
        HttpAwaiter await_transform(WaitForHttpGet w);
    };

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine to whoever runs it (the scheduler).
    Handle Release()
    {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

} // namespace engine
