#pragma once
// The farm's breed names (Breed::getName), which name the farm's pictures that core's
// popups show. Filled by the farm.
#include <functional>
#include <string>

class BreedNames {
public:
    static inline std::function<std::string(int id)> getName;

    // Empty while nothing is registered.
    static std::string GetName(int id) { return getName ? getName(id) : std::string(); }
};
