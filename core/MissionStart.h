#pragma once
// Starts a mission the way the briefing's start button does: a heart spent, the
// per-mission state reset, the definition loaded and the first area loaded through the
// loading overlay. Used by the briefing's stand-in, the "mission N" script command and
// the --mission shortcut. Per-mission state is reset by raising Lifecycle::MissionStarted
// once the new definition is loaded; each area adds its own hooks to that event.
#include <string>

class MissionStart {
public:
    // False with a reason (and a log line) when the mission cannot be started; the
    // player is then sent to the mission map instead.
    static bool Start(int mission, std::string& error);
    static bool Start(int mission);
    // The first area of a mission by its start screen: 1 farm, 2 factory, else store.
    static const char* SceneFor(int startScene);
};
