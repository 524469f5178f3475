#pragma once
// A diamond gain or spend made visible: "+n" or "-n" floats up or down for a second and
// goes. SetData also changes the diamonds unless the caller has already done so.
#include <string>

#include "engine/Component.h"

class DiamondEffect : public engine::Component {
public:
    static inline const std::string templatePath = "Common/DiamondEffect";

    // credit false: only shows a change the caller made itself (the town pays first).
    void SetData(int count, bool add, bool credit = true);
    // A copy of the template at a UI position under parent, already set.
    static DiamondEffect* Spawn(engine::Object* parent, float x, float y, int count, bool add, bool credit = true);
};
