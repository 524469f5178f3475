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

void Time::Reset()
{
    deltaTime_ = unscaledDeltaTime_ = 0;
    timeScale_ = 1;
    time_ = unscaledTime_ = 0;
    frameCount_ = 0;
}

} // namespace engine
