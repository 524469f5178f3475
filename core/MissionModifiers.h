#pragma once
// The end of the one-mission modifiers as a core screen asks for it: MissionControl's
// ResetAllItem (the power-ups and the booster shop's flags). Filled by meta.
#include <functional>

class MissionModifiers {
public:
    static inline std::function<void()> resetAllItem;

    static void ResetAllItem()
    {
        if (resetAllItem) resetAllItem();
    }
};
