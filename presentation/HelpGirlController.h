#pragma once
// The guide girl of the help panel: holds her animator so the panel can make her talk.
#include "engine/Component.h"

namespace engine { class Animator; }

class HelpGirlController : public engine::Component {
public:
    static inline engine::Animator* animator = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void SetIDLayer(int sortingLayerID);
    static void Talk();
};
