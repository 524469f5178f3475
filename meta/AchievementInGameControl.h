#pragma once
// Shows announced achievement levels: a popup slides in from the top, stays a moment
// and leaves. It holds the waiting announcement.
#include <string>

#include "core/AchiFinish.h"
#include "engine/Component.h"

class AchievementInGameControl : public engine::Component {
public:
    static inline AchiFinish achiFinish;
    static inline const std::string PopupAchievement = "Meta/PopupAchievement";

    void Update() override;
    // A copy of the popup showing the texts; null without its template.
    engine::Object* Popup(const std::string& title, const std::string& detail);
};
