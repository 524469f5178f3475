#pragma once
// One mission's entry of the progress table: best score, best stars, open or locked.
#include <cstdint>

struct MissionDataSave {
    int Mission = 0;
    std::int64_t Score = 0;
    int Star = 0;  // 0-3
    int Open = 0;  // 1 open, 0 locked
};
