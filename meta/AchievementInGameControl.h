#pragma once
// Shows announced achievement levels in play. For now it holds the waiting announcement.
#include "core/AchiFinish.h"

class AchievementInGameControl {
public:
    static inline AchiFinish achiFinish;
};
