#pragma once
// The factory's open popups, which collapse when the change-money panel opens over
// them. Filled by the factory (FactoryFloorObjects::CollapseOpenPopups).
#include <functional>

class FactoryPopups {
public:
    static inline std::function<void()> collapseOpenPopups;

    static void CollapseOpenPopups()
    {
        if (collapseOpenPopups) collapseOpenPopups();
    }
};
