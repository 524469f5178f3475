#pragma once
// Brings the popup it sits on clear of the heads-up display once, at the end of its first
// frame, when the popup has laid out its buttons; then it leaves.
#include "engine/Component.h"

class PopupInView : public engine::Component {
public:
    // The place whose framing the camera is heading for.
    int place = 0;

    void LateUpdate() override;
};
