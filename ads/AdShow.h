#pragma once
// The ads test panel of development builds: one button per command the game sends, a
// rewarded video and the free-diamond video. Its back key asks the host to quit.
#include <string>

#include "engine/Component.h"

class AdShow : public engine::Component {
public:
    static inline const std::string templatePath = "Ads/AdShow";

    void Awake() override;
    void Update() override;
    // Opens the panel (one at a time).
    static AdShow* Open();
    static void Close();
};
