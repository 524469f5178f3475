#pragma once
// The factory's machine lists as the other areas work on them (the farm fills the list
// at the start of a mission; the town's research reads it and raises machine levels).
// Filled by the factory.
#include <functional>
#include <vector>

class FactoryMachines {
public:
    // FactoryScenesController::ListMachineHaved: owned machines that can still be upgraded.
    static inline std::function<std::vector<int>*()> listMachineHaved;
    // Whether the factory floor has been built in this mission (its machines exist).
    static inline std::function<bool()> isCreat;
    // The level of each of the mission's machine records, by record position; the
    // machines read it once the level-changed flag is raised.
    static inline std::function<std::vector<int>*()> listQueue;
    static inline std::function<void()> raiseLevelChanged;

    // Null while nothing is registered.
    static std::vector<int>* ListMachineHaved() { return listMachineHaved ? listMachineHaved() : nullptr; }
    static bool IsCreat() { return isCreat && isCreat(); }
    static std::vector<int>* ListQueue() { return listQueue ? listQueue() : nullptr; }
    static void RaiseLevelChanged()
    {
        if (raiseLevelChanged) raiseLevelChanged();
    }
};
