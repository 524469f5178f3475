/*
 * Decides by mission number whether an area's guide runs, and keeps or ends tutorial mode to
 * match. The mission lists and the static built flags feed StartGuide, which reads the current
 * mission and changes the guide state held in CommonObjectScript.
 */
#include "core/GuideRules.h"

#include <algorithm>
#include <initializer_list>

#include "core/CommonObjectScript.h"
#include "core/MissionData.h"
#include "core/VariableSystem.h"

namespace {
bool Listed(int mission, std::initializer_list<int> missions)
{
    return std::find(missions.begin(), missions.end(), mission) != missions.end();
}
} // namespace

bool GuideRules::IsFarmTutorial(int mission) { return Listed(mission, {1, 3, 4, 7, 8, 11, 15, 18, 21, 26, 38, 50}); }

bool GuideRules::IsStoreTutorial(int mission) { return Listed(mission, {2, 4, 6, 9}); }

bool GuideRules::IsFactoryTutorial(int mission) { return Listed(mission, {1, 4, 8, 13}); }

bool GuideRules::IsTownTutorial(int mission) { return Listed(mission, {2, 7, 11, 15, 18, 21, 26, 50}); }

bool GuideRules::HasTutorial(int mission)
{
    return IsFarmTutorial(mission) || IsStoreTutorial(mission) || IsFactoryTutorial(mission) || IsTownTutorial(mission);
}

bool GuideRules::FarmGuideRuns(int mission, int indexGuide)
{
    // Mission 4 is also in the farm list, so this test must come first or its guide would run at
    // every step.
    if (mission == 4) return indexGuide == 9;
    return IsFarmTutorial(mission);
}

bool GuideRules::StoreGuideRuns(int mission) { return IsStoreTutorial(mission); }

bool GuideRules::AreaBuilt(int areaScene)
{
    if (tutorialsBuilt) return true;
    const int mission = VariableSystem::mission;
    // These lists repeat those of the Is...Tutorial methods and must change together with them.
    if (areaScene == 1) return farmTutorialBuilt && Listed(mission, {1, 3, 4, 7, 8, 11, 15, 18, 21, 26, 38, 50});
    if (areaScene == 3) return storeTutorialBuilt && Listed(mission, {2, 4, 6, 9});
    if (areaScene == 4) return townTutorialBuilt && Listed(mission, {2, 7, 11, 15, 18, 21, 26, 50});
    // The factory goes by its flag alone, whatever the mission; an unknown area number gives
    // false.
    return areaScene == 2 && factoryTutorialBuilt;
}

void GuideRules::StartGuide(int areaScene, bool runs)
{
    if (!CommonObjectScript::isGuide || CommonObjectScript::indexGuide < 0) return;
    const bool built = AreaBuilt(areaScene);
    if (runs && built) return;
    const int mission = VariableSystem::mission;
    // Mission 2 entering the farm ends here: it has a tutorial, but none for area 1.
    if (!built && HasTutorial(mission)) {
        CommonObjectScript::isGuide = false;
        CommonObjectScript::indexGuide = -1;
        return;
    }
    if (MissionData::targetCommon.startScene == areaScene) CommonObjectScript::CompleteGuide();
}
