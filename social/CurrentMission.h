#pragma once
// Where a person stands on the map: the player's own entry has FB_id "Me".
#include <string>

struct CurrentMission {
    std::string FB_id;
    std::string Name;
    std::string Mission;  // a decimal mission number
};
