#pragma once
// Which missions have a tutorial, and the start rule of an area's guide when its tutorial
// does not run. The factory's tutorial (missions 1, 4, 8, 13), the farm's of missions 1, 3,
// 4, 7, 8, 11, 15, 18, 21, 26, 38 and 50, the store's of missions 2, 4, 6 and 9 and the
// town's of missions 2, 7, 11, 15, 18, 21, 26 and 50 are written.
// In an area whose tutorial is not, no guide runs: a tutorial mission meeting it leaves
// tutorial mode with its clock running and records nothing in guidedLevels, so the
// tutorial still appears once it exists.
class GuideRules {
public:
    // Every area's tutorial; tests of the tutorial hooks switch it on.
    static inline bool tutorialsBuilt = false;
    static inline bool factoryTutorialBuilt = true;
    // Each area's tutorials as a whole; tests switch one off to see a mission go on untaught.
    static inline bool farmTutorialBuilt = true;
    static inline bool storeTutorialBuilt = true;
    static inline bool townTutorialBuilt = true;
    // The area whose start screen is areaScene (1 farm, 2 factory, 3 store, 4 town) runs its
    // tutorial in the current mission.
    static bool AreaBuilt(int areaScene);

    static bool IsFarmTutorial(int mission);
    static bool IsStoreTutorial(int mission);
    static bool IsFactoryTutorial(int mission);
    static bool IsTownTutorial(int mission);
    static bool HasTutorial(int mission);

    // Whether the farm's guide runs at this step (mission 4 only from step 9, the return
    // from the factory), and the store's.
    static bool FarmGuideRuns(int mission, int indexGuide);
    static bool StoreGuideRuns(int mission);

    // The start rule of an area's guide, in the area whose start screen is areaScene
    // (1 farm, 3 store). A guide that runs keeps tutorial mode. One that does not: a
    // mission that starts here completes its guide; in an area whose tutorial is not built,
    // a tutorial mission leaves tutorial mode for this run without recording it.
    static void StartGuide(int areaScene, bool runs);
};
