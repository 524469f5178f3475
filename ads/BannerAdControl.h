#pragma once
// The banner on the object named "BannerAdControl": answers "ShowBanner" and "HideBanner"
// (the pause panel) and shows the banner when created.
#include <string>

#include "engine/Component.h"

class BannerAdControl : public engine::Component {
public:
    static inline const std::string objectName = "BannerAdControl";

    void Awake() override;
    void ShowBanner();
    void HideBanner();
    static BannerAdControl* Create();
};
