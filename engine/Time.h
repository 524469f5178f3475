#pragma once
#include <cstdint>
#include <optional>

// Frame clock. Scaled time (deltaTime) stops when timeScale is 0; unscaled time does not.
namespace engine {

class Time {
public:
    static float deltaTime() { return deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static double time() { return time_; }
    static double unscaledTime() { return unscaledTime_; }
    static int frameCount() { return frameCount_; }
    // Wall-clock seconds since start (real time even in headless runs).
    static double realtimeSinceStartup();

    // The calendar clock in Unix seconds. Real by default; a fixed start makes it the start
    // plus the unscaled time played since, so a headless run with a seed repeats exactly.
    static std::int64_t UnixSeconds();
    static void FixUnixClock(std::optional<std::int64_t> start);
    // Moves a fixed clock on (time spent away from the game); a real clock ignores it.
    static void AdvanceUnixClock(std::int64_t seconds);

    // Called once per frame by the application with the real (or fixed) frame duration.
    static void Advance(float unscaledSeconds);
    static void Reset();

private:
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline float timeScale_ = 1;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline int frameCount_ = 0;
    static inline std::optional<std::int64_t> fixedUnixStart_;
    static inline double fixedUnixFrom_ = 0;
};

} // namespace engine
