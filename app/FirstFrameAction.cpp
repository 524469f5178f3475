#include "app/FirstFrameAction.h"

void FirstFrameAction::Update()
{
    if (!action_) return;
    // Moved out first: the action may load a scene that destroys this component.
    auto action = std::move(action_);
    action_ = nullptr;
    action();
}
