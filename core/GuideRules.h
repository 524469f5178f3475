#pragma once
// Which missions have a tutorial, and the start rule of an area's guide when its tutorial
// does not run. The tutorials themselves are not in the game yet: until they are, no guide
// runs, so every mission plays with its clock running; a tutorial mission records nothing
// in guidedLevels, so its tutorial still appears once it exists.
class GuideRules {
public:
    // Off until the tutorial steps exist; tests of the tutorial hooks switch it on.
    static inline bool tutorialsBuilt = false;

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
    // mission that starts here completes its guide; while the tutorials are not built, a
    // tutorial mission leaves tutorial mode for this run without recording it.
    static void StartGuide(int areaScene, bool runs);
};
