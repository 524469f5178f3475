#pragma once
// The farm's tutorial guide ("GuideFarmController"), from the step file
// "Farm/XMLFile/TextGuide" + mission. The plots accept only the touch a step asks for and
// call NextGuideText; a tap on the panel moves on the steps that only talk.
#include "core/StepGuide.h"

class GuideFarmScript : public StepGuide {
public:
    static inline const char* const templatePath = "Farm/GuideFarmController";
    static inline const char* const stepFilePrefix = "Farm/XMLFile/TextGuide";

    // Seconds until a delayed circle shows (mission 1, steps 19 and 22).
    float countTimeShow = 0;

    static GuideFarmScript* Current();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    bool OnAdvance(int old, int now) override;
    int ResumeClicks(int step) const override;
    void AfterCircles() override;
    void Tick() override;
};
