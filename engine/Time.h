#pragma once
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
};

} // namespace engine
