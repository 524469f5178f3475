#pragma once
// What the audio player needs from the layers above it: where it sits each frame and
// what it saves when the run ends. Filled by core at registration.
#include <cstdint>
#include <functional>

class AudioControlHooks {
public:
    // True while a scene loads, and while the common object has left the farm and another
    // scene is current: the player then goes back to the origin.
    static inline std::function<bool()> returnToOrigin;
    // The run's end: VariableSystem.SaveData, then the achievement table without sending it.
    static inline std::function<void()> saveOnRunEnd;

    // The player's heart count and the wall clock in Unix seconds, for AddHeart.
    static inline std::function<int&()> heart;
    static inline std::function<std::int64_t()> now;

    static bool ReturnToOrigin() { return returnToOrigin && returnToOrigin(); }
    static void SaveOnRunEnd()
    {
        if (saveOnRunEnd) saveOnRunEnd();
    }
};
