#pragma once
// The waiting achievement announcement: set when a level is reached, shown and cleared by the popup.
#include <string>

struct AchiFinish {
    bool finish = false;
    std::string title;
    std::string detail;
};
