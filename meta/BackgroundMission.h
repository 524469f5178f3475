#pragma once
// One of the eight sections of the map picture. Only the sections on screen keep their
// mission items and decorations active, so a long map costs what the screen shows.
#include "engine/Component.h"

class BackgroundMission : public engine::Component {
public:
    bool isVisible = false;
    // Children currently active.
    bool objVisible = true;
    // Half the section's width plus half the screen's: beyond it nothing of it is seen.
    float visibleHalfWidth = 1440;

    void Update() override;
};
