/*
 * Stores the on/off state, mirrors it on the checkmark and notifies listeners only of real
 * changes.
 */
#include "engine/Toggle.h"

#include "engine/Object.h"

namespace engine {

void Toggle::SetIsOn(bool value, bool notify)
{
    const bool changed = value != isOn_;
    isOn_ = value;
    if (checkmark) checkmark->SetActive(value);
    if (!changed || !notify) return;
    // Iterates over a copy, so a callback may add or remove listeners.
    const auto callbacks = onValueChanged;
    for (const auto& cb : callbacks)
        if (cb) cb(value);
}

void Toggle::Start()
{
    if (checkmark) checkmark->SetActive(isOn_);
}

void Toggle::OnPointerClick(const PointerEvent&)
{
    if (interactable) SetIsOn(!isOn_);
}

} // namespace engine
