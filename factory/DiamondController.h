#pragma once
// The diamond effect ("Factory/Queue/Diamond"): "-1" over the machine or place paid for,
// a falling-diamond sound, and, for a payment on a machine, the finish of its product
// at the end of the animation.
#include <cstdint>

#include "engine/Component.h"

class AudioControl;
class New3FontRead;

class DiamondController : public engine::Component {
public:
    engine::Object* Diamond = nullptr;
    AudioControl* audioControl = nullptr;
    New3FontRead* label = nullptr;
    // The machine whose product this diamond pays for (0 for the unlock of a place).
    std::uint64_t paidMachineId = 0;

    // End of the animation: the effect goes and a payment is handed to the pay button.
    void DestroyPre();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Settle();
    bool settled_ = false;
};
