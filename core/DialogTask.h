#pragma once
// The in-mission task list (object "DialogTask"). For now only what the heads-up
// display opens and closes.
#include "engine/Component.h"

class DialogTask : public engine::Component {
public:
    bool isShow = false;
    // Slides the list in.
    void Show();
    // Slides it out.
    void HideButton();
};
