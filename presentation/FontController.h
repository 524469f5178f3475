#pragma once
// A factory machine's caption: its name and the production time left ("2 days 23 hours"),
// drawn in the social font's look with the caption's glyph table.
#include <memory>
#include <string>

#include "engine/Component.h"

class BitmapFont;
class Label;

class FontController : public engine::Component {
public:
    static constexpr const char* kTexture = "Fonts/SocialFont";

    FontController();
    ~FontController() override;

    void Start() override;
    // The time label follows timesLeft every frame.
    void Update() override;

    // t in game hours → "D day(s) H hour(s)" with the factory texts; parts that are zero are left out.
    std::string ChangeTimeToText(int timeLeftClone);

    Label* labelNameMachinePrefabs = nullptr;
    Label* labelTimeProductPrefabs = nullptr;
    std::string textureFont = kTexture;
    std::unique_ptr<BitmapFont> bitmapFont;
    std::string textNameMachine;
    std::string textTimeProductHour;
    std::string textTimeProductDay;
    int timesLeft = 0;
    int dayLeft = 0;
    int hourLeft = 0;
};
