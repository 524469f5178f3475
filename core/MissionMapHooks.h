#pragma once
// What the mission map asks of the meta game above it: its dialogs (briefing, booster
// shop, achievements, gifts) and the briefing a touch on a mission opens. Filled by
// meta at registration; unfilled, the map has no dialogs and a mission starts at once.
#include <functional>

namespace engine { class Object; }

class MissionMapHooks {
public:
    // Builds the map's dialogs as one more root of the map scene.
    static inline std::function<void()> addDialogs;
    // Loads mission's definition and opens its briefing; false when it cannot.
    static inline std::function<bool(int mission)> openBriefing;

    static void AddDialogs()
    {
        if (addDialogs) addDialogs();
    }
    static bool OpenBriefing(int mission) { return openBriefing && openBriefing(mission); }
};
