#pragma once
// Brings the popup it sits on clear of the heads-up display once, at the end of its first
// frame, when the popup has laid out its buttons; then it leaves.
#include <cstdint>
#include <vector>

#include "engine/Component.h"

class PopupInView : public engine::Component {
public:
    // The place whose framing the camera is heading for.
    int place = 0;
    bool clearOfParent = false;
    // Popups moved with it (itself first), by id: any of them may be gone by then.
    std::vector<std::uint64_t> together;

    void LateUpdate() override;
};
