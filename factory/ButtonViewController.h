#pragma once
// The button list of the factory's build and product popups. For now the animator of the
// open list, which receives "Collape" when the popups must close.
namespace engine { class Animator; }

class ButtonViewController {
public:
    static inline engine::Animator* animator = nullptr;
};
