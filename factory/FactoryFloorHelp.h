#pragma once
// The factory tutorial as the floor and popups see it: the help panel's step counter and
// the pointers ("CircleHelp", "HandHelp", "HandTapHelp") shown on the object to touch.
#include <string>

#include "engine/Math.h"

namespace engine { class Object; }

class FactoryFloorHelp {
public:
    // The tutorial step counter of the help panel.
    static int& Step();
    // The factory tutorial runs (FactoryScenesController::isHelp).
    static bool Active();
    // The tutorial runs in this mission at this step.
    static bool At(int mission, int step);

    // A pointer named `name` as a child of parent (world space), made once; scale 1 is the
    // pointer's own size.
    static engine::Object* ShowPointer(engine::Object* parent, const std::string& name, engine::Vec3 scale,
                                       engine::Vec3 localPosition = {});
    // The same on an interface panel: scale is in interface pixels (40 for the ring, 100 for
    // the hand).
    static engine::Object* ShowUiPointer(engine::Object* parent, const std::string& name, float scale,
                                         engine::Vec2 localPosition);
    static void RemovePointer(engine::Object* parent, const std::string& name);
    // Every pointer of that name, wherever it is.
    static void RemoveAll(const std::string& name);
    static void RemovePointers();
};
