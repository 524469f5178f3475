#pragma once
// The area the town's research screen goes back to (VilageResearchController's
// nameScreenPre), set by the common object when the player changes area. Filled by the town.
#include <functional>
#include <string>

class ResearchReturn {
public:
    static inline std::function<void(const std::string& scene)> setNameScreenPre;

    static void SetNameScreenPre(const std::string& scene)
    {
        if (setNameScreenPre) setNameScreenPre(scene);
    }
};
