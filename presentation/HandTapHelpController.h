#pragma once
// The tap-and-hold hint: a hand with the factory text "TAPANDHOLD" under it.
#include "engine/Component.h"



class HandTapHelpController : public engine::Component {
public:
    static inline const char* const templatePath = "Help/HandTapHelp";
    class New1FontRead* tapAndHoldLabel = nullptr;

    void Start() override;
    void SetIDLayer(int sortingLayerID);
};
