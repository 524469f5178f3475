#pragma once
// An ad icon shown only when the host's channel reported one.
#include "engine/Component.h"

class AdShowIcon : public engine::Component {
public:
    void Start() override;
    void ChengeShow(bool show);
};
