#pragma once
// Brings the popup it sits on clear of the heads-up display at the end of its first frame,
// when the popup has laid out its buttons, and then leaves; or at the end of every frame,
// for a note that rises.
#include <cstdint>
#include <vector>

#include "engine/Component.h"

class PopupInView : public engine::Component {
public:
    // The place whose framing the camera is heading for; < 0: the camera as it stands.
    int place = 0;
    bool clearOfParent = false;
    bool everyFrame = false;
    float restScale = 1;
    // Popups moved with it (itself first), by id: any of them may be gone by then.
    std::vector<std::uint64_t> together;

    void LateUpdate() override;
};
