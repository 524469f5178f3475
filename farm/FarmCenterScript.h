#pragma once
// The farm controller. For now only the flag the common object reads when the player
// leaves the farm.
class FarmCenterScript {
public:
    // Set during a frame when some cell is ripe or sick.
    static inline bool isNeedWarning = false;
};
