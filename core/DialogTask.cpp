#include "core/DialogTask.h"

#include "engine/Animator.h"

void DialogTask::Show()
{
    isShow = true;
    if (auto* a = GetComponent<engine::Animator>()) a->PlayIfHas("Visible");
}

void DialogTask::HideButton()
{
    isShow = false;
    if (auto* a = GetComponent<engine::Animator>()) a->PlayIfHas("Invisible");
}
