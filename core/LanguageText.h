#pragma once
// A designed text of a layout file in the three languages: the label on the same object
// shows the one the player's language selects. Layout entry:
//   {"type": "LanguageText", "en": "Play", "vi": "Chơi", "zh": "开始"}
#include <string>

#include "engine/Component.h"

class LanguageText : public engine::Component {
public:
    std::string english;
    std::string vietnamese;
    std::string chinese;

    void Awake() override { Refresh(); }
    // Shows the text again, after a change of language.
    void Refresh();

    // Makes the type known to layout files (each program that builds them calls it).
    static void Register();
};
