#pragma once
// Runs a callback once, on its object's first frame update.
#include <functional>

#include "engine/Component.h"

class FirstFrameAction : public engine::Component {
public:
    explicit FirstFrameAction(std::function<void()> action) : action_(std::move(action)) {}
    void Update() override;

private:
    std::function<void()> action_;
};
