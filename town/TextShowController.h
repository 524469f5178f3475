#pragma once
// A short floating message over a button ("textShow"): it rises, fades and goes.
#include "engine/Component.h"

class TextShowController : public engine::Component {
public:
    TextShowController();
};
