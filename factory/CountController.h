#pragma once
// The price tag under a machine button of the build popup (tagged "Count").
#include "engine/Component.h"

namespace engine { class Animator; }
class New3FontRead;

class CountController : public engine::Component {
public:
    New3FontRead* label = nullptr;
    int costMachine = 0;
    static inline engine::Animator* animator = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
