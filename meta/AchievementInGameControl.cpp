#include "meta/AchievementInGameControl.h"
