#pragma once
// The village survey. For now the scene to return to when it closes.
#include <string>

class VilageResearchController {
public:
    static inline std::string nameScreenPre = "Town";
};
