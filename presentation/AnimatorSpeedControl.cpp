/*
 * Applies the speed once, at Start; without an animator nothing happens.
 */
#include "presentation/AnimatorSpeedControl.h"

#include "engine/Animator.h"
#include "engine/Object.h"

void AnimatorSpeedControl::Start()
{
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetSpeed(speed);
}
