#pragma once
// The first scene of a run: sets the screen up and goes straight to "LoadingScene".
#include "engine/Component.h"

class StartScene : public engine::Component {
public:
    void Start() override;
};
