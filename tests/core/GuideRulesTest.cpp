// The start rule of an area's guide: a guide that runs keeps tutorial mode; one that does not
// completes the tutorial where the mission starts; an area whose tutorial is not written
// lets a tutorial mission go on untaught, recording nothing.
#include "tests/core/TempProfile.h"

#include "core/GuideRules.h"
#include "core/MissionData.h"

namespace {

// Puts back what the cases overwrite, so that neither the mission nor the guide flags set by one
// test decide the result of the next.
class GuideRulesTest : public TempProfile {
protected:
    void TearDown() override
    {
        // Both flags are static and outlive a test. The first test leaves them false after its
        // last row, so they return to true here before the base fixture does its own cleanup.
        GuideRules::farmTutorialBuilt = GuideRules::storeTutorialBuilt = true;
        TempProfile::TearDown();
    }
};

// Missions count from 1 and the list from 0, so mission 3 reads index 2. A list shorter than the
// mission number answers false instead of being read past its end. The mission must be at least 1.
bool Guided(int mission)
{
    const auto& g = VariableSystem::guidedLevels;
    return static_cast<int>(g.size()) >= mission && g[static_cast<std::size_t>(mission - 1)];
}

TEST_F(GuideRulesTest, AGuideThatDoesNotRunCompletesOnlyWhereTheMissionStartsAndAnUnwrittenAreaRecordsNothing)
{
    struct Case {
        const char* what;
        int mission, area, startScene;
        bool runs, areaWritten;
        bool guideAfter, recorded;
    };
    // Rows two to four hold the guide back. Only where area equals startScene (1 and 1) does it
    // end and get recorded; area 1 with start 3, or area 3 with start 1, leaves it on.
    const Case cases[] = {
        {"runs in its written area", 3, 1, 1, true, true, true, false},
        {"farm of mission 4 before its step", 4, 1, 3, false, true, true, false},
        {"no tutorial, starts here", 5, 1, 1, false, true, false, true},
        {"no tutorial, starts elsewhere", 5, 3, 1, false, true, true, false},
        {"tutorial area not written", 3, 1, 1, true, false, false, false},
        {"store not written, mission starts there", 2, 3, 3, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Ten cleared entries cover the missions used here, so a true entry afterwards can only
        // come from StartGuide.
        VariableSystem::guidedLevels.assign(10, false);
        VariableSystem::mission = c.mission;
        MissionData::targetCommon.startScene = c.startScene;
        // Both flags take the same value, so a row need not say which of them its area depends on.
        GuideRules::farmTutorialBuilt = GuideRules::storeTutorialBuilt = c.areaWritten;
        CommonObjectScript::isGuide = true;
        // Starting from 1 makes the later check for -1 prove that StartGuide wrote the index.
        CommonObjectScript::indexGuide = 1;
        GuideRules::StartGuide(c.area, c.runs);
        EXPECT_EQ(CommonObjectScript::isGuide, c.guideAfter);
        EXPECT_EQ(Guided(c.mission), c.recorded);
        if (!c.guideAfter) {
            EXPECT_EQ(CommonObjectScript::indexGuide, -1);
        }
    }
}

TEST_F(GuideRulesTest, TheTutorialsOfTheFirstMissionsAreWrittenWhereTheyRun)
{
    struct Case {
        int mission, area;
        bool written;
    };
    // The area alone does not decide the answer: area 3 is written for missions 2 and 4 but not
    // for 3 or 5. The mission must therefore be set before AreaBuilt is asked.
    for (const Case& c : {Case{2, 3, true}, Case{2, 4, true}, Case{3, 1, true}, Case{4, 3, true}, Case{4, 1, true},
                          Case{4, 2, true}, Case{5, 1, false}, Case{5, 3, false}, Case{3, 3, false}}) {
        SCOPED_TRACE("mission " + std::to_string(c.mission) + " area " + std::to_string(c.area));
        VariableSystem::mission = c.mission;
        EXPECT_EQ(GuideRules::AreaBuilt(c.area), c.written);
    }
}

} // namespace
