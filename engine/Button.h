#pragma once
// Clickable control: tints its graphic by state (normal, hover, pressed, disabled),
// scales while pressed and calls its onClick callbacks when released over itself.
// Needs a hit area on its object or below: a widget with raycastTarget or a collider.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/PointerHandler.h"

namespace engine {

class Tintable;

class Button : public Component, public PointerHandler {
public:
    Color normalColor{1, 1, 1, 1};
    Color hoverColor{0.92f, 0.92f, 0.92f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.5f, 0.5f, 0.5f, 0.8f};
    // Scale factor while held (1 = unchanged).
    float pressScale = 1;
    bool interactable = true;
    // The graphic to tint; null picks the first tintable component of the object.
    Tintable* targetGraphic = nullptr;
    std::vector<std::function<void()>> onClick;

    void AddOnClick(std::function<void()> callback) { onClick.push_back(std::move(callback)); }
    void SetInteractable(bool value);
    bool isPressed() const { return pressed_; }
    // Calls the callbacks as a click would (when interactable).
    void Click();
    // The button whose callbacks are running, null outside a click: one named handler
    // can serve several buttons and tell them apart.
    static Button* current() { return current_; }

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;

private:
    enum class State { Normal, Hover, Pressed, Disabled };
    void Apply(State state);
    Tintable* Graphic();
    void Release();
    State state_ = State::Normal;
    bool applied_ = false;
    bool pressed_ = false;
    bool scaled_ = false;
    Vec3 restScale_;
    static inline Button* current_ = nullptr;
};

} // namespace engine
