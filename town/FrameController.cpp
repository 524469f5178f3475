/*
 * Writes one to three dots into the label on its own object, stepping about once a second and
 * starting again at one dot on each enable.
 */
#include "town/FrameController.h"

#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/Time.h"

void FrameController::OnEnable()
{
    countTime = 0;
    dots = 1;
    if (auto* label = GetComponent<engine::Label>()) label->SetText(".");
}

void FrameController::Update()
{
    countTime += engine::Time::deltaTime();
    if (countTime < 1) return;
    countTime = 0;
    // Runs 1, 2, 3, 1: 3 % 3 + 1 is 1 again.
    dots = dots % 3 + 1;
    if (auto* label = GetComponent<engine::Label>()) label->SetText(std::string(static_cast<std::size_t>(dots), '.'));
}
