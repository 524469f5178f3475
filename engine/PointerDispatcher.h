#pragma once
// Turns the pointer into events on objects, once per frame after input. The front-most
// hit wins: UI widgets first (by depth, inside their panels' clips), then world colliders
// through the main camera. Events go to the nearest object, from the hit one up, with a
// PointerHandler component (press and click to one that wants presses, drags to one that
// wants drags); without one they go to the hit object's own components. A click needs
// the release over the object that took the press; a drag taken elsewhere cancels it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/TouchableCheck.h"

namespace engine {

class Object;

class PointerDispatcher {
public:
    // Movement (virtual pixels) after which a press becomes a drag.
    static inline float dragThreshold = 10;

    static void Update();
    static void Reset();

    // The front-most object under the point, or null.
    static Object* HitTest(Vec2 virtualPx);
    // Virtual-pixel centre of the object's widget or collider (or of the first one below it).
    static std::optional<Vec2> VirtualPointOf(const Object& object);
    // Object under the pointer this frame (for hover colours).
    static Object* HoverObject();
    static Object* PressedObject();
    static bool dragging();

    // Every hit area the pointer can reach now, front-most first, as TouchableCheck reads
    // them (hud left false). A hit area covering the whole screen ends the list: nothing
    // behind it can be touched. Without names the items go unnamed (a cheaper look).
    static std::vector<TouchableCheck::Item> Touchables(bool names = true);
    // "root/child/..." of an object, for reports.
    static std::string PathOf(const Object& object);
};

} // namespace engine
