#pragma once
// The village survey scene: its title and note, and the way back to the area the player
// came from (close button or back key, not during the tutorial).
#include "engine/Component.h"

class PanelHouseController : public engine::Component {
public:
    static inline const char* templatePath = "VilageResearch/Vilage";

    void Close_Click();
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool closing_ = false;
};
