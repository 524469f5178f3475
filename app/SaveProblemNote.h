#pragma once
// A small floating note, shown once a run, that progress cannot be saved for now: the game
// plays on and the settings store keeps trying. It sits above every screen, takes no
// touches and goes by itself after a few seconds.
#include <string>

#include "engine/Component.h"

namespace engine { class Label; }

class SaveProblemNote : public engine::Component {
public:
    static constexpr const char* kName = "SaveProblemNote";
    static constexpr float kSeconds = 6;

    // Puts the note up, unless it was already shown in this run.
    static void ShowOnce();
    // The note's text in the player's language ("Vietnamese", "Chinese", else English).
    static std::string Text(const std::string& language);

    void Update() override;

private:
    static inline bool shown_ = false;
    float shownFor_ = 0;
    engine::Label* label_ = nullptr;
};
