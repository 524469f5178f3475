#pragma once
// The research result popup: the upgraded field or machine at its new level. It waits in
// the town's queue until the player is in the town; closing it frees the institute.
#include <string>

#include "engine/Component.h"

class TechnogyResultController : public engine::Component {
public:
    static inline const std::string templatePath = "Town/PrefabsConmon/TechnogyResult";

    int IDObject = 0;
    int levelObject = 0;

    TechnogyResultController();

    // The popup for a finished research (inactive, for the queue).
    static engine::Object* Creat(int id, int level);
    static std::string PictureOf(int id, int level);

    void Agree_Click();

    void Awake() override;
};
