#pragma once
// The town scene's starter: makes the mission's town holder on the first visit, and shows
// the finished activities' result popups one at a time, oldest first, while the player is
// in the town and nothing else of the town is open.
#include "engine/Component.h"

class CreatTownScenesController : public engine::Component {
public:
    // A town panel or result popup is open.
    static inline bool isDenyContinue = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Shows the oldest waiting popup when the town is free for it; true when one was shown.
    static bool ShowNextPopup();
};
