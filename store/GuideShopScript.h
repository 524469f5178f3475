#pragma once
// The store's tutorial guide ("GuideShopController"), from the step file "Shop/TextGuide" +
// mission. The employee view accepts only the touch a step asks for and counts it here; a
// tap on the panel moves on the steps that only talk.
#include "core/StepGuide.h"

class GuideShopScript : public StepGuide {
public:
    static inline const char* const templatePath = "Shop/GuideShopController";
    static inline const char* const stepFilePrefix = "Shop/TextGuide";

    static GuideShopScript* Current();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    bool OnAdvance(int old, int now) override;
};
