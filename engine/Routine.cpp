/*
 * Implements the waiting side of the coroutines. Each co_await picks an await_transform overload,
 * which notes in the promise what is awaited and in which frame the wait began, then suspends. A
 * child routine goes to the scheduler instead, and an HTTP request reports back through a
 * callback. A Routine owns its coroutine frame, and destroying it also ends a pending request.
 */
#include "engine/Routine.h"

#include <exception>
#include <string>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept
{
    // The old frame is destroyed before the new one is taken over, and the source is emptied so
    // that no frame is destroyed twice.
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine()
{
    if (handle_) handle_.destroy();
}

Routine::promise_type::~promise_type()
{
    if (httpId) HttpClient::Shared().Cancel(httpId);
}

// Rethrows the current exception to learn its type, then logs it. It goes no further, so whoever
// resumed the routine does not see it.
void Routine::promise_type::unhandled_exception()
{
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine stopped by an unknown exception");
    }
}

std::suspend_always Routine::promise_type::await_transform(NextFrame)
{
    wait = Wait::Frame;
    waitFrame = Time::frameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w)
{
    wait = Wait::Scaled;
    remaining = w.seconds;
    waitFrame = Time::frameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w)
{
    wait = Wait::Unscaled;
    remaining = w.seconds;
    waitFrame = Time::frameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w)
{
    wait = Wait::Until;
    condition = std::move(w.condition);
    waitFrame = Time::frameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitWhile w)
{
    wait = Wait::While;
    condition = std::move(w.condition);
    waitFrame = Time::frameCount();
    return {};
}

Routine::ChildAwaiter Routine::promise_type::await_transform(Routine child)
{
    // Release hands over the child's handle, so the temporary Routine does not destroy the frame
    // when it goes out of scope.
    return ChildAwaiter{*this, child.Release()};
}

Routine::HttpAwaiter Routine::promise_type::await_transform(WaitForHttpGet w)
{
    wait = Wait::Http;
    waitFrame = Time::frameCount();
    httpResponse.reset();
    // The promise lives as long as the coroutine frame, and its destructor cancels the
    // request, so the callback never sees a dead routine.
    httpId = HttpClient::Shared().Get(w.url, w.timeoutSeconds, [this](const HttpResponse& response) {
        // Cleared so that the destructor does not cancel a request that has already finished.
        httpId = 0;
        httpResponse = response;
    });
    return HttpAwaiter{*this};
}

HttpResponse Routine::HttpAwaiter::await_resume()
{
    // The response is moved out and reset; when none was stored, the caller gets a default one.
    HttpResponse response = routine.httpResponse ? std::move(*routine.httpResponse) : HttpResponse{};
    routine.httpResponse.reset();
    return response;
}

bool Routine::ChildAwaiter::await_suspend(std::coroutine_handle<>) noexcept
{
    // Returning false resumes the parent at once, as for an empty child.
    if (!child) return false;
    RoutineScheduler& scheduler = World::Get().routines();
    const std::uint64_t id = scheduler.Adopt(parent.ownerId, child);
    if (!scheduler.IsRunning(id)) return false;  // finished at once: carry on without waiting
    // Set only once the child is known to be still running, so a child that finished at once
    // leaves no wait behind.
    parent.wait = Wait::Child;
    parent.waitFrame = Time::frameCount();
    parent.childId = id;
    return true;
}

} // namespace engine
