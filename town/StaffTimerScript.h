#pragma once
// The running training's timer in the staff house: hours left and a radial fill, and a
// button that ends the training at once for one diamond.
#include "engine/Component.h"

namespace engine {
class Image;
class Label;
}

class StaffTimerScript : public engine::Component {
public:
    engine::Object* frame = nullptr;
    engine::Label* label = nullptr;
    engine::Image* fill = nullptr;

    StaffTimerScript();

    // Shows the frame when a training runs.
    void ActiveTimer();
    void BtnFaster_Click();
    // "48 Hours", "1 Hour" (and the other languages' forms) for seconds of training left.
    static std::string HoursText(float secondsLeft);

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
};
