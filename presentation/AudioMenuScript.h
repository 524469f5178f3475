#pragma once
// Keeps one object tagged "AudioMenu" alive across scene loads; later copies go away.
#include "engine/Component.h"

class AudioMenuScript : public engine::Component {
public:
    static inline const char* const tag = "AudioMenu";
    void Awake() override;
};
