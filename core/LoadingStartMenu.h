#pragma once
// The start-up loader in "LoadingScene": loads the player-wide values and the
// achievement table, then opens the main menu through the loading overlay.
#include "engine/Component.h"

class LoadingStartMenu : public engine::Component {
public:
    // Read and cleared by the gift dialogs.
    static inline bool showGift = false;
    // Read by the banner component; set by the start of a mission.
    static inline bool showFullBanner = false;
    static inline const char* applicationId = "com.corvane.tillmart";

    bool goMenu = false;

    void Awake() override;
    void Start() override;
};
