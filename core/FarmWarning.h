#pragma once
// Whether the farm wants its area button to warn (FarmCenterScript::isNeedWarning),
// read by the common object once the player has left the farm. Filled by the farm.
#include <functional>

class FarmWarning {
public:
    static inline std::function<bool()> isNeedWarning;

    static bool IsNeedWarning() { return isNeedWarning && isNeedWarning(); }
};
