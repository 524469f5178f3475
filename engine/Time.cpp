/*
 * Moves the scaled and unscaled clocks on once per frame and derives calendar time from the system
 * clock or, when fixed, from a start value plus unscaled play time.
 */
#include "engine/Time.h"

#include <chrono>

namespace engine {
namespace {
const auto startClock = std::chrono::steady_clock::now();
}

double Time::realtimeSinceStartup()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - startClock).count();
}

std::int64_t Time::UnixSeconds()
{
    // Fixed at 1000 when unscaled time was 5.0, the clock reads 1002 at 7.9, because the cast
    // drops the fraction.
    if (fixedUnixStart_) return *fixedUnixStart_ + static_cast<std::int64_t>(unscaledTime_ - fixedUnixFrom_);
    using namespace std::chrono;
    // Rounds to the nearest second: 1499 ms gives 1, 1500 ms gives 2.
    const auto millis = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // Kept 64-bit throughout: a 32-bit count runs out in 2038.
    return (millis + 500) / 1000;
}

void Time::FixUnixClock(std::optional<std::int64_t> start)
{
    fixedUnixStart_ = start;
    // Remembers the current time so the fixed clock begins exactly at start, however late this is
    // called.
    fixedUnixFrom_ = unscaledTime_;
}

void Time::AdvanceUnixClock(std::int64_t seconds)
{
    if (fixedUnixStart_) *fixedUnixStart_ += seconds;
}

void Time::Advance(float unscaledSeconds)
{
    // A long stall (debugger, window drag) must not make the game jump ahead by minutes.
    if (unscaledSeconds > 0.25f) unscaledSeconds = 0.25f;
    if (unscaledSeconds < 0) unscaledSeconds = 0;
    unscaledDeltaTime_ = unscaledSeconds;
    deltaTime_ = unscaledSeconds * timeScale_;
    unscaledTime_ += unscaledSeconds;
    time_ += deltaTime_;
    frameCount_++;
}

// Also drops a fixed calendar clock, so FixUnixClock has to come after it.
void Time::Reset()
{
    deltaTime_ = unscaledDeltaTime_ = 0;
    timeScale_ = 1;
    time_ = unscaledTime_ = 0;
    frameCount_ = 0;
    fixedUnixStart_.reset();
    fixedUnixFrom_ = 0;
}

} // namespace engine
