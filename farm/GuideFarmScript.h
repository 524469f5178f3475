#pragma once
// The farm's tutorial guide ("GuideFarmController"). Its steps come later; for now it
// applies the start rule and removes itself.
#include "engine/Component.h"

class GuideFarmScript : public engine::Component {
public:
    static inline const char* const templatePath = "Farm/GuideFarmController";
    void Start() override;
};
