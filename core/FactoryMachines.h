#pragma once
// The factory's machine lists as the other areas work on them (the farm fills the list
// at the start of a mission; the town's research reads it). Filled by the factory.
#include <functional>
#include <vector>

class FactoryMachines {
public:
    // FactoryScenesController::ListMachineHaved: owned machines that can still be upgraded.
    static inline std::function<std::vector<int>*()> listMachineHaved;

    // Null while nothing is registered.
    static std::vector<int>* ListMachineHaved() { return listMachineHaved ? listMachineHaved() : nullptr; }
};
