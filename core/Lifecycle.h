#pragma once
// The moments at which per-run state goes back to its declared value. Holders declare
// which of these reset each field (engine::StateTable); the mission start, the map, the
// briefing and the test fixtures raise them. Hooks run after the field resets, for what
// is not a field: per-mission objects to destroy, caches to drop.
#include <functional>
#include <string>

#include "engine/StateRegistry.h"

class Lifecycle {
public:
    using Events = engine::StateEvents;
    static constexpr Events ProcessStart = 1u << 0;
    static constexpr Events MapBuilt = 1u << 1;
    static constexpr Events BriefingOpened = 1u << 2;
    // From the briefing's start (a heart spent).
    static constexpr Events MissionStarted = 1u << 3;
    // A replay from the pause panel: like a start, but the power-ups bought stay.
    static constexpr Events MissionReplayed = 1u << 4;
    static constexpr Events AreaSceneLoaded = 1u << 5;
    // The result was shown or the player quit the mission.
    static constexpr Events MissionEnded = 1u << 6;
    static constexpr Events TryAgain = 1u << 7;
    static constexpr Events All = (1u << 8) - 1;

    // Common sets. Every declared field is also back at its value on a fresh process.
    static constexpr Events Run = ProcessStart;
    static constexpr Events Mission = ProcessStart | MissionStarted | MissionReplayed;
    // Bought for one mission: kept over the start and a replay, gone with the result or the
    // exit; boosters are also made afresh whenever the map (with its shop) is built.
    static constexpr Events PowerUps = ProcessStart | MissionEnded;
    static constexpr Events Boosters = PowerUps | MapBuilt;

    // Resets the fields declared for any of the events, then runs their hooks in order.
    static void Raise(Events events);
    // Registering a name again replaces its hook, so registration may run twice.
    static void OnRaise(const std::string& name, Events events, std::function<void()> hook);
    static void ClearHooks();
};
