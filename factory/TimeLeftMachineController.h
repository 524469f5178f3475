#pragma once
// The time label of the machine popup: the selected machine's time left as game days
// and hours (one second of the day clock is one game hour).
#include <string>

#include "engine/Component.h"

class TimeLeftMachineController : public engine::Component {
public:
    std::string text;

    // "2 days 23 hours" style text of t game hours (whole hours, truncated).
    static std::string ChangeTimeToText(float t);

    void Update() override;

private:
    bool shown_ = false;
};
