#pragma once
// Step-wise routines as C++20 coroutines. A routine co_awaits NextFrame{},
// WaitForSeconds{s} (scaled time), WaitForSecondsRealtime{s}, WaitUntil{cond},
// WaitWhile{cond} or another Routine (it resumes when that one ends).
// Start them with Component::StartCoroutine; the scheduler resumes them once per frame.
#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

struct NextFrame {};
struct WaitForSeconds { float seconds; };
struct WaitForSecondsRealtime { float seconds; };
struct WaitUntil { std::function<bool()> condition; };
struct WaitWhile { std::function<bool()> condition; };

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class Wait { None, Frame, Scaled, Unscaled, Until, While, Child };

    struct ChildAwaiter {
        promise_type& parent;
        Handle child;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(std::coroutine_handle<>) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Wait wait = Wait::None;
        double remaining = 0;
        int waitFrame = 0;
        std::function<bool()> condition;
        std::uint64_t childId = 0;
        std::uint64_t ownerId = 0;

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
