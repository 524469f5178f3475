/*
 * Turns pointer events and the interactable flag into a tint, a pressed scale and callback runs.
 * Pointer down and up set and clear the pressed flag, Update works out the state again each frame,
 * and Apply touches the graphic only when that state changes. Release undoes a press for pointer
 * up, disabling and SetInteractable alike.
 */
#include "engine/Button.h"

#include "engine/PointerDispatcher.h"
#include "engine/Tintable.h"
#include "engine/Transform.h"

namespace engine {

Tintable* Button::Graphic()
{
    if (targetGraphic) return targetGraphic;
    for (auto& c : gameObject().components())
        if (auto* t = dynamic_cast<Tintable*>(c.get())) return t;
    return nullptr;
}

void Button::Apply(State state)
{
    // state_ already starts as Normal, so applied_ is what lets the first Normal tint through.
    if (applied_ && state == state_) return;
    state_ = state;
    applied_ = true;
    Tintable* g = Graphic();
    if (!g) return;
    switch (state) {
    case State::Normal: g->SetColor(normalColor); break;
    case State::Hover: g->SetColor(hoverColor); break;
    case State::Pressed: g->SetColor(pressedColor); break;
    case State::Disabled: g->SetColor(disabledColor); break;
    }
}

void Button::SetInteractable(bool value)
{
    interactable = value;
    if (!value) Release();
    Apply(value ? State::Normal : State::Disabled);
}

void Button::Click()
{
    if (!interactable) return;
    // A callback may add or remove callbacks (or destroy the button).
    const auto callbacks = onClick;
    // Clicks can nest when a callback clicks another button; restoring the previous value keeps
    // current() right for the outer callbacks still to run.
    Button* const outer = current_;
    current_ = this;
    for (const auto& cb : callbacks)
        if (cb) cb();
    current_ = outer;
}

void Button::Start() { Apply(interactable ? State::Normal : State::Disabled); }

void Button::Update()
{
    if (!interactable)
        Apply(State::Disabled);
    else if (pressed_)
        Apply(State::Pressed);
    else if (PointerDispatcher::HoverObject() == &gameObject())
        Apply(State::Hover);
    else
        Apply(State::Normal);
}

void Button::Release()
{
    pressed_ = false;
    if (scaled_) {
        transform().localScale = restScale_;
        scaled_ = false;
    }
}

void Button::OnDisable() { Release(); }

void Button::OnPointerDown(const PointerEvent&)
{
    if (!interactable) return;
    pressed_ = true;
    // scaled_ guards the saved scale: with rest 2 and pressScale 0.9, a second press without a
    // release would otherwise store 1.8 as the rest scale.
    if (pressScale != 1 && !scaled_) {
        restScale_ = transform().localScale;
        transform().localScale = {restScale_.x * pressScale, restScale_.y * pressScale, restScale_.z};
        scaled_ = true;
    }
    Apply(State::Pressed);
}

void Button::OnPointerUp(const PointerEvent&)
{
    Release();
    if (interactable) Apply(State::Normal);
}

void Button::OnPointerClick(const PointerEvent&) { Click(); }

} // namespace engine
