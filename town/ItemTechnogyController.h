#pragma once
// One entry of the technology list: which field or machine it stands for, at which level.
#include "engine/Component.h"

class TechnogyController;

class ItemTechnogyController : public engine::Component {
public:
    int iDButton = 0;
    int levelObject = 0;
    int maxLevel = 0;
    TechnogyController* panel = nullptr;

    ItemTechnogyController();

    // Selects this entry in the panel and shows it.
    void OnClick();
};
